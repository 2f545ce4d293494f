// The pitch-count and rest rules, on the program's own rule set: when a player may pitch
// again and what a planned outing breaks, against hand-computed cases.

#include "data/pitch_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/day_number.h"

namespace data {
namespace {

// Turns a calendar date into the engine's Date, which holds the day number narrowed to int32_t.
engine::Date D(int year, int month, int day) {
    return engine::Date{
        static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{year, month, day}))};
}

// Reads and parses the rule file named by PENNANTRY_PITCH_RULES once, on first use, through a
// function-local static; a parse failure is reported against whichever test is running and leaves
// an empty PitchRuleSet for the later checks.
const PitchRuleSet& Rules() {
    static const PitchRuleSet rules = [] {
        std::ifstream file(PENNANTRY_PITCH_RULES);
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        auto parsed = ParsePitchRules(text.str(), error);
        EXPECT_TRUE(parsed) << error;
        return parsed.value_or(PitchRuleSet{});
    }();
    return rules;
}

// 1 June 2026 is a Monday.
const engine::Date kMonday = D(2026, 6, 1);
const engine::Date kBornTwelve = D(2014, 3, 10);  // 12 all of June 2026
const engine::Date kBornFifteen = D(2011, 1, 1);  // 15 all of June 2026

// Pins the rule file's header and global settings, which the other tests' expectations are
// computed from: seven bands, at most two days in a row and breaks of two months.
TEST(PitchRules, TheProgramsRuleSetReads) {
    EXPECT_EQ(Rules().name, "USA Baseball / MLB Pitch Smart");
    EXPECT_EQ(Rules().bands.size(), 7u);
    EXPECT_EQ(Rules().max_days_in_a_row, 2);
    EXPECT_EQ(Rules().break_months, 2);
}

// Each case gives the throwing log and the expected status on today; a rested case expects
// eligible_on to equal today. Example: 60 pitches on Monday 1 June at age 12 need three rest days,
// Tuesday to Thursday, so the player is eligible on Friday 5 June.
TEST(PitchRules, WhenThePlayerMayPitchAgain) {
    struct Case {
        const char* what;
        engine::Date birth;
        std::vector<ThrowingEvent> events;
        engine::Date today;
        PitchingStatus::Kind kind;
        engine::Date eligible_on;
    };
    // An event is {day, pitches} or {day, pitches, outs}. Outings on one day add up, outs without
    // pitches still make a day of pitching, and in the birthday cases each outing is judged at the
    // age on its own day: 14 on 1 June, 15 from 3 June.
    const std::vector<Case> cases = {
        {"60 at 12 on Monday: three days of rest",
         kBornTwelve,
         {{kMonday, 60}},
         D(2026, 6, 2),
         PitchingStatus::Kind::kNeedsRest,
         D(2026, 6, 5)},
        {"60 at 12: rested on Friday",
         kBornTwelve,
         {{kMonday, 60}},
         D(2026, 6, 5),
         PitchingStatus::Kind::kRested,
         D(2026, 6, 5)},
        {"20 at 12: the next day",
         kBornTwelve,
         {{kMonday, 20}},
         kMonday,
         PitchingStatus::Kind::kNeedsRest,
         D(2026, 6, 2)},
        {"30 at 15: no rest day",
         kBornFifteen,
         {{kMonday, 30}},
         kMonday,
         PitchingStatus::Kind::kNeedsRest,
         D(2026, 6, 2)},
        {"30 and 25 on one day at 15 count as 55: two days",
         kBornFifteen,
         {{kMonday, 30}, {kMonday, 25}},
         D(2026, 6, 2),
         PitchingStatus::Kind::kNeedsRest,
         D(2026, 6, 4)},
        {"two days in a row: not a third",
         kBornTwelve,
         {{kMonday, 10}, {D(2026, 6, 2), 10}},
         D(2026, 6, 3),
         PitchingStatus::Kind::kNeedsRest,
         D(2026, 6, 4)},
        {"a birthday between outings: each by its own age",
         D(2011, 6, 3),
         {{kMonday, 30}, {D(2026, 6, 4), 30}},
         D(2026, 6, 5),
         PitchingStatus::Kind::kRested,
         D(2026, 6, 5)},
        {"the same birthday: at 14 thirty pitches need a day",
         D(2011, 6, 3),
         {{kMonday, 30}},
         D(2026, 6, 2),
         PitchingStatus::Kind::kNeedsRest,
         D(2026, 6, 3)},
        {"a game's innings without a count make a day of pitching",
         kBornTwelve,
         {{kMonday, 0, 3}, {D(2026, 6, 2), 10}},
         D(2026, 6, 3),
         PitchingStatus::Kind::kNeedsRest,
         D(2026, 6, 4)},
        {"a catching day without pitches or innings is no pitching",
         kBornTwelve,
         {{kMonday, 0, 0}, {D(2026, 6, 2), 10}},
         D(2026, 6, 3),
         PitchingStatus::Kind::kRested,
         D(2026, 6, 3)},
        {"an outing after today is not counted",
         kBornTwelve,
         {{D(2026, 6, 9), 80}},
         kMonday,
         PitchingStatus::Kind::kRested,
         kMonday},
    };
    // SCOPED_TRACE attaches the case's description to any failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PitchingStatus status = StatusOn(Rules(), c.birth, c.events, c.today);
        EXPECT_EQ(status.kind, c.kind);
        EXPECT_EQ(status.eligible_on, c.eligible_on);
    }
}

// Only Monday's 62 pitches are named as the source of the rest: 20 pitches at 12 need rest only
// until the next day, so the 28 May outing no longer matters on 2 June. 85 is the daily maximum
// for age 12.
TEST(PitchRules, StatusNamesTheDayThatNeedsTheRest) {
    const PitchingStatus status =
        StatusOn(Rules(), kBornTwelve, {{kMonday, 62}, {D(2026, 5, 28), 20}}, D(2026, 6, 2));
    EXPECT_EQ(status.daily_max, 85);
    EXPECT_EQ(status.rest_from, kMonday);
    EXPECT_EQ(status.rest_pitches, 62);
}

// The third field of each event is outs: 30 + 3 + 12 = 45 on 31 May 2026. On 1 June 2026 the
// outing of 1 June 2025 leaves the twelve-month window, leaving 3 + 12 = 15. An outs_limit of 0
// means the band sets no limit.
TEST(PitchRules, TwelveMonthsOfInningsAgainstTheAgesLimit) {
    const std::vector<ThrowingEvent> events = {
        {D(2025, 6, 1), 0, 30}, {D(2025, 6, 2), 0, 3}, {D(2026, 5, 30), 40, 12}};
    struct Case {
        const char* what;
        engine::Date birth;
        engine::Date today;
        int outs;
        int limit;
    };
    const std::vector<Case> cases = {
        {"all within twelve months at 12", kBornTwelve, D(2026, 5, 31), 45, 240},
        {"the outing a year back to the day drops out", kBornTwelve, D(2026, 6, 1), 15, 240},
        {"at 15 the rule set has no limit", kBornFifteen, D(2026, 5, 31), 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PitchingStatus status = StatusOn(Rules(), c.birth, events, c.today);
        EXPECT_EQ(status.outs_last_12_months, c.outs);
        EXPECT_EQ(status.outs_limit, c.limit);
    }
}

// Breaks count every logged day, even one with no pitches. With throwing on 31 August and 1
// November, September and October are free, so the break ended on 1 November, and 1 December is 30
// days later.
TEST(PitchRules, TheLastBreakFromThrowing) {
    using K = ThrowingBreak::Kind;
    struct Case {
        const char* what;
        std::vector<ThrowingEvent> events;
        engine::Date today;
        K kind;
        engine::Date ended_on;
        int days_since;
    };
    const std::vector<Case> cases = {
        {"nothing logged", {}, kMonday, K::kNoneLogged, {}, 0},
        {"a gap a day short of two months",
         {{D(2025, 8, 31), 0}, {D(2025, 10, 31), 0}, {D(2025, 11, 20), 30}},
         D(2025, 12, 1), K::kNoneLogged, {}, 0},
        {"September and October free: a break that ended on 1 November",
         {{D(2025, 8, 31), 0}, {D(2025, 11, 1), 0}, {D(2025, 11, 20), 30}},
         D(2025, 12, 1), K::kEnded, D(2025, 11, 1), 30},
        {"the latest of two breaks counts",
         {{D(2024, 1, 1), 5}, {D(2024, 6, 1), 5}, {D(2025, 8, 31), 0}, {D(2025, 11, 1), 0},
          {D(2025, 11, 20), 30}},
         D(2025, 12, 1), K::kEnded, D(2025, 11, 1), 30},
        {"2 April to 1 June free: on a break now", {{D(2026, 4, 1), 30}}, kMonday, K::kOnBreak,
         {}, 0},
        {"a day short of that", {{D(2026, 4, 2), 30}}, kMonday, K::kNoneLogged, {}, 0},
        {"events after today are not counted",
         {{D(2026, 4, 1), 30}, {D(2026, 6, 3), 10}},
         kMonday, K::kOnBreak, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ThrowingBreak last = LastThrowingBreak(Rules(), c.events, c.today);
        EXPECT_EQ(last.kind, c.kind);
        // Only an ended break carries a date and a day count worth checking.
        if (c.kind != K::kEnded) continue;
        EXPECT_EQ(last.ended_on, c.ended_on);
        EXPECT_EQ(last.days_since, c.days_since);
    }
}

// Without a birth date no band can be chosen, so both the status and the outing check give only
// the missing-date answer, even with a logged 60-pitch outing.
TEST(PitchRules, WithoutABirthDateNothingIsGuessed) {
    const PitchingStatus status = StatusOn(Rules(), std::nullopt, {{kMonday, 60}}, kMonday);
    EXPECT_EQ(status.kind, PitchingStatus::Kind::kNoBirthDate);
    EXPECT_EQ(CheckOuting(Rules(), std::nullopt, {}, kMonday, 10, 0),
              std::vector<PitchWarning>{PitchWarning::kNoBirthDate});
}

// Born 1 January 2020, the player is 6 in June 2026, an age none of the rule set's bands is
// expected to cover.
TEST(PitchRules, AnAgeOutsideEveryBand) {
    EXPECT_EQ(StatusOn(Rules(), D(2020, 1, 1), {}, kMonday).kind, PitchingStatus::Kind::kNoBand);
}

// CheckOuting returns each rule the planned outing breaks, compared as a vector, so the order
// counts too. At 12, 50 earlier pitches plus 36 planned make 86, one over the daily 85, while 85
// alone on a rested day is allowed.
TEST(PitchRules, WarningsForAPlannedOuting) {
    using W = PitchWarning;
    struct Case {
        const char* what;
        std::vector<ThrowingEvent> events;
        engine::Date day;
        int pitches;
        int outs;
        std::vector<W> expected;
    };
    const std::vector<ThrowingEvent> near_limit = {
        {D(2025, 7, 1), 0, 120}, {D(2026, 3, 1), 0, 119}};  // 239 outs of the 240 at 12
    // With 239 outs logged, one more out reaches 240 and is allowed, but two cross it; by 2 July
    // 2026 the 120 outs of 1 July 2025 have dropped out.
    const std::vector<Case> cases = {
        {"rested, within the maximum", {{kMonday, 60}}, D(2026, 6, 5), 85, 0, {}},
        {"inside the rest", {{kMonday, 60}}, D(2026, 6, 4), 20, 0, {W::kInsideRest}},
        {"over the daily maximum with the day's earlier outing",
         {{kMonday, 50}},
         kMonday,
         36,
         0,
         {W::kOverDailyMax}},
        {"a third day in a row",
         {{kMonday, 10}, {D(2026, 6, 2), 10}},
         D(2026, 6, 3),
         10,
         0,
         {W::kInsideRest, W::kTooManyDaysInARow}},
        {"twelve months' innings reached exactly", near_limit, kMonday, 15, 1, {}},
        {"twelve months' innings crossed by one out",
         near_limit,
         kMonday,
         15,
         2,
         {W::kOverInningsLimit}},
        {"innings older than twelve months drop out", near_limit, D(2026, 7, 2), 15, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckOuting(Rules(), kBornTwelve, c.events, c.day, c.pitches, c.outs),
                  c.expected);
    }
}

// Each text must be refused, and the error must contain the paired fragment: a line number for a
// malformed line, or "a name" for the last two texts.
TEST(PitchRules, ARuleSetThatDoesNotReadSaysWhichLine) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"name: X\nband 9-10 75 20 35 50 65\nband 11 85 20\n", "line 3"},
        {"name: X\nband 9-10 75 35 20\n", "line 2"},
        {"name: X\nband 9-10 0 20\n", "line 2"},
        {"name: X\nband 12-9 75 20\n", "line 2"},
        {"name: X\nband 9-10 75 20 30 40 50 60\n", "line 2"},
        {"name: X\nband 9-10 75 20\ninnings 9-12 eighty\n", "line 3"},
        {"name: X\nband 9-10 75 20\nrest forever\n", "line 3"},
        {"name: X\nband 9-10 75 20\nbreak-months 13\n", "line 3"},
        {"band 9-10 75 20\n", "a name"},
        {"name: X\n# no bands\n", "a name"},
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParsePitchRules(text, error));
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace data
