#pragma once
// Calendar dates as the engine stores them: day numbers of the proleptic Gregorian calendar,
// 1 being 1 January of year 1 (so 30 December 1899 is 693594).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

struct CivilDate {
    int64_t year = 1;  // astronomical: the year before 1 is 0
    int month = 1;     // 1 to 12
    int day = 1;       // 1 to the month's length
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool IsValidCivilDate(const CivilDate& civil);
// The day number of a valid calendar date (int64, since far years leave the int32 range).
int64_t DayNumberOf(const CivilDate& civil);
CivilDate CivilDateOf(int64_t day_number);

// "YYYY-MM-DD" for years 1 to 9999; std::out_of_range for other years.
std::string ToIsoText(Date date);
// The date of "YYYY-MM-DD" (years 0001 to 9999); nullopt for anything else.
std::optional<Date> ParseIsoDate(std::string_view text);

}  // namespace engine
