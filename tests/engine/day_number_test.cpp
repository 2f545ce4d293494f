/*
 * Checks the conversion between civil dates and serial day numbers, where 0001-01-01 is day 1,
 * together with ISO text formatting and parsing. A table of known days is checked in all four
 * directions. A long run of consecutive days confirms that each number gives a valid date that
 * follows the one before. Malformed or impossible ISO strings must fail to parse.
 */
#include "engine/day_number.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DayNumber, KnownDays) {
    struct Case {
        CivilDate civil;
        int64_t day;
        const char* iso;
    } cases[] = {
        {{1, 1, 1}, 1, "0001-01-01"},
        {{1, 12, 31}, 365, "0001-12-31"},
        {{4, 2, 29}, 365 * 3 + 31 + 29, "0004-02-29"},
        {{1899, 12, 30}, 693594, "1899-12-30"},
        {{1900, 3, 1}, 693594 + 61, "1900-03-01"},  // 1900 is no leap year
        {{2000, 2, 29}, 730179, "2000-02-29"},      // 2000 is one
        {{9999, 12, 31}, 3652059, "9999-12-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumberOf(c.civil), c.day) << c.iso;
        EXPECT_EQ(CivilDateOf(c.day), c.civil) << c.iso;
        // Date holds its day as int32_t, so the 64-bit table value is narrowed here; every table
        // value fits.
        EXPECT_EQ(ToIsoText(Date{static_cast<int32_t>(c.day)}), c.iso);
        EXPECT_EQ(ParseIsoDate(c.iso), Date{static_cast<int32_t>(c.day)});
    }
}

TEST(DayNumber, ConsecutiveDaysRoundTripAcrossCenturies) {
    CivilDate previous = CivilDateOf(-1000);
    // The run starts below day 1, so dates before year 1 are covered too; each day must either add
    // one within the same month or land on day 1 of a new month or year.
    for (int64_t day = -999; day <= 800000; ++day) {
        CivilDate civil = CivilDateOf(day);
        ASSERT_TRUE(IsValidCivilDate(civil)) << day;
        ASSERT_EQ(DayNumberOf(civil), day);
        bool next_day = civil.year == previous.year && civil.month == previous.month &&
                        civil.day == previous.day + 1;
        bool next_month = civil.day == 1 && (civil.month == previous.month + 1 ||
                                             (civil.month == 1 && civil.year == previous.year + 1));
        ASSERT_TRUE(next_day || next_month) << day;
        previous = civil;
    }
}

TEST(DayNumber, RefusesMalformedIsoText) {
    // Refused in turn: Feb 29 of a non-leap year, month 13, year 0000, a one-digit month, slashes,
    // a non-digit and empty text.
    for (const char* text : {"2023-02-29", "2023-13-01", "0000-01-01", "2023-1-01", "2023/01/01",
                             "2023-01-0x", ""}) {
        EXPECT_FALSE(ParseIsoDate(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace engine
