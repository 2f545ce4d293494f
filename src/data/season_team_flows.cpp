/*
 * Carries out season entry, its checks and the saving and deleting of seasons, keeping each team's
 * usage counter in step with the seasons that refer to it. BeginSeasonEntry puts SeasonsTable into
 * insert with defaults, and CheckSeasonEntry is asked before SaveSeason. SaveSeason and
 * DeleteSeason each run their row change and counter moves in the first lambda given to
 * InOneTransaction; the second lambda puts the season row back. Observers are told only after
 * InOneTransaction returns.
 */
#include "data/season_team_flows.h"

#include <charconv>
#include <string>
#include <system_error>

#include "data/record_book.h"
#include "data/entered_row.h"
#include "data/one_transaction.h"

namespace data {

namespace {

int32_t IntegerOrZero(const engine::Value& value) { return value.IsNull() ? 0 : value.Integer(); }

void PostSeasonWithCounters(RecordBook& book) {
    EngineTable& seasons = book.SeasonsTable();
    // The state must be read before Post ends the edit; kEdit means a stored season is being
    // changed, any other state is handled as a new season.
    const bool stored_season = seasons.State() == DataSetState::kEdit;
    const Field& team = seasons.FieldByName("TeamID");
    const Field& length = seasons.FieldByName("GameLength");
    seasons.Post();
    const int32_t new_team = team.AsInteger();
    // A new season has no previous team, so only its team gains one use.
    if (!stored_season) {
        book.ChangeTeamUsageIfFound(new_team, +1);
        return;
    }
    const int32_t old_team = IntegerOrZero(team.OldValue());
    // Example: a season moved from team 4 to team 7 gives team 7 +1 and team 4 -1; an unchanged
    // team moves nothing.
    if (new_team != old_team) {
        book.ChangeTeamUsageIfFound(new_team, +1);
        book.ChangeTeamUsageIfFound(old_team, -1);
    }
    // A changed game length is carried into the games and totals by ApplyGameLength inside the
    // same transaction.
    if (length.AsInteger() != IntegerOrZero(length.OldValue())) book.ApplyGameLength();
}

}  // namespace

DeleteRefusal DeleteRefusalOf(RecordBook& book, EngineTable& table) {
    // The usage counter is checked first, so kInUse is returned when both reasons apply.
    if (table.FieldByName("UsedNum").AsInteger() > 0) return DeleteRefusal::kInUse;
    if (book.Database().InTransaction()) return DeleteRefusal::kTransactionActive;
    return DeleteRefusal::kNone;
}

void BeginSeasonEntry(RecordBook& book, int year) {
    constexpr int32_t kNewGameLength = 9;
    EngineTable& seasons = book.SeasonsTable();
    seasons.Insert();
    seasons.FieldByName("GameLength").SetValue(kNewGameLength);
    // Year is stored as text, so the number is converted.
    seasons.FieldByName("Year").SetValue(std::to_string(year));
    seasons.FieldByName("UsedNum").SetValue(int32_t{0});
    // The new season belongs to the current row of UserTable.
    seasons.FieldByName("UserNum").SetValue(book.UserTable().FieldByName("UserNum").Value());
}

SeasonRefusal CheckSeasonEntry(RecordBook& book) {
    const EngineTable& seasons = book.SeasonsTable();
    // The team is checked before the year, so a row lacking both reports kNoTeam.
    if (seasons.FieldByName("TeamID").IsNull()) return SeasonRefusal::kNoTeam;
    const std::string year = seasons.FieldByName("Year").AsString();
    int value = 0;
    // The whole text must parse: an empty year, "1999a", a number too large for int, or 999 all
    // give kYearTooEarly.
    const auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), value);
    if (error != std::errc() || end != year.data() + year.size() || value < kLowestSeasonYear) {
        return SeasonRefusal::kYearTooEarly;
    }
    return SeasonRefusal::kNone;
}

void SaveSeason(RecordBook& book) {
    EngineTable& seasons = book.SeasonsTable();
    // The entered values are kept before posting so that a rolled-back save can put the row back
    // into its insert or edit state holding them.
    const EnteredRow entered = Entered(seasons);
    InOneTransaction(book, [&] { PostSeasonWithCounters(book); },
                     [&] { EnterAgain(seasons, entered); });
    book.NotifySeasonsChanged();
}

void DeleteSeason(RecordBook& book) {
    EngineTable& seasons = book.SeasonsTable();
    // The bookmark lets a failed delete put SeasonsTable back on this season.
    const std::string season = seasons.Bookmark();
    // The team is read before Delete moves the table off the row.
    const int32_t team = seasons.FieldByName("TeamID").AsInteger();
    InOneTransaction(
        book,
        [&] {
            book.ChangeTeamUsageIfFound(team, -1);
            seasons.Delete();
        },
        [&] { seasons.GotoBookmark(season); });
    book.NotifySeasonsChanged();
}

}  // namespace data
