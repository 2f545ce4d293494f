/*
 * Tests the Decimal type: parsing and shortest formatting, half-to-even rounding in ToFixed,
 * Rescaled and Divide, exact add, subtract and multiply with a 32-digit limit, and the BCD layout
 * written by EncodeBcd and read back by DecodeBcd. Overflow and division by zero must throw.
 */
#include "engine/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {
namespace {

// Throws on a bad literal, so a typo in a test case fails loudly instead of dereferencing an empty
// optional.
Decimal D(const char* text) {
    std::optional<Decimal> d = Decimal::Parse(text);
    if (!d) throw std::invalid_argument(text);
    return *d;
}

TEST(Decimal, ParsesAndFormats) {
    struct Case {
        const char* text;
        const char* shortest;
        // Scale counts the decimals as written even when ToString drops trailing zeros: "1.50" has
        // scale 2 but prints "1.5", and "-0.00" prints "0".
        int scale;
    } cases[] = {
        {"-12.345", "-12.345", 3}, {"+7", "7", 0},    {".5", "0.5", 1},
        {"3.", "3", 0},            {"1.50", "1.5", 2}, {"-0.00", "0", 2},
        {"00012", "12", 0},
        {"99999999999999999999999999999999", "99999999999999999999999999999999", 0},
        {"0.00000000000000000000000000000001", "0.00000000000000000000000000000001", 32},
    };
    for (const auto& c : cases) {
        Decimal d = D(c.text);
        EXPECT_EQ(d.ToString(), c.shortest) << c.text;
        EXPECT_EQ(d.Scale(), c.scale) << c.text;
    }
    // Text is limited to 32 digits in all and 32 decimals, with no exponent, spaces, commas or
    // doubled signs.
    for (const char* bad : {"", "-", ".", "1.2.3", "1e5", " 1", "1,5", "--1",
                            "100000000000000000000000000000000",        // 33 digits
                            "0.000000000000000000000000000000001"}) {  // 33 decimals
        EXPECT_FALSE(Decimal::Parse(bad).has_value()) << bad;
    }
}

TEST(Decimal, RoundsHalfToEven) {
    struct Case {
        const char* value;
        int decimals;
        const char* fixed;
    } cases[] = {
        {"0.125", 2, "0.12"}, {"0.135", 2, "0.14"}, {"0.1251", 2, "0.13"},
        {"-0.125", 2, "-0.12"}, {"2.5", 0, "2"},   {"3.5", 0, "4"},
        {"-0.004", 2, "0.00"}, {"1.5", 3, "1.500"}, {"7", 2, "7.00"},
        {"9.995", 2, "10.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.value).ToFixed(c.decimals), c.fixed) << c.value;
        // Rescaling first and then formatting at the same scale must give the same text as
        // formatting directly.
        EXPECT_EQ(D(c.value).Rescaled(c.decimals).ToFixed(c.decimals), c.fixed) << c.value;
    }
    // One decimal more on 32 integer digits needs 33 digits, so Rescaled throws.
    EXPECT_THROW(D("99999999999999999999999999999999").Rescaled(1), std::out_of_range);
}

TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    EXPECT_EQ((D("1.05") - D("2")).ToString(), "-0.95");
    EXPECT_EQ((D("-1.5") * D("2.25")).ToString(), "-3.375");
    // A sum takes the larger scale of its operands, while a product takes the sum of their scales
    // (2 + 1 = 3 below).
    EXPECT_EQ((D("0.1") + D("0.2")).Scale(), 1);
    EXPECT_EQ((D("1.25") * D("0.5")).Scale(), 3);
    // Equality compares values, not scales.
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.001"), D("-5"));
    // Innings: 1/3 and 2/3 of an inning to two places.
    EXPECT_EQ(Decimal::Divide(D("1"), D("3"), 2).ToString(), "0.33");
    EXPECT_EQ(Decimal::Divide(D("2"), D("3"), 2).ToString(), "0.67");
    EXPECT_EQ(Decimal::Divide(D("-1"), D("8"), 2).ToString(), "-0.12");  // tie to even
    // 27 / 7.33 is 3.6834…, below the half, so it rounds down to 3.68.
    EXPECT_EQ(Decimal::Divide(D("27"), D("7.33"), 2).ToString(), "3.68");
    // A zero divisor throws whatever its scale.
    EXPECT_THROW(Decimal::Divide(D("1"), D("0.00"), 2), std::domain_error);
}

TEST(Decimal, WideResultsRoundOrOverflow) {
    Decimal big = D("99999999999999999999999999999999");
    EXPECT_THROW(big + D("1"), std::out_of_range);
    EXPECT_THROW(big * D("10"), std::out_of_range);
    // Dividing by 0.1 multiplies by ten, which needs 33 integer digits.
    EXPECT_THROW(Decimal::Divide(big, D("0.1"), 0), std::out_of_range);
    EXPECT_EQ((big - big).ToString(), "0");
    // A product of 64 digits keeps 32, the dropped half going to the even digit.
    Decimal x = D("1.0000000000000000000000000000001");  // 32 digits, 31 decimals
    // The exact square is 1 + 2e-31 + 1e-62; keeping 32 digits drops the 1e-62, which is less than
    // half a unit.
    EXPECT_EQ((x * x).ToString(), "1.0000000000000000000000000000002");
    Decimal half = D("0.5000000000000000000000000000000");
    EXPECT_EQ((D("1.0000000000000000000000000000001") * half).ToString(),
              "0.50000000000000000000000000000005");
    EXPECT_EQ((D("12345678901234567890123456789012") * D("0.5")).ToString(),
              "6172839450617283945061728394506");
}

TEST(Decimal, BcdBytesAsStored) {
    struct Case {
        const char* value;
        int decimals;
        // Byte 0 is the precision (32) and byte 1 holds the decimals, with 0x80 set for a negative
        // value. The digits follow two per byte, right-aligned so that the last decimal sits in
        // the lowest nibble: "-7.5" at 3 decimals is 7500, giving 0x75 0x00, and "0.125" at 2
        // decimals rounds to 12, giving 0x00 0x12.
        std::array<uint8_t, 18> head;  // precision, decimals/sign, first 16 digit bytes
    } cases[] = {
        {"0", 2, {32, 2}},
        {"12.34", 2, {32, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34}},
        {"-7.5", 3, {32, 0x83, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x75, 0x00}},
        {"0.333", 3, {32, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x33}},
        {"0.125", 2, {32, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x12}},
        {"-12345678901234567890123456789.012", 3,
         {32, 0x83, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56,
          0x78, 0x90, 0x12}},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, kBcdBytes> bytes;
        // The filler proves EncodeBcd writes every byte, since the bytes past the head must come
        // back as zero.
        bytes.fill(0xEE);
        EncodeBcd(D(c.value), c.decimals, bytes.data());
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), bytes.begin())) << c.value;
        for (size_t i = 18; i < kBcdBytes; ++i) EXPECT_EQ(bytes[i], 0) << c.value;
        std::optional<Decimal> back = DecodeBcd(bytes.data());
        ASSERT_TRUE(back.has_value());
        // Decoding gives the value at the stored scale, so it matches the rounded value, not the
        // original.
        EXPECT_EQ(*back, D(c.value).Rescaled(c.decimals));
        EXPECT_EQ(back->Scale(), c.decimals);
    }
}

TEST(Decimal, BcdRefusesBytesThatHoldNoNumber) {
    std::array<uint8_t, kBcdBytes> bytes{};
    EncodeBcd(D("1.5"), 2, bytes.data());
    // Each damage is applied to a fresh copy so the cases do not stack.
    auto damaged = [&](size_t at, uint8_t value) {
        auto copy = bytes;
        copy[at] = value;
        return DecodeBcd(copy.data());
    };
    EXPECT_FALSE(damaged(17, 0x5A).has_value());  // low nibble above 9
    EXPECT_FALSE(damaged(2, 0xF0).has_value());   // high nibble above 9
    EXPECT_FALSE(damaged(1, 33).has_value());     // more decimals than digits
    EXPECT_FALSE(damaged(0, 0).has_value());      // no digits
    EXPECT_TRUE(damaged(20, 0xFF).has_value());   // the unused half is not read
}

}  // namespace
}  // namespace engine
