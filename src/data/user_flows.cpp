#include "data/user_flows.h"

#include "data/data_module.h"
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

// Deletes the user's rows of the table; a row that cannot be deleted stays.
void DeleteOwnedRows(TEngineTable& table, int32_t user) {
    WalkRows(table, [&] {
        if (Integer(table, "UserNum") != user) return false;
        try {
            table.Delete();
            return true;
        } catch (const engine::EEngineError&) {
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
        LowerTeamUsage(module, team);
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
    const int32_t user = Integer(module.UserTable(), "UserNum");
    module.JournalTable().First();
    module.PhotoTable().First();
    module.SeasonsTable().First();
    module.Database().StartTransaction();
    try {
        DeleteOwnedRows(module.JournalTable(), user);
        DeleteOwnedRows(module.PhotoTable(), user);
        while (!module.SeasonsTable().IsEmpty()) DeleteSeasonWithGames(module);
        if (!module.CareerStatsTable().IsEmpty()) module.CareerStatsTable().Delete();
        module.UserTable().Delete();
        module.Database().Commit();
        return true;
    } catch (const std::exception&) {
        module.RollbackAndResync();
        return false;
    }
}

}  // namespace data
