#include "data/season_team_flows.h"

#include <string>
#include <utility>
#include <vector>

#include "data/data_module.h"
#include "data/one_transaction.h"

namespace data {

namespace {

int32_t IntegerOrZero(const engine::Value& value) { return value.IsNull() ? 0 : value.Integer(); }

void ChangeTeamUsageIfFound(TDataModule1& module, int32_t team_id, int delta) {
    if (module.FindTeam(team_id)) module.ChangeTeamUsage(delta);
}

// A row in insert or edit as the user entered it, to be entered again after a failed save.
struct EnteredRow {
    DataSetState state = DataSetState::kInsert;
    // The stored row being changed; for an insert, the row that was current.
    std::string bookmark;
    std::vector<std::pair<TField*, engine::Value>> values;  // every stored field
};

EnteredRow Entered(TEngineTable& table) {
    EnteredRow entered{table.State(), table.Bookmark(), {}};
    for (const auto& field : table.Fields()) {
        if (field->Kind() == FieldKind::kStored) entered.values.emplace_back(field.get(), field->Value());
    }
    return entered;
}

// Puts the row back into insert or edit, holding the entered values; a changed row's old
// values are then those stored, as when its edit began.
void EnterAgain(TEngineTable& table, const EnteredRow& entered) {
    const bool found = table.GotoBookmark(entered.bookmark);
    if (entered.state == DataSetState::kEdit) {
        if (!found) return;  // never edit another row than the one that was changed
        table.Edit();
    } else {
        table.Insert();
    }
    for (const auto& [field, value] : entered.values) field->SetValue(value);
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
