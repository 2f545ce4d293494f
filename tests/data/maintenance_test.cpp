// Opening data again, and what the repair does while the engine offers no repair.

#include <gtest/gtest.h>

#include <stdexcept>

#include "module_fixture.h"

namespace data::testing {
namespace {

TEST_F(ModuleTest, ASecondStartOpensTheTablesUnchanged) {
    const int32_t team = AddTeam("Cubs");
    AddUser("Alice");
    AddSeason("2024", team, 7);
    Start();
    EXPECT_EQ(user_items, (std::vector<std::string>{"Alice"}));
    EXPECT_EQ(Int(Seasons(), "GameLength"), 7);
    EXPECT_EQ(TeamUsage(team), 1);
    EXPECT_EQ(module->Database().Engine().ReadUserVersion("Seasons"), (engine::UserVersion{3, 1}));
    EXPECT_EQ(module->Database().Engine().ReadUserVersion("Teams"), (engine::UserVersion{3, 0}));
}

TEST_F(ModuleTest, RepairWithoutTheEnginesRepairClosesNothing) {
    EXPECT_THROW(module->RepairTables(), std::logic_error);
    EXPECT_TRUE(module->TablesIdle());
}

TEST_F(ModuleTest, TablesAreIdleOnlyWithoutPendingRows) {
    EXPECT_TRUE(module->TablesIdle());
    Teams().Insert();
    EXPECT_FALSE(module->TablesIdle());
    Teams().Cancel();
    module->JournalTable().Close();
    EXPECT_FALSE(module->TablesIdle());
}

}  // namespace
}  // namespace data::testing
