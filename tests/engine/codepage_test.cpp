#include "engine/codepage.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Codepage, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::optional<std::string> back = Utf8ToCp1252(Cp1252ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Codepage, MapsCharactersOfTheHighBlock) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"\u20AC", "\x80"},         // euro sign
        {"\u0081", "\x81"},         // undefined byte: its own C1 character
        {"\u0178", "\x9F"},         // Ÿ
        {"\u2122", "\x99"},         // trade mark
        {"Caf\u00E9 \u2013 1", "Caf\xE9 \x96 1"},
        {"\u00FF", "\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::optional<std::string>(c.cp1252)) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    }
}

TEST(Codepage, RefusesWhatTheCodePageCannotHold) {
    for (const char* text : {"\u0080",        // a C1 control that the code page uses for €
                             "\u0100",        // Ā
                             "Jos\u00E9 \u4E2D",  // a CJK character after good text
                             "\xF0\x9F\x98\x80",  // emoji beyond the BMP
                             "\xC3",          // cut-off sequence
                             "\xC0\xAF",      // overlong slash
                             "\xED\xA0\x80"}) {  // surrogate
        EXPECT_FALSE(Utf8ToCp1252(text).has_value()) << text;
    }
}

TEST(Codepage, CaseMappingStaysInTheCodePage) {
    struct Case {
        uint8_t lower;
        uint8_t upper;
    } pairs[] = {{'a', 'A'}, {'z', 'Z'}, {0xE9, 0xC9}, {0xFE, 0xDE}, {0x9A, 0x8A},
                 {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (const auto& p : pairs) {
        EXPECT_EQ(Cp1252Upper(p.lower), p.upper);
        EXPECT_EQ(Cp1252Lower(p.upper), p.lower);
    }
    // No other case in the code page: ß, µ, ƒ, ÷/×, digits, punctuation.
    for (int same : {0xDF, 0xB5, 0x83, 0xF7, 0xD7, 0x35, 0x40}) {
        EXPECT_EQ(Cp1252Upper(static_cast<uint8_t>(same)), same);
        EXPECT_EQ(Cp1252Lower(static_cast<uint8_t>(same)), same);
    }
    std::string text = "Ren\xE9 \x9C";
    Cp1252ToUpper(text);
    EXPECT_EQ(text, "REN\xC9 \x8C");
    Cp1252ToLower(text);
    EXPECT_EQ(text, "ren\xE9 \x9C");
}

}  // namespace
}  // namespace engine
