#include "data/user_flows.h"

#include <string>

#include "data/record_book.h"
#include "data/one_transaction.h"
#include "data/row_walk.h"
#include "engine/engine_error.h"

namespace data {

using engine::Value;

namespace {

int32_t Integer(EngineTable& table, const char* field) {
    return table.FieldByName(field).AsInteger();
}

void LowerTeamUsage(RecordBook& book, int32_t team_id) {
    if (book.FindTeam(team_id)) book.ChangeTeamUsage(-1);
}

// Deletes the user's rows of the table; a row that cannot be deleted stays. Only a row the
// engine refused before writing anything can stay: a write that failed has rolled the whole
// transaction back, and going on would store the rest of the deletion change by change.
void DeleteOwnedRows(RecordBook& book, EngineTable& table, int32_t user) {
    WalkRows(table, [&] {
        if (Integer(table, "UserNum") != user) return false;
        try {
            table.Delete();
            return true;
        } catch (const engine::EEngineError&) {
            if (!book.Database().InTransaction()) throw;
            return false;
        }
    });
}

// The current season with its games, their plotted balls and the season's totals row.
void DeleteSeasonWithGames(RecordBook& book) {
    EngineTable& seasons = book.SeasonsTable();
    EngineTable& games = book.GamesTable();
    EngineTable& spray = book.SprayChartsTable();
    const int32_t season = Integer(seasons, "SeasonNum");
    const int32_t team = Integer(seasons, "TeamID");
    while (!games.IsEmpty()) {
        // The game's own copy of the season's team, which its save counted.
        LowerTeamUsage(book, Integer(games, "TeamID"));
        LowerTeamUsage(book, Integer(games, "OpponentID"));
        const std::vector<Value> game = {Value(season), Value(Integer(games, "GameID"))};
        spray.SetRange(game, game);
        DeleteAllRows(spray);
        games.Delete();
    }
    if (!book.StatsTable().IsEmpty()) book.StatsTable().Delete();
    LowerTeamUsage(book, team);
    seasons.Delete();
}

}  // namespace

bool DeleteUserData(RecordBook& book) {
    EngineTable& users = book.UserTable();
    const int32_t user = Integer(users, "UserNum");
    const std::string user_row = users.Bookmark();
    book.JournalTable().First();
    book.PhotoTable().First();
    book.SeasonsTable().First();
    try {
        InOneTransaction(
            book,
            [&] {
                DeleteOwnedRows(book, book.JournalTable(), user);
                DeleteOwnedRows(book, book.PhotoTable(), user);
                // Ranged to the user, as the seasons are.
                DeleteAllRows(book.WorkloadTable());
                DeleteAllRows(book.ProfilesTable());
                while (!book.SeasonsTable().IsEmpty()) DeleteSeasonWithGames(book);
                if (!book.CareerStatsTable().IsEmpty()) book.CareerStatsTable().Delete();
                users.Delete();
            },
            // The user stays the current one, the tables below ranged to that user again.
            [&] {
                if (users.Bookmark() != user_row) users.GotoBookmark(user_row);
            });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace data
