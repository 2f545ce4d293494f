#pragma once
// A command's arguments after the command name: positional arguments, flags and
// --param NAME=VALUE pairs, checked against what the command accepts.

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace datatool {

// What one command accepts.
struct ArgumentRules {
    size_t min_positional = 0;
    size_t max_positional = 0;
    std::vector<std::string> flags = {};      // e.g. "--csv"
    std::vector<std::string> exclusive = {};  // flags of which at most one may be given
    bool params = false;                      // whether --param NAME=VALUE may be given
};

struct CommandLine {
    std::vector<std::string> positional;
    std::set<std::string> flags;
    std::vector<std::pair<std::string, std::string>> params;  // in the order given

    bool Has(const std::string& flag) const { return flags.contains(flag); }
};

// Throws UsageError naming what does not fit the rules.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const ArgumentRules& rules);

}  // namespace datatool
