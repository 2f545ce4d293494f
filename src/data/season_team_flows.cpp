#include "data/season_team_flows.h"

#include <string>

#include "data/record_book.h"
#include "data/entered_row.h"
#include "data/one_transaction.h"

namespace data {

namespace {

int32_t IntegerOrZero(const engine::Value& value) { return value.IsNull() ? 0 : value.Integer(); }

void ChangeTeamUsageIfFound(RecordBook& book, int32_t team_id, int delta) {
    if (book.FindTeam(team_id)) book.ChangeTeamUsage(delta);
}

void PostSeasonWithCounters(RecordBook& book) {
    EngineTable& seasons = book.SeasonsTable();
    const bool stored_season = seasons.State() == DataSetState::kEdit;
    const Field& team = seasons.FieldByName("TeamID");
    const Field& length = seasons.FieldByName("GameLength");
    seasons.Post();
    const int32_t new_team = team.AsInteger();
    if (!stored_season) {
        ChangeTeamUsageIfFound(book, new_team, +1);
        return;
    }
    const int32_t old_team = IntegerOrZero(team.OldValue());
    if (new_team != old_team) {
        ChangeTeamUsageIfFound(book, new_team, +1);
        ChangeTeamUsageIfFound(book, old_team, -1);
    }
    if (length.AsInteger() != IntegerOrZero(length.OldValue())) book.ApplyGameLength();
}

}  // namespace

DeleteRefusal DeleteRefusalOf(RecordBook& book, EngineTable& table) {
    if (table.FieldByName("UsedNum").AsInteger() > 0) return DeleteRefusal::kInUse;
    if (book.Database().InTransaction()) return DeleteRefusal::kTransactionActive;
    return DeleteRefusal::kNone;
}

void SaveSeason(RecordBook& book) {
    EngineTable& seasons = book.SeasonsTable();
    const EnteredRow entered = Entered(seasons);
    InOneTransaction(book, [&] { PostSeasonWithCounters(book); },
                     [&] { EnterAgain(seasons, entered); });
}

void DeleteSeason(RecordBook& book) {
    EngineTable& seasons = book.SeasonsTable();
    const std::string season = seasons.Bookmark();
    const int32_t team = seasons.FieldByName("TeamID").AsInteger();
    InOneTransaction(
        book,
        [&] {
            ChangeTeamUsageIfFound(book, team, -1);
            seasons.Delete();
        },
        [&] { seasons.GotoBookmark(season); });
}

}  // namespace data
