// Opening data again, and the repair of every table.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/row_walk.h"
#include "book_fixture.h"

namespace data::testing {
namespace {

using engine::Value;

// Start runs again over the data already written. The user list, the season's game length of 7 and
// the team's usage count of 1 must come back as they were.
TEST_F(RecordBookTest, ASecondStartOpensTheTablesUnchanged) {
    const int32_t team = AddTeam("Cubs");
    AddUser("Alice");
    AddSeason("2024", team, 7);
    Start();
    EXPECT_EQ(user_items, (std::vector<std::string>{"Alice"}));
    EXPECT_EQ(Int(Seasons(), "GameLength"), 7);
    EXPECT_EQ(TeamUsage(team), 1);
    EXPECT_EQ(records->Database().Engine().ReadUserVersion("Seasons"), (engine::UserVersion{3, 1}));
    EXPECT_EQ(records->Database().Engine().ReadUserVersion("Teams"), (engine::UserVersion{3, 0}));
}

// Two users, each with a journal entry, two seasons and a game in the later one.
class RepairOfTwoUsers : public RecordBookTest, public ::testing::WithParamInterface<const char*> {
protected:
    // For each user, adds a journal entry, a 2023 and a 2024 season, and then a game that falls in
    // the 2024 season because it was added last. last_seasons keeps each user's 2024 season
    // number.
    RepairOfTwoUsers() {
        const int32_t cubs = AddTeam("Cubs");
        const int32_t sox = AddTeam("Sox");
        for (const char* name : {"Alice", "Bob"}) {
            const int32_t user = AddUser(name);
            Journal().Insert();
            Journal().FieldByName("UserNum").SetValue(user);
            Journal().FieldByName("Date").SetValue(engine::Date{739000});
            Journal().Post();
            AddSeason("2023", cubs);
            last_seasons[name] = AddSeason("2024", cubs);
            AddGame({.opponent = sox, .at_bats = 1});
        }
    }
    std::map<std::string, int32_t> last_seasons;
};

// Runs once with each user current before the repair. Afterwards the tables show only that user's
// rows, and seasons and games sit on the later season.
TEST_P(RepairOfTwoUsers, ReturnsToTheUserWhoWasCurrent) {
    const std::string name = GetParam();
    ASSERT_TRUE(Users().Locate("User", Value(name)));
    const int32_t user = Int(Users(), "UserNum");
    // Clears the busy calls so only the repair's own are checked: busy at the start, not busy at
    // the end.
    busy_calls.clear();

    EXPECT_TRUE(records->RepairTables());
    EXPECT_EQ(busy_calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(records->TablesIdle());
    EXPECT_EQ(Text(Users(), "User"), name);
    const std::pair<EngineTable*, const char*> owned[] = {
        {&Journal(), "UserNum"}, {&Seasons(), "UserNum"}, {&Career(), "PlayerID"},
        {&Games(), "PlayerID"},  {&Stats(), "PlayerID"}};
    for (const auto& [table, owner] : owned) {
        SCOPED_TRACE(table->Name());
        EXPECT_FALSE(table->IsEmpty());
        // Every row visible in each table must belong to the current user, not only the current
        // row.
        ForEachRow(*table, [&] { EXPECT_EQ(Int(*table, owner), user); });
    }
    // Two seasons, the current user's 2023 and 2024, even though four exist in all.
    EXPECT_EQ(Seasons().RecordCount(), 2);
    EXPECT_EQ(Int(Seasons(), "SeasonNum"), last_seasons[name]);
    EXPECT_EQ(Int(Games(), "SeasonNum"), last_seasons[name]);
    EXPECT_EQ(records->CurrentSeasonMark(), records->LastSeasonMark());
}

INSTANTIATE_TEST_SUITE_P(FirstOrSecond, RepairOfTwoUsers, ::testing::Values("Alice", "Bob"));

// Repairs the tables it is asked to until it reaches `failing`, which fails.
class FailingRepair : public TableMaintenance {
public:
    // Records each table it is asked to repair before throwing, so the failing table is the last
    // name in repaired. Every upgrade path throws logic_error, so a Start that tried to upgrade
    // would fail the test.
    explicit FailingRepair(std::string failing) : failing_(std::move(failing)) {}

    void Upgrade(const std::string&) override { Unexpected(); }
    engine::TableDefinition ReadDefinition(const std::string&) override { Unexpected(); }
    void Alter(const std::string&, const engine::TableDefinition&, const engine::TableSettings&,
               std::optional<int32_t>, const engine::RowFill&) override {
        Unexpected();
    }
    bool Repair(const std::string& table, const std::vector<engine::IndexDef>&) override {
        repaired.push_back(table);
        if (table == failing_) throw std::runtime_error("disk full");
        return true;
    }

    std::vector<std::string> repaired;

private:
    [[noreturn]] static void Unexpected() { throw std::logic_error("no upgrade expected"); }
    std::string failing_;
};

// Repair works through the tables in the listed order and stops at Games. The tables are reopened
// anyway, Bob stays current, and busy is set and then cleared.
TEST_F(RecordBookTest, AFailedRepairReopensTheTablesAndPassesTheFailureOn) {
    AddUser("Alice");
    AddUser("Bob");
    FailingRepair maintenance("Games");
    Start(&maintenance);
    ASSERT_TRUE(Users().Locate("User", Value("Bob")));
    busy_calls.clear();

    EXPECT_THROW(records->RepairTables(), std::runtime_error);
    EXPECT_EQ(maintenance.repaired,
              (std::vector<std::string>{"Users", "Journal", "Photos", "Teams", "CareerStats",
                                        "Stats", "Games"}));
    EXPECT_TRUE(records->TablesIdle());
    EXPECT_EQ(Text(Users(), "User"), "Bob");
    EXPECT_EQ(busy_calls, (std::vector<bool>{true, false}));
    // The maintenance object is a local that dies at the end of the test, before the fixture's
    // records member. Resetting records first keeps it from outliving what it was lent.
    records.reset();  // before the maintenance it was lent
}

// Idle needs every table open and browsing. A pending insert, or one closed table, is enough to
// make it false.
TEST_F(RecordBookTest, TablesAreIdleOnlyWithoutPendingRows) {
    EXPECT_TRUE(records->TablesIdle());
    Teams().Insert();
    EXPECT_FALSE(records->TablesIdle());
    Teams().Cancel();
    records->JournalTable().Close();
    EXPECT_FALSE(records->TablesIdle());
}

}  // namespace
}  // namespace data::testing
