#include "data/season_team_flows.h"

#include <string>

#include "data/data_module.h"
#include "data/entered_row.h"
#include "data/one_transaction.h"

namespace data {

namespace {

int32_t IntegerOrZero(const engine::Value& value) { return value.IsNull() ? 0 : value.Integer(); }

void ChangeTeamUsageIfFound(TDataModule1& module, int32_t team_id, int delta) {
    if (module.FindTeam(team_id)) module.ChangeTeamUsage(delta);
}

void PostSeasonWithCounters(TDataModule1& module) {
    TEngineTable& seasons = module.SeasonsTable();
    const bool stored_season = seasons.State() == DataSetState::kEdit;
    const TField& team = seasons.FieldByName("TeamID");
    const TField& length = seasons.FieldByName("GameLength");
    seasons.Post();
    const int32_t new_team = team.AsInteger();
    if (!stored_season) {
        ChangeTeamUsageIfFound(module, new_team, +1);
        return;
    }
    const int32_t old_team = IntegerOrZero(team.OldValue());
    if (new_team != old_team) {
        ChangeTeamUsageIfFound(module, new_team, +1);
        ChangeTeamUsageIfFound(module, old_team, -1);
    }
    if (length.AsInteger() != IntegerOrZero(length.OldValue())) module.ApplyGameLength();
}

}  // namespace

DeleteRefusal DeleteRefusalOf(TDataModule1& module, TEngineTable& table) {
    if (table.FieldByName("UsedNum").AsInteger() > 0) return DeleteRefusal::kInUse;
    if (module.Database().InTransaction()) return DeleteRefusal::kTransactionActive;
    return DeleteRefusal::kNone;
}

void SaveSeason(TDataModule1& module) {
    TEngineTable& seasons = module.SeasonsTable();
    const EnteredRow entered = Entered(seasons);
    InOneTransaction(module, [&] { PostSeasonWithCounters(module); },
                     [&] { EnterAgain(seasons, entered); });
}

void DeleteSeason(TDataModule1& module) {
    TEngineTable& seasons = module.SeasonsTable();
    const std::string season = seasons.Bookmark();
    const int32_t team = seasons.FieldByName("TeamID").AsInteger();
    InOneTransaction(
        module,
        [&] {
            ChangeTeamUsageIfFound(module, team, -1);
            seasons.Delete();
        },
        [&] { seasons.GotoBookmark(season); });
}

}  // namespace data
