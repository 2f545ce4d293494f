#pragma once
// Where the pitching rules in use come from: a file "pitch-rules.txt" in the program folder
// (the one holding "Data") when there is one, so that a league with other bands can use its
// own, else the program's own set, built in.

#include <optional>
#include <string>
#include <string_view>

#include "data/pitch_rules.h"

namespace data {

inline constexpr char kPitchRulesFileName[] = "pitch-rules.txt";

// The text of resources/rules/pitch-rules.txt.
std::string_view BuiltinPitchRulesText();

struct RuleSetInUse {
    std::optional<PitchRuleSet> rules;  // none when the folder's file is unreadable or wrong
    std::string source;                 // the file read, or "" for the built-in set
    std::string error;                  // what is wrong with the file
};
// The rule set of the program folder. A file that cannot be read or parsed is reported, never
// replaced by the built-in set behind the user's back.
RuleSetInUse ReadRuleSetInUse(const std::string& program_folder);

}  // namespace data
