#include "data/user_flows.h"

#include <string>

#include "data/data_module.h"
#include "data/one_transaction.h"
#include "data/row_walk.h"
#include "engine/engine_error.h"

namespace data {

using engine::Value;

namespace {

int32_t Integer(TEngineTable& table, const char* field) {
    return table.FieldByName(field).AsInteger();
}

void LowerTeamUsage(TDataModule1& module, int32_t team_id) {
    if (module.FindTeam(team_id)) module.ChangeTeamUsage(-1);
}

// Deletes the user's rows of the table; a row that cannot be deleted stays. Only a row the
// engine refused before writing anything can stay: a write that failed has rolled the whole
// transaction back, and going on would store the rest of the deletion change by change.
void DeleteOwnedRows(TDataModule1& module, TEngineTable& table, int32_t user) {
    WalkRows(table, [&] {
        if (Integer(table, "UserNum") != user) return false;
        try {
            table.Delete();
            return true;
        } catch (const engine::EEngineError&) {
            if (!module.Database().InTransaction()) throw;
            return false;
        }
    });
}

// The current season with its games, their plotted balls and the season's totals row.
void DeleteSeasonWithGames(TDataModule1& module) {
    TEngineTable& seasons = module.SeasonsTable();
    TEngineTable& games = module.GamesTable();
    TEngineTable& spray = module.SprayChartsTable();
    const int32_t season = Integer(seasons, "SeasonNum");
    const int32_t team = Integer(seasons, "TeamID");
    while (!games.IsEmpty()) {
        // The game's own copy of the season's team, which its save counted.
        LowerTeamUsage(module, Integer(games, "TeamID"));
        LowerTeamUsage(module, Integer(games, "OpponentID"));
        const std::vector<Value> game = {Value(season), Value(Integer(games, "GameID"))};
        spray.SetRange(game, game);
        DeleteAllRows(spray);
        games.Delete();
    }
    if (!module.StatsTable().IsEmpty()) module.StatsTable().Delete();
    LowerTeamUsage(module, team);
    seasons.Delete();
}

}  // namespace

bool DeleteUserData(TDataModule1& module) {
    TEngineTable& users = module.UserTable();
    const int32_t user = Integer(users, "UserNum");
    const std::string user_row = users.Bookmark();
    module.JournalTable().First();
    module.PhotoTable().First();
    module.SeasonsTable().First();
    try {
        InOneTransaction(
            module,
            [&] {
                DeleteOwnedRows(module, module.JournalTable(), user);
                DeleteOwnedRows(module, module.PhotoTable(), user);
                while (!module.SeasonsTable().IsEmpty()) DeleteSeasonWithGames(module);
                if (!module.CareerStatsTable().IsEmpty()) module.CareerStatsTable().Delete();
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
