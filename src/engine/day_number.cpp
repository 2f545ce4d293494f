/*
 * Converts between proleptic Gregorian calendar dates, day numbers counted from 1 January of year
 * 1, and ISO "YYYY-MM-DD" text. DayNumberOf and CivilDateOf are exact inverses built on a year
 * that starts in March, grouped into 400-year eras; FloorDiv keeps the era right for years below
 * 0. ToIsoText and ParseIsoDate wrap them and hold text to years 1 to 9999.
 */
#include "engine/day_number.h"

#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

// Day numbers count from 1 January of year 1; the arithmetic below counts from 1 March of
// year 0, which puts the leap day at the end of each year and 400-year eras.
constexpr int64_t kDaysBeforeYear1 = 306;  // 1 March 0 to 31 December 0
// 400 × 365 days plus the 97 leap days of an era (100 multiples of 4, less the 3 century years not
// divisible by 400).
constexpr int64_t kDaysPerEra = 146097;    // 400 Gregorian years

bool IsLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Rounds toward minus infinity where C++ division truncates: FloorDiv(-1, 400) is -1 where -1 /
// 400 is 0, so year -1 falls in era -1 with year_of_era 399.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

bool IsValidCivilDate(const CivilDate& civil) {
    return civil.month >= 1 && civil.month <= 12 && civil.day >= 1 &&
           civil.day <= DaysInMonth(civil.year, civil.month);
}

int64_t DayNumberOf(const CivilDate& civil) {
    int64_t year = civil.month <= 2 ? civil.year - 1 : civil.year;  // years start in March
    int64_t era = FloorDiv(year, 400);
    int64_t year_of_era = year - era * 400;
    int64_t month_from_march = (civil.month + 9) % 12;
    // (153 × m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 306 for January. For 1 January 1: year 0, era 0, m 10, day_of_year 306, and 306 -
    // 306 + 1 gives day number 1.
    int64_t day_of_year = (153 * month_from_march + 2) / 5 + civil.day - 1;
    int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * kDaysPerEra + day_of_era - kDaysBeforeYear1 + 1;
}

CivilDate CivilDateOf(int64_t day_number) {
    int64_t days = day_number - 1 + kDaysBeforeYear1;
    int64_t era = FloorDiv(days, kDaysPerEra);
    int64_t day_of_era = days - era * kDaysPerEra;
    int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    int64_t month_from_march = (5 * day_of_year + 2) / 153;
    CivilDate civil;
    civil.day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    civil.month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    civil.year = year_of_era + era * 400 + (civil.month <= 2 ? 1 : 0);
    return civil;
}

std::string ToIsoText(Date date) {
    CivilDate civil = CivilDateOf(date.day);
    // The range check also holds "%04d" to four digits, so the whole text fits the 11-byte buffer
    // with its terminator.
    if (civil.year < 1 || civil.year > 9999) throw std::out_of_range("year outside 1 to 9999");
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(civil.year), civil.month,
                  civil.day);
    return text;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    // Only the exact layout is taken: ten characters, dashes at offsets 4 and 7, and every other
    // character a digit, so signs and blanks fail.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> std::optional<int> {
        int n = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    std::optional<int> year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || *year < 1) return std::nullopt;
    CivilDate civil{*year, *month, *day};
    // Month and day ranges are checked here, so "2023-02-29" is refused while "2024-02-29" is a
    // leap day and accepted.
    if (!IsValidCivilDate(civil)) return std::nullopt;
    return Date{static_cast<int32_t>(DayNumberOf(civil))};
}

}  // namespace engine
