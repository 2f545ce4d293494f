/*
 * Checks ParseCommandLine against one rule set. Positionals, flags and --param pairs may come in
 * any order and come out sorted into their own lists. Each argument the rules do not allow throws
 * UsageError, and so does a --param without a NAME=VALUE after it.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include "errors.h"

namespace datatool {
namespace {

// Allows one or two positionals and three known flags, of which --csv and --json exclude each
// other, and it accepts --param.
const ArgumentRules kRules{.min_positional = 1,
                           .max_positional = 2,
                           .flags = {"--csv", "--json", "--check"},
                           .exclusive = {"--csv", "--json"},
                           .params = true};

TEST(CommandLine, SortsPositionalsFlagsAndParamsWhereverTheyStand) {
    // A param splits at its first '=', so Note=a=b gives the name Note and the value a=b.
    // Positionals keep their order even with flags and params between them.
    CommandLine line = ParseCommandLine(
        {"--json", "dir", "--param", "Year=2024", "SELECT x", "--param", "Note=a=b", "--check"},
        kRules);
    EXPECT_EQ(line.positional, (std::vector<std::string>{"dir", "SELECT x"}));
    EXPECT_TRUE(line.Has("--json"));
    EXPECT_TRUE(line.Has("--check"));
    EXPECT_FALSE(line.Has("--csv"));
    using Param = std::pair<std::string, std::string>;
    EXPECT_EQ(line.params, (std::vector<Param>{{"Year", "2024"}, {"Note", "a=b"}}));
}

TEST(CommandLine, AnEmptyParamValueIsAllowed) {
    EXPECT_EQ(ParseCommandLine({"d", "--param", "Name="}, kRules).params[0].second, "");
}

TEST(CommandLine, RefusesWhatTheRulesDoNotAllow) {
    const std::vector<std::vector<std::string>> cases = {
        {},                         // too few
        {"a", "b", "c"},            // too many
        {"a", "--sql"},             // unknown option
        {"a", "--csv", "--json"},   // exclusive
        {"a", "--param"},           // no NAME=VALUE
        {"a", "--param", "Year"},   // no '='
        {"a", "--param", "=2024"},  // no name
    };
    for (const auto& args : cases) {
        EXPECT_THROW(ParseCommandLine(args, kRules), UsageError) << ::testing::PrintToString(args);
    }
    // With params left unset in the rules, --param is refused even though the single positional
    // fits max_positional = 1.
    EXPECT_THROW(ParseCommandLine({"a", "--param", "X=1"}, ArgumentRules{.max_positional = 1}),
                 UsageError);
}

}  // namespace
}  // namespace datatool
