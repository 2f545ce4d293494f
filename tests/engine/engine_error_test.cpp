/*
 * Checks that EEngineError keeps its code and builds its message from "Engine Error # ", the code
 * and that code's text with the arguments filled in order. A code given no arguments leaves its
 * placeholder empty, as 12035 shows, and an unknown code has empty text.
 */
#include "engine/engine_error.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EngineError, MessageCarriesCodeAndFilledText) {
    struct Case {
        int code;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {9729, {"Primary", "Seasons"}, "Engine Error # 9729 Duplicate key found in the index 'Primary' of the table 'Seasons'"},
        {11010, {"Games"}, "Engine Error # 11010 Table 'Games' does not exist"},
        {11016, {}, "Engine Error # 11016 There is insufficient operating system memory available for the current operation"},
        {12035, {}, "Engine Error # 12035 The table '' is not the correct version"},
    };
    for (const auto& c : cases) {
        EEngineError error(c.code, c.args);
        EXPECT_EQ(error.Code(), c.code);
        EXPECT_STREQ(error.what(), c.message);
    }
}

TEST(EngineError, UnknownCodeHasNoText) { EXPECT_TRUE(ErrorText(1).empty()); }

}  // namespace
}  // namespace engine
