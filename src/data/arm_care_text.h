#pragma once
// What the pitching rules say, as the arm-care window, the game entry's warnings and the data
// tool word it. Dates are written by the caller's `date_text`, so each shows them its way.

#include <functional>
#include <string>

#include "data/pitch_rules.h"

namespace data {

using DateText = std::function<std::string(engine::Date)>;

// "Monday".
std::string WeekdayName(engine::Date date);
// "Rested - may pitch up to 85 pitches today", "Needs rest until Friday 06/05/2026: 62 pitches
// on Monday", or what the rules need first.
std::string StatusText(const PitchingStatus& status, const DateText& date_text);
// "Innings in the last 12 months: 15-1/3 of 80", without "of" when the age has no limit.
std::string TwelveMonthInningsText(const PitchingStatus& status);
// The days since the last break from throwing, or why there is no number.
std::string BreakText(const ThrowingBreak& last, int break_months, const DateText& date_text);
std::string PitchWarningText(PitchWarning warning);

}  // namespace data
