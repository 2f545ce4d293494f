// workload DIR USER: what the pitching rules say of the user's throwing today, and the last 30
// days of the log, as text.

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>

#include "commands.h"
#include "data/arm_care_text.h"
#include "data/profile.h"
#include "data/rule_set_file.h"
#include "data/workload.h"
#include "engine/day_number.h"
#include "errors.h"
#include "folder.h"
#include "user_lookup.h"

namespace datatool {
namespace {

constexpr int kDaysShown = 30;

engine::Date Today() {
    // The current day in UTC, since system_clock counts from the UTC epoch, turned through the
    // civil date into the engine's day number.
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return engine::Date{static_cast<int32_t>(engine::DayNumberOf(
        engine::CivilDate{static_cast<int>(today.year()), static_cast<int>(unsigned(today.month())),
                          static_cast<int>(unsigned(today.day()))}))};
}

std::string IsoText(engine::Date date) { return engine::ToIsoText(date); }

// The rule set's name comes from a file in the folder: it is printed without control
// characters, so that it cannot move the terminal's cursor.
std::string Printable(const std::string& text) {
    std::string kept;
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7F) kept += static_cast<char>(c);
    return kept;
}

}  // namespace

int RunWorkload(const CommandLine& line, std::ostream& out, std::ostream& /*err*/) {
    const std::string& directory = line.positional[0];
    auto database = OpenFolder(directory, engine::Access::kReadOnly);
    const int32_t user = FindUser(*database, line.positional[1]).first;
    // The rule set is read from the folder above the data folder.
    const std::string program_folder =
        std::filesystem::path(DataFolderPath(directory)).parent_path().string();
    const data::RuleSetInUse in_use = data::ReadRuleSetInUse(program_folder);
    // A rule set that cannot be read or used ends the command with its source and error.
    if (!in_use.rules)
        throw DataError("the rule set " + in_use.source + " cannot be used: " + in_use.error);
    const data::PitchRuleSet& rules = *in_use.rules;
    const std::vector<data::WorkloadEvent> events = data::ReadWorkload(*database, user);
    const std::vector<data::ThrowingEvent> throwing = data::ThrowingEventsOf(events);
    const std::optional<data::PlayerProfile> profile = data::ReadProfile(*database, user);
    const engine::Date today = Today();
    // Without a profile or a birth date the status is worked out with no birth date.
    const data::PitchingStatus status =
        data::StatusOn(rules, profile ? profile->birth_date : std::nullopt, throwing, today);

    out << "Rules: " << Printable(rules.name) << "\n";
    out << "Today (" << IsoText(today) << "): " << data::StatusText(status, IsoText) << "\n";
    // The twelve-month innings line is left out when the status says no birth date is known.
    if (status.kind != data::PitchingStatus::Kind::kNoBirthDate)
        out << data::TwelveMonthInningsText(status) << "\n";
    out << data::BreakText(data::LastThrowingBreak(rules, throwing, today), rules.break_months,
                           IsoText)
        << "\n\nThe last " << kDaysShown << " days:\n";
    std::map<int32_t, std::vector<const data::WorkloadEvent*>> by_day;
    // Events are grouped by day number, keeping their order within a day.
    for (const data::WorkloadEvent& event : events) by_day[event.date.day].push_back(&event);
    // Thirty days ending today inclusive: with today's day number 1000, days 971 to 1000.
    for (int32_t day = today.day - (kDaysShown - 1); day <= today.day; ++day) {
        const engine::Date date{day};
        // The first three characters of the weekday name follow the date.
        out << IsoText(date) << " " << data::WeekdayName(date).substr(0, 3);
        const auto found = by_day.find(day);
        if (found == by_day.end()) {
            out << "  -\n";
            continue;
        }
        int pitches = 0;
        for (const data::WorkloadEvent* event : found->second) {
            out << "  " << data::KindText(event->kind);
            if (event->pitches) out << " " << *event->pitches;
            if (event->soreness) out << " (sore " << *event->soreness << ")";
            // Events without a pitch count add 0 to the day's total.
            pitches += event->pitches.value_or(0);
        }
        out << "  = " << pitches << " pitches\n";
    }
    return 0;
}

}  // namespace datatool
