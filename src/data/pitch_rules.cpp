/*
 * Reads a pitch rule set from text and applies it to one player's logged throwing events.
 * ParsePitchRules turns each non-comment line into a band, days-in-a-row, innings or break-months
 * entry. Several helpers are shared. PitchesByDay folds events into pitch counts per day, and
 * BandFor and OutsLimitFor pick the first entry whose age range holds the age. FirstPitchingDay
 * finds the earliest day that both the rest of every pitching day and the days-in-a-row limit
 * allow. StatusOn and CheckOuting build on these, while LastThrowingBreak looks only at the dates
 * of all events.
 */
#include "data/pitch_rules.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "engine/day_number.h"

namespace data {

namespace {

// Twelve months are counted as the 365 days ending on the given day: for day 1000, days 636
// through 1000.
constexpr int kYearDays = 365;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole word must be digits: "", "+3" and "3a" give nullopt, and "-3" parses but is rejected
// as negative.
std::optional<int> Number(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

// "MIN-MAX" with MIN <= MAX.
bool AgeRange(std::string_view word, int& min_age, int& max_age) {
    // Splits at the first dash, so "9-12" reads 9 and 12, while "12-9", "9-" and "-3-5" fail.
    const auto dash = word.find('-');
    if (dash == std::string_view::npos) return false;
    const auto low = Number(word.substr(0, dash));
    const auto high = Number(word.substr(dash + 1));
    if (!low || !high || *low > *high) return false;
    min_age = *low;
    max_age = *high;
    return true;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const auto end = line.find_first_of(" \t", start);
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

// An entry of the rule set; false when the words do not make one.
bool ReadEntry(const std::vector<std::string_view>& words, PitchRuleSet& rules) {
    const std::string_view kind = words[0];
    if (kind == "band") {
        PitchAgeBand band;
        // Four to seven words allow one to four rest limits after the daily maximum.
        if (words.size() < 4 || words.size() > 7 ||
            !AgeRange(words[1], band.min_age, band.max_age)) {
            return false;
        }
        const auto daily_max = Number(words[2]);
        if (!daily_max || *daily_max == 0) return false;
        band.daily_max = *daily_max;
        for (size_t i = 3; i < words.size(); ++i) {
            const auto limit = Number(words[i]);
            // Limits must rise strictly; a first limit of 0 is allowed.
            if (!limit || (!band.rest_limits.empty() && *limit <= band.rest_limits.back())) {
                return false;
            }
            band.rest_limits.push_back(*limit);
        }
        rules.bands.push_back(std::move(band));
        return true;
    }
    if (kind == "days-in-a-row") {
        const auto days = words.size() == 2 ? Number(words[1]) : std::nullopt;
        if (!days) return false;
        // A later entry of the same kind replaces an earlier one, and 0 turns the limit off.
        rules.max_days_in_a_row = *days;
        return true;
    }
    if (kind == "break-months") {
        const auto months = words.size() == 2 ? Number(words[1]) : std::nullopt;
        if (!months || *months == 0 || *months > 12) return false;
        rules.break_months = *months;
        return true;
    }
    if (kind == "innings") {
        InningsLimit limit;
        const auto innings = words.size() == 3 ? Number(words[2]) : std::nullopt;
        if (!innings || !AgeRange(words[1], limit.min_age, limit.max_age)) return false;
        limit.outs = *innings * 3;
        rules.innings_limits.push_back(limit);
        return true;
    }
    return false;
}

const PitchAgeBand* BandFor(const PitchRuleSet& rules, int age) {
    // Bands may overlap, and the first one listed that holds the age wins, as in OutsLimitFor.
    for (const PitchAgeBand& band : rules.bands) {
        if (age >= band.min_age && age <= band.max_age) return &band;
    }
    return nullptr;
}

int OutsLimitFor(const PitchRuleSet& rules, int age) {
    for (const InningsLimit& limit : rules.innings_limits) {
        if (age >= limit.min_age && age <= limit.max_age) return limit.outs;
    }
    return 0;
}

int RestDays(const PitchAgeBand& band, int pitches) {
    // lower_bound finds the first limit not below the count, and its index is the number of rest
    // days. With limits 20, 35, 50 and 65, a count of 20 needs 0 days, 21 needs 1, and 66 needs 4.
    const auto needing =
        std::lower_bound(band.rest_limits.begin(), band.rest_limits.end(), pitches);
    return static_cast<int>(needing - band.rest_limits.begin());
}

// Pitches by calendar day of pitching, of the events up to and including `last_day`.
std::map<int32_t, int> PitchesByDay(const std::vector<ThrowingEvent>& events,
                                    engine::Date last_day) {
    std::map<int32_t, int> days;
    for (const ThrowingEvent& event : events) {
        // A day with outs but no pitches still enters the map, with 0 pitches; an event with
        // neither is throwing only and is left out.
        if (event.date.day <= last_day.day && (event.pitches > 0 || event.outs > 0)) {
            days[event.date.day] += event.pitches;
        }
    }
    return days;
}

// The day `months` calendar months after `day` (the month's last day when it is shorter).
int32_t MonthsAfter(int32_t day, int months) {
    // Month arithmetic is 0-based. January 31 plus one month gives February, and the day then
    // steps down from 31 until the date is valid, ending at 29 or 28.
    engine::CivilDate date = engine::CivilDateOf(day);
    const int month = date.month - 1 + months;
    date.year += month / 12;
    date.month = month % 12 + 1;
    while (date.day > 28 && !engine::IsValidCivilDate(date)) --date.day;
    return static_cast<int32_t>(engine::DayNumberOf(date));
}

// Whether the days from `first_free` up to the day before `next` cover the months.
bool CoversMonths(int32_t first_free, int32_t next, int months) {
    return next >= MonthsAfter(first_free, months);
}

int OutsInTwelveMonths(const std::vector<ThrowingEvent>& events, engine::Date last_day) {
    int outs = 0;
    for (const ThrowingEvent& event : events) {
        if (event.date.day <= last_day.day && event.date.day > last_day.day - kYearDays) {
            outs += event.outs;
        }
    }
    return outs;
}

// The days of pitching in a row that end on `day` (0 when `day` has no pitching).
int DaysInARowEndingOn(const std::map<int32_t, int>& days, int32_t day) {
    int run = 0;
    while (days.contains(day - run)) ++run;
    return run;
}

// The first day that allows pitching after the pitching `days`, and the day whose rest
// decides it; each day's rest is by the age on that day.
struct Eligibility {
    int32_t first_day = 0;
    int32_t deciding_day = 0;
};
Eligibility FirstPitchingDay(const PitchRuleSet& rules, engine::Date birth,
                             const std::map<int32_t, int>& days) {
    Eligibility eligibility;
    for (const auto& [day, pitches] : days) {
        const PitchAgeBand* band = BandFor(rules, AgeOn(birth, engine::Date{day}));
        if (band == nullptr) continue;
        // The first day after the rest: 66 pitches on day 100 with 4 rest days allow day 105. The
        // latest such day across all days wins, and a tie goes to the later pitching day.
        const int32_t allowed = day + RestDays(*band, pitches) + 1;
        if (allowed >= eligibility.first_day) eligibility = {allowed, day};
    }
    // Only the run ending on the last pitching day counts, and once it reaches the limit the next
    // day must be rest. With a limit of 3 and pitching on days 10 to 12, day 14 is the first
    // allowed unless a rest rule pushes it later.
    if (rules.max_days_in_a_row > 0 && !days.empty()) {
        const int32_t last = days.rbegin()->first;
        if (DaysInARowEndingOn(days, last) >= rules.max_days_in_a_row &&
            last + 2 > eligibility.first_day) {
            eligibility = {last + 2, last};
        }
    }
    return eligibility;
}

}  // namespace

std::optional<PitchRuleSet> ParsePitchRules(std::string_view text, std::string& error) {
    PitchRuleSet rules;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string_view line = raw;
        // The count includes blank and comment lines, so the error names the line as it stands in
        // the text.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        if (line.starts_with("name:")) {
            rules.name = std::string(Trim(line.substr(5)));
            continue;
        }
        if (!ReadEntry(Words(line), rules)) {
            error = "line " + std::to_string(number) + " is not a rule: " + std::string(line);
            return std::nullopt;
        }
    }
    if (rules.name.empty() || rules.bands.empty()) {
        error = "a rule set needs a name and at least one band";
        return std::nullopt;
    }
    return rules;
}

int AgeOn(engine::Date birth, engine::Date day) {
    const engine::CivilDate born = engine::CivilDateOf(birth.day);
    const engine::CivilDate on = engine::CivilDateOf(day.day);
    int age = static_cast<int>(on.year - born.year);
    if (on.month < born.month || (on.month == born.month && on.day < born.day)) --age;
    return age;
}

PitchingStatus StatusOn(const PitchRuleSet& rules, std::optional<engine::Date> birth,
                        const std::vector<ThrowingEvent>& events, engine::Date today) {
    PitchingStatus status;
    // Without a birth date every field stays at its default, including the kind kNoBirthDate.
    if (!birth) return status;
    const int age = AgeOn(*birth, today);
    // The innings figures are filled in before the band check, so a kNoBand status still carries
    // them.
    status.outs_last_12_months = OutsInTwelveMonths(events, today);
    status.outs_limit = OutsLimitFor(rules, age);
    const PitchAgeBand* band = BandFor(rules, age);
    if (band == nullptr) {
        status.kind = PitchingStatus::Kind::kNoBand;
        return status;
    }
    status.daily_max = band->daily_max;
    const std::map<int32_t, int> days = PitchesByDay(events, today);
    const Eligibility eligibility = FirstPitchingDay(rules, *birth, days);
    if (eligibility.first_day <= today.day) {
        status.kind = PitchingStatus::Kind::kRested;
        status.eligible_on = today;
        return status;
    }
    status.kind = PitchingStatus::Kind::kNeedsRest;
    status.eligible_on = engine::Date{eligibility.first_day};
    status.rest_from = engine::Date{eligibility.deciding_day};
    // at() finds the day, because a first_day after today can only have been set from a day of
    // `days`, and that day is the deciding_day.
    status.rest_pitches = days.at(eligibility.deciding_day);
    return status;
}

std::vector<PitchWarning> CheckOuting(const PitchRuleSet& rules, std::optional<engine::Date> birth,
                                      const std::vector<ThrowingEvent>& events, engine::Date day,
                                      int pitches, int outs) {
    if (!birth) return {PitchWarning::kNoBirthDate};
    std::vector<PitchWarning> warnings;
    // The rest is judged only from the days before `day`, so earlier outings on the same day do
    // not put the outing inside rest.
    const std::map<int32_t, int> before = PitchesByDay(events, engine::Date{day.day - 1});
    if (FirstPitchingDay(rules, *birth, before).first_day > day.day) {
        warnings.push_back(PitchWarning::kInsideRest);
    }
    std::map<int32_t, int> with_outing = PitchesByDay(events, day);
    // Only pitches add the day; an outing with outs but no pitches leaves the map as logged.
    if (pitches > 0) with_outing[day.day] += pitches;
    const int age = AgeOn(*birth, day);
    const PitchAgeBand* band = BandFor(rules, age);
    const auto today = with_outing.find(day.day);
    // The day's total includes the outings already logged on it as well as the planned one.
    if (band != nullptr && today != with_outing.end() && today->second > band->daily_max) {
        warnings.push_back(PitchWarning::kOverDailyMax);
    }
    if (rules.max_days_in_a_row > 0 &&
        DaysInARowEndingOn(with_outing, day.day) > rules.max_days_in_a_row) {
        warnings.push_back(PitchWarning::kTooManyDaysInARow);
    }
    const int limit = OutsLimitFor(rules, age);
    // Adds the planned outs to the logged outs of the 365 days ending on `day`, including that
    // day's own.
    if (limit > 0 && OutsInTwelveMonths(events, day) + outs > limit) {
        warnings.push_back(PitchWarning::kOverInningsLimit);
    }
    return warnings;
}

ThrowingBreak LastThrowingBreak(const PitchRuleSet& rules, const std::vector<ThrowingEvent>& events,
                                engine::Date today) {
    ThrowingBreak result;
    if (rules.break_months == 0) return result;
    std::vector<int32_t> days;
    for (const ThrowingEvent& event : events)
        if (event.date.day <= today.day) days.push_back(event.date.day);
    std::ranges::sort(days);
    result.kind = ThrowingBreak::Kind::kNoneLogged;
    if (days.empty()) return result;
    // Up to today, the day after it being the first that could be a day of throwing.
    if (CoversMonths(days.back() + 1, today.day + 1, rules.break_months)) {
        result.kind = ThrowingBreak::Kind::kOnBreak;
        return result;
    }
    // Gaps are checked from the latest back, so the break found is the last one. A log of one day
    // has no gap and stays kNoneLogged, and two events on the same day make a gap that never
    // covers.
    for (size_t i = days.size() - 1; i > 0; --i) {
        if (CoversMonths(days[i - 1] + 1, days[i], rules.break_months)) {
            result.kind = ThrowingBreak::Kind::kEnded;
            result.ended_on = engine::Date{days[i]};
            result.days_since = today.day - days[i];
            return result;
        }
    }
    return result;
}

}  // namespace data
