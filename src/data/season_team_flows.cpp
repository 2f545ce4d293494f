#include "data/season_team_flows.h"

#include "data/data_module.h"

namespace data {

namespace {

int32_t IntegerOrZero(const engine::Value& value) { return value.IsNull() ? 0 : value.Integer(); }

void ChangeTeamUsageIfFound(TDataModule1& module, int32_t team_id, int delta) {
    if (module.FindTeam(team_id)) module.ChangeTeamUsage(delta);
}

}  // namespace

DeleteRefusal DeleteRefusalOf(TDataModule1& module, TEngineTable& table) {
    if (table.FieldByName("UsedNum").AsInteger() > 0) return DeleteRefusal::kInUse;
    if (module.Database().InTransaction()) return DeleteRefusal::kTransactionActive;
    return DeleteRefusal::kNone;
}

void SaveSeason(TDataModule1& module) {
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

void DeleteSeason(TDataModule1& module) {
    const int32_t team = module.SeasonsTable().FieldByName("TeamID").AsInteger();
    module.SeasonsTable().Delete();
    ChangeTeamUsageIfFound(module, team, -1);
}

}  // namespace data
