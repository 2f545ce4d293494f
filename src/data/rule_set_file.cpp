/*
 * Reads the pitching rule set in use from the program folder. A missing file falls back to the
 * parsed built-in text; a file that is there is read whole, up to kMostBytes, and parsed, and any
 * failure is left in the result's error.
 */
#include "data/rule_set_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace data {

namespace {
// A rule set is a few lines; a larger file is not one.
constexpr std::uintmax_t kMostBytes = 64 * 1024;
}  // namespace

RuleSetInUse ReadRuleSetInUse(const std::string& program_folder) {
    RuleSetInUse in_use;
    const std::filesystem::path file = std::filesystem::path(program_folder) / kPitchRulesFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        in_use.rules = ParsePitchRules(BuiltinPitchRulesText(), in_use.error);
        return in_use;
    }
    in_use.source = file.string();
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // source is set before these checks, so an unreadable or oversized file is still reported by
    // its path, with rules left empty and no fallback to the built-in set.
    if (error || !in || size > kMostBytes) {
        in_use.error = "the file cannot be read as a rule set";
        return in_use;
    }
    std::stringstream text;
    text << in.rdbuf();
    in_use.rules = ParsePitchRules(text.str(), in_use.error);
    return in_use;
}

}  // namespace data
