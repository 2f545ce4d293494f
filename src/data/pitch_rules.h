#pragma once
// Pitch-count and rest rules for young pitchers, and what they say about one player's
// throwing: when the player may pitch again, how many pitches a day allows, and whether a
// planned outing breaks a rule. The rules are data (a rule set read from text), so that a
// league with other bands can use its own; the program's own set
// (resources/rules/pitch-rules.txt) is the guideline published by USA Baseball and Major
// League Baseball.
//
// Days are calendar days: pitches of one day add up across its outings, and a day of rest
// is a day without pitching. Ages are the player's age on the day pitched. The rules warn;
// they never refuse.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace data {

// One age band: the most pitches a day, and the rest a day's count requires. A count up to
// rest_limits[n] needs n days of rest; a count above the last limit needs one day more than
// the number of limits.
struct PitchAgeBand {
    int min_age = 0;
    int max_age = 0;
    int daily_max = 0;
    std::vector<int> rest_limits;  // ascending
};

// The most innings (in outs, three to the inning) in any twelve months, for an age range.
struct InningsLimit {
    int min_age = 0;
    int max_age = 0;
    int outs = 0;
};

struct PitchRuleSet {
    std::string name;
    std::vector<PitchAgeBand> bands;
    int max_days_in_a_row = 0;  // 0: no limit
    std::vector<InningsLimit> innings_limits;
    // The calendar months in a row a year's break from throwing lasts at least; 0: no rule.
    int break_months = 0;
};

// Reads a rule set; nullopt with `error` saying which line is wrong. The format, one entry
// a line, '#' starting a comment:
//   name: TEXT
//   band MIN-MAX DAILY_MAX LIMIT...      (the rest limits, ascending, up to four)
//   days-in-a-row N                      (the most days of pitching in a row)
//   innings MIN-MAX INNINGS              (the most innings in any twelve months)
//   break-months N                       (the months in a row of a year's break from throwing)
std::optional<PitchRuleSet> ParsePitchRules(std::string_view text, std::string& error);

// One throwing event as the player logged it. Every event is a day of throwing; a day with
// pitches or innings is a day of pitching (innings without a count still are).
struct ThrowingEvent {
    engine::Date date;
    int pitches = 0;
    int outs = 0;  // innings pitched, in outs (games only)
};

// The player's age in whole years on `day`.
int AgeOn(engine::Date birth, engine::Date day);

// What the rules say on `today` about a player born on `birth` with the logged `events`
// (any order; events after today are ignored).
struct PitchingStatus {
    enum class Kind {
        kNoBirthDate,  // the rules need the player's age: nothing else is filled in
        kNoBand,       // the player's age today is in no band of the rule set
        kRested,       // may pitch today, up to daily_max
        kNeedsRest,    // may pitch again on eligible_on
    };
    Kind kind = Kind::kNoBirthDate;
    int daily_max = 0;
    engine::Date eligible_on;  // the first day from today on that allows pitching
    // The pitching day that requires the rest, and its pitches (kNeedsRest).
    engine::Date rest_from;
    int rest_pitches = 0;
    int outs_last_12_months = 0;
    int outs_limit = 0;  // 0: the rule set has no limit for the age
};
PitchingStatus StatusOn(const PitchRuleSet& rules, std::optional<engine::Date> birth,
                        const std::vector<ThrowingEvent>& events, engine::Date today);

// The warnings for a planned outing of `pitches` (and `outs`) on `day`, given the other
// logged events; empty when it keeps every rule.
enum class PitchWarning {
    kNoBirthDate,
    kInsideRest,    // the day falls inside the rest an earlier day requires
    kOverDailyMax,  // the day's pitches, with this outing, exceed the daily maximum
    kTooManyDaysInARow,
    kOverInningsLimit  // the innings of the twelve months up to the day exceed the limit
};
std::vector<PitchWarning> CheckOuting(const PitchRuleSet& rules, std::optional<engine::Date> birth,
                                      const std::vector<ThrowingEvent>& events, engine::Date day,
                                      int pitches, int outs);

// The player's last break from throwing of the rule set's months in a row, as of `today`:
// the days without any throwing event between two events (or from the last event up to today)
// that cover break_months calendar months.
struct ThrowingBreak {
    enum class Kind {
        kNoRule,      // the rule set has no break rule
        kNoneLogged,  // the log shows no such break
        kOnBreak,     // the days since the last event already make one
        kEnded,       // the last one ended on ended_on, the first day of throwing after it
    };
    Kind kind = Kind::kNoRule;
    engine::Date ended_on;
    int days_since = 0;  // from ended_on to today (kEnded)
};
ThrowingBreak LastThrowingBreak(const PitchRuleSet& rules, const std::vector<ThrowingEvent>& events,
                                engine::Date today);

}  // namespace data
