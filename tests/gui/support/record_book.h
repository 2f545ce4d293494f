// A window host and a data module on temporary folders, with one user open in the data
// module, for the tests of windows that work on the shared tables; and the few table steps
// those tests set their data up with. The host opens the real teams window.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "data/data_module.h"
#include "data/season_team_flows.h"
#include "games/teams_form.h"
#include "support/gui_harness.h"
#include "support/test_host.h"

class RecordBook {
  public:
    RecordBook() {
        module_ = std::make_unique<data::TDataModule1>(folder_.path().toStdString());
        host_.SetOpener(Opener::Teams, [this] { TTeamsForm::Execute(*module_, host_); });
        data::TEngineTable& users = module_->UserTable();
        users.Insert();
        users.FieldByName("User").SetValue("Casey");
        users.Post();
    }

    TestHost& host() { return host_; }
    data::TDataModule1& module() { return *module_; }
    data::TEngineTable& teams() { return module_->TeamsTable(); }
    data::TEngineTable& seasons() { return module_->SeasonsTable(); }
    int32_t userNum() { return module_->UserTable().FieldByName("UserNum").AsInteger(); }

    int32_t addTeam(const std::string& name, int32_t used = 0) {
        teams().Insert();
        teams().FieldByName("Name").SetValue(name);
        teams().FieldByName("UsedNum").SetValue(used);
        teams().Post();
        return teams().FieldByName("TeamID").AsInteger();
    }
    // The team's usage count, read by TeamID.
    int32_t teamUsage(int32_t team) {
        return module_->FindTeam(team) ? teams().FieldByName("UsedNum").AsInteger() : -1;
    }

    // A season of the user, saved the way the seasons window saves it; `games` is its
    // usage count.
    int32_t addSeason(const std::string& year, int32_t team, int32_t games = 0) {
        seasons().Insert();
        seasons().FieldByName("GameLength").SetValue(9);
        seasons().FieldByName("Year").SetValue(year);
        seasons().FieldByName("UsedNum").SetValue(games);
        seasons().FieldByName("UserNum").SetValue(userNum());
        seasons().FieldByName("TeamID").SetValue(team);
        data::SaveSeason(*module_);
        return seasons().FieldByName("SeasonNum").AsInteger();
    }

  private:
    QTemporaryDir folder_;
    TestHost host_;
    std::unique_ptr<data::TDataModule1> module_;
};
