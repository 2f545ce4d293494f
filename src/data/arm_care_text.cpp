/*
 * Turns the pitching rules' results into the sentences the user reads: rest status, the 12-month
 * innings count, the last break from throwing and single pitch warnings. Each function switches on
 * the kind it is given and returns a fixed sentence, or builds one from the numbers and dates when
 * that kind carries them. Dates go through the caller's `date_text`, weekdays through WeekdayName,
 * and outs are written as whole innings plus a fraction in thirds.
 */
#include "data/arm_care_text.h"

#include <array>

#include "engine/day_number.h"

namespace data {

namespace {

// Three outs make an inning, and a remainder is written in thirds: 46 outs give "15-1/3", while 45
// outs give just "15".
std::string OutsText(int outs) {
    std::string text = std::to_string(outs / 3);
    if (outs % 3 != 0) text += "-" + std::to_string(outs % 3) + "/3";
    return text;
}

}  // namespace

std::string WeekdayName(engine::Date date) {
    static const std::array<const char*, 7> kNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};
    // The weekday is found from the day's distance to a known Monday (1 January 2024). The second
    // "+ 7, % 7" keeps the offset in 0..6 for earlier days: three days before gives -3 % 7 = -3,
    // then 4, "Friday".
    static const int64_t kAMonday = engine::DayNumberOf(engine::CivilDate{2024, 1, 1});
    const int64_t offset = ((date.day - kAMonday) % 7 + 7) % 7;
    return kNames[static_cast<size_t>(offset)];
}

std::string StatusText(const PitchingStatus& status, const DateText& date_text) {
    switch (status.kind) {
        case PitchingStatus::Kind::kNoBirthDate:
            return "The rules go by age: enter the player's birth date in the profile.";
        case PitchingStatus::Kind::kNoBand:
            return "The rule set has no pitch counts for the player's age.";
        case PitchingStatus::Kind::kRested:
            return "Rested - may pitch up to " + std::to_string(status.daily_max) +
                   " pitches today";
        case PitchingStatus::Kind::kNeedsRest:
            // Only kNeedsRest leaves the switch; every other kind has returned its sentence
            // already.
            break;
    }
    std::string text = "Needs rest until " + WeekdayName(status.eligible_on) + " " +
                       date_text(status.eligible_on) + ": ";
    // The rest is explained by the pitches thrown on `rest_from` when there were any, otherwise by
    // the run of pitching days reaching that day.
    if (status.rest_pitches > 0) {
        text += std::to_string(status.rest_pitches) + " pitches on " +
                WeekdayName(status.rest_from);
    } else {
        text += "pitching days in a row up to " + WeekdayName(status.rest_from);
    }
    return text;
}

std::string TwelveMonthInningsText(const PitchingStatus& status) {
    std::string text = "Innings in the last 12 months: " + OutsText(status.outs_last_12_months);
    // An `outs_limit` of zero or less is taken as no limit for the age, so the " of N" part is
    // left out.
    if (status.outs_limit > 0) text += " of " + OutsText(status.outs_limit);
    return text;
}

std::string BreakText(const ThrowingBreak& last, int break_months, const DateText& date_text) {
    const std::string months = std::to_string(break_months) + " months";
    switch (last.kind) {
        case ThrowingBreak::Kind::kNoRule:
            return "The rule set has no break from throwing.";
        case ThrowingBreak::Kind::kNoneLogged:
            return "No break from throwing of " + months + " in the log";
        case ThrowingBreak::Kind::kOnBreak:
            return "On a break from throwing of " + months + " now";
        case ThrowingBreak::Kind::kEnded:
            // Only kEnded gets here, to count the days since the break and name the day it ended.
            break;
    }
    return std::to_string(last.days_since) + " days since the last break from throwing of " +
           months + " (it ended " + date_text(last.ended_on) + ")";
}

std::string PitchWarningText(PitchWarning warning) {
    switch (warning) {
        case PitchWarning::kNoBirthDate:
            return "No birth date in the profile to check by.";
        case PitchWarning::kInsideRest:
            return "Inside a required rest.";
        case PitchWarning::kOverDailyMax:
            return "Over the daily pitch maximum.";
        case PitchWarning::kTooManyDaysInARow:
            return "Too many days in a row.";
        case PitchWarning::kOverInningsLimit:
            return "Over the 12-month innings limit.";
    }
    // Reached only for a value outside the named cases; it gives an empty text.
    return {};
}

}  // namespace data
