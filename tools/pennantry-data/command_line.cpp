/*
 * Splits a command's arguments into positional arguments, known flags and --param pairs, then
 * checks the totals against the command's ArgumentRules. It throws UsageError at the first thing
 * that does not fit. Flags are kept as a set, so a repeated flag counts once, while params keep
 * their order and any repeats.
 */
#include "command_line.h"

#include <algorithm>

#include "errors.h"

namespace datatool {
namespace {

constexpr const char* kParam = "--param";

bool IsOption(const std::string& arg) {
    // A lone "-" is not an option, so it passes through as a positional argument.
    return arg.size() > 1 && arg.starts_with("-");
}

std::pair<std::string, std::string> ParamOf(const std::string& text) {
    size_t equals = text.find('=');
    // Splits at the first '=', so "a=b=c" gives the name "a" and the value "b=c". An empty name
    // ("=x") is refused, but an empty value ("a=") is kept.
    if (equals == std::string::npos || equals == 0)
        throw UsageError("--param needs NAME=VALUE, not '" + text + "'");
    return {text.substr(0, equals), text.substr(equals + 1)};
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const ArgumentRules& rules) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--param" is only special when the rules allow it; otherwise it reaches the flag check
        // below and is refused as unknown.
        if (arg == kParam && rules.params) {
            // The pair is the next argument, so "--param" at the end of the line is a usage error.
            if (++i == args.size()) throw UsageError("--param needs NAME=VALUE after it");
            line.params.push_back(ParamOf(args[i]));
        } else if (IsOption(arg)) {
            if (std::ranges::find(rules.flags, arg) == rules.flags.end())
                throw UsageError("unknown option '" + arg + "'");
            line.flags.insert(arg);
        } else {
            line.positional.push_back(arg);
        }
    }
    // Counts how many of the mutually exclusive flags were given; "--csv --json" gives 2 and is
    // refused.
    auto given = std::ranges::count_if(rules.exclusive, [&](const auto& f) { return line.Has(f); });
    if (given > 1) throw UsageError("give only one of " + Joined(rules.exclusive));
    if (line.positional.size() < rules.min_positional) throw UsageError("too few arguments");
    if (line.positional.size() > rules.max_positional)
        throw UsageError("unexpected argument '" + line.positional[rules.max_positional] + "'");
    return line;
}

}  // namespace datatool
