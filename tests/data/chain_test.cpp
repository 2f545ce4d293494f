// The record book after start-up and the chain of current user, season and game.

#include <gtest/gtest.h>

#include <filesystem>

#include "book_fixture.h"
#include "data/plotted_balls.h"
#include "engine/engine_error.h"

namespace data::testing {
namespace {

using engine::Value;

// The fixture's constructor has already started the book on an empty scratch folder, so this test
// checks what a first start leaves behind: the Data folder exists, and every table reports user
// version 3 together with the minor shown beside its name.
TEST_F(RecordBookTest, FirstStartCreatesEveryTableEmptyWithItsVersion) {
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Data")));
    // Users, Journal, Photos and Teams carry minor 0, and the rest carry 1; the table name
    // streamed after each check shows which one failed.
    const std::pair<const char*, uint16_t> versions[] = {
        {"Users", 0},   {"Journal", 0}, {"Photos", 0},      {"Teams", 0},       {"Seasons", 1},
        {"Games", 1},   {"Stats", 1},   {"CareerStats", 1}, {"SprayCharts", 1},
    };
    for (const auto& [table, minor] : versions) {
        EXPECT_EQ(records->Database().Engine().ReadUserVersion(table), (engine::UserVersion{3, minor}))
            << table;
    }
    // The loop walks Tables() rather than the list above, so any table the book holds must be open
    // and empty after a first start.
    for (VersionedTable* table : records->Tables()) {
        EXPECT_TRUE(table->Active()) << table->Name();
        EXPECT_TRUE(table->IsEmpty()) << table->Name();
    }
    EXPECT_TRUE(records->TablesIdle());
    EXPECT_TRUE(records->SprayByGame());
    // No users are stored yet, so the add_user_item hook that Start records must not have run.
    EXPECT_TRUE(user_items.empty());
}

// Field objects are found by component name, which is the table component plus the field name;
// PhotoTableAutoInc must be absent, so not every field gets such an object.
TEST_F(RecordBookTest, FieldObjectsAreNamedAfterTheirComponent) {
    ASSERT_NE(records->FindField("GamesTablePRuns"), nullptr);
    EXPECT_EQ(&records->FindField("GamesTablePRuns")->DataSet(), &Games());
    EXPECT_NE(records->FindField("SeasonsTableTeamName"), nullptr);
    EXPECT_NE(records->FindField("GamesTableSelected"), nullptr);
    EXPECT_EQ(records->FindField("PhotoTableAutoInc"), nullptr);
    EXPECT_FALSE(Users().FieldByName("Password").Visible());
}

// Two teams differing only in case both post, but posting a user "ALICE" after "Alice" must fail
// with kDuplicateKey.
TEST_F(RecordBookTest, NamesOfUsersIgnoreCaseAndNamesOfTeamsDoNot) {
    AddUser("Alice");
    AddTeam("Cubs");
    AddTeam("cubs");
    EXPECT_EQ(Teams().RecordCount(), 2);
    Users().Insert();
    Users().FieldByName("User").SetValue("ALICE");
    // If Post returns, FAIL marks the test failed; only EEngineError is caught, so any other
    // exception also fails it.
    try {
        Users().Post();
        FAIL() << "a second user differing only in case was stored";
    } catch (const engine::EEngineError& error) {
        EXPECT_EQ(error.Code(), engine::kDuplicateKey);
    }
    // Cancel drops the rejected insert, so the count below sees Alice alone.
    Users().Cancel();
    EXPECT_EQ(Users().RecordCount(), 1);
}

// Both users own seasons, and the closing Start reopens the book so the tests see start-up state
// rather than where the adding steps left the cursors.
class TwoUsers : public RecordBookTest {
protected:
    TwoUsers() {
        const int32_t cubs = AddTeam("Cubs");
        sox = AddTeam("Sox");
        bob = AddUser("bob");
        // bob gets one Cubs season, and Alice gets 2022 and 2024 on Sox, giving the season marks
        // two rows to span.
        bob_season = AddSeason("2023", cubs);
        alice = AddUser("Alice");
        AddSeason("2022", sox);
        alice_last_season = AddSeason("2024", sox);
        Start();
    }
    int32_t sox = 0;
    int32_t bob = 0;
    int32_t bob_season = 0;
    int32_t alice = 0;
    int32_t alice_last_season = 0;
};

TEST_F(TwoUsers, StartUpListsTheUsersAndRangesEverythingToTheFirst) {
    // bob was added first, yet the list reads Alice then bob, and the cursor starts on Alice.
    EXPECT_EQ(user_items, (std::vector<std::string>{"Alice", "bob"}));
    EXPECT_EQ(Int(Users(), "UserNum"), alice);
    EXPECT_EQ(Seasons().RecordCount(), 2);
    EXPECT_EQ(Text(Seasons(), "Year"), "2022");  // the user's first season
    EXPECT_EQ(Text(Seasons(), "TeamName"), "Sox");
    EXPECT_TRUE(Games().IsEmpty());
    EXPECT_TRUE(Stats().IsEmpty());
}

TEST_F(TwoUsers, SwitchingUsersRerangesTheChainAndTellsItsObservers) {
    // The count is taken after the constructor's own notices, so only the Next move is measured.
    const int reopened = user_changes;
    Users().Next();
    EXPECT_EQ(Int(Users(), "UserNum"), bob);
    EXPECT_EQ(user_changes, reopened + 1);
    EXPECT_EQ(Seasons().RecordCount(), 1);
    EXPECT_EQ(Int(Seasons(), "SeasonNum"), bob_season);
    EXPECT_EQ(Text(Seasons(), "TeamName"), "Cubs");
}

TEST_F(TwoUsers, SeasonMarksOfferPreviousAndNext) {
    // After marking, the cursor is expected on Alice's last season (2024), where only a prior
    // season is offered; First reverses both flags.
    records->MarkSeasonRange();
    EXPECT_EQ(Int(Seasons(), "SeasonNum"), alice_last_season);
    EXPECT_TRUE(records->PriorSeasonOffered());
    EXPECT_FALSE(records->NextSeasonOffered());
    Seasons().First();
    EXPECT_FALSE(records->PriorSeasonOffered());
    EXPECT_TRUE(records->NextSeasonOffered());
    EXPECT_LT(records->FirstSeasonMark(), records->LastSeasonMark());
}

TEST_F(TwoUsers, SavingASeasonRenewsTheMarksAndTellsTheObservers) {
    const int32_t team = AddTeam("Mets");
    int heard = 0;
    // The Subscription lives to the end of the test, so the single season saved afterwards must
    // bring exactly one notice.
    const Subscription seasons_changed = records->OnSeasonsChanged([&] { ++heard; });
    AddSeason("2025", team);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Text(Seasons(), "Year"), "2025");
    EXPECT_EQ(records->CurrentSeasonMark(), records->LastSeasonMark());
    EXPECT_FALSE(records->NextSeasonOffered());
}

TEST_F(TwoUsers, LookupsDoNotMoveTheTeamsCursor) {
    AddGame({.opponent = sox, .at_bats = 1});
    // Teams().First() runs after FindTeam, and the lookup fields on Games and Seasons must still
    // read Sox without moving Teams off that first row.
    ASSERT_TRUE(records->FindTeam(sox));
    Teams().First();
    const std::string first_team = Text(Teams(), "Name");
    EXPECT_EQ(Text(Games(), "OpponentName"), "Sox");
    EXPECT_EQ(Text(Seasons(), "TeamName"), "Sox");
    EXPECT_EQ(Text(Teams(), "Name"), first_team);
}

// Carl is the only user and has no seasons, so restarting ranges the whole chain to nothing.
TEST_F(RecordBookTest, UserWithoutSeasonsSeesNothingBelowIt) {
    AddTeam("Cubs");
    AddUser("Carl");
    Start();
    EXPECT_TRUE(Seasons().IsEmpty());
    EXPECT_TRUE(Games().IsEmpty());
    EXPECT_TRUE(Stats().IsEmpty());
    // Both marks are empty, so neither a prior nor a next season is offered.
    EXPECT_EQ(records->FirstSeasonMark(), "");
    EXPECT_EQ(records->LastSeasonMark(), "");
    EXPECT_FALSE(records->PriorSeasonOffered());
    EXPECT_FALSE(records->NextSeasonOffered());
    // Edit on the empty career table switches to insert, and with no season there is no player to
    // fill in, leaving PlayerID at 0.
    Career().Edit();  // a career row made without a season belongs to nobody
    EXPECT_EQ(Career().State(), DataSetState::kInsert);
    EXPECT_EQ(Int(Career(), "PlayerID"), 0);
    Career().Cancel();
}

TEST_F(TwoUsers, SprayRowsFollowTheSeason) {
    AddGame({.opponent = sox, .day = 1, .at_bats = 3, .singles = 1});
    const int32_t first_game = Int(Games(), "GameID");
    AddGame({.opponent = sox, .day = 2, .at_bats = 3, .singles = 1});
    // The first pass posts a spray row for the first game, and the second pass posts one for the
    // last game; both rows fall in the same season.
    for (bool first : {true, false}) {
        if (first) Games().First(); else Games().Last();
        Spray().Insert();
        Spray().FieldByName("SeasonNum").SetValue(Int(Seasons(), "SeasonNum"));
        Spray().FieldByName("GameID").SetValue(Int(Games(), "GameID"));
        Spray().FieldByName("Event").SetValue(int32_t{1});
        Spray().Post();
    }
    RangeSprayChartsToGame(*records);  // as the spray chart's Game view does
    EXPECT_EQ(Int(Spray(), "GameID"), Int(Games(), "GameID"));
    // Moving away and back fires the season handler, which widens Spray to both rows of the
    // season.
    Seasons().Next();
    Seasons().Prior();  // the season handler ranges to the whole season, in either view
    EXPECT_EQ(Spray().RecordCount(), 2);
    Games().First();
    EXPECT_EQ(Int(Games(), "GameID"), first_game);
    EXPECT_EQ(Spray().RecordCount(), 2) << "a game move leaves the rows to the spray chart";
}

// A handler hears notices only while its Subscription object is alive; leaving the inner block
// detaches both handlers.
TEST_F(RecordBookTest, DataSourceNoticesReachObserversUntilTheyDetach) {
    AddUser("Alice");
    int row_notices = 0;
    int states = 0;
    std::vector<std::string> fields;
    {
        Subscription on_data = records->UserDataSource().OnDataChange([&](const Field* field) {
            if (field) fields.push_back(field->Name()); else ++row_notices;
        });
        Subscription on_state = records->UserDataSource().OnStateChange([&] { ++states; });
        Users().Edit();
        Users().FieldByName("Password").SetValue("X");
        Users().Post();
        // A field notice carries the field object named by component (UserTablePassword), and the
        // post then sends one notice with a null field.
        EXPECT_EQ(fields, (std::vector<std::string>{"UserTablePassword"}));
        EXPECT_EQ(row_notices, 1);  // the post
        EXPECT_EQ(states, 2);   // into edit, back to browse

        // While controls are disabled, moves send nothing; EnableControls then sends a single row
        // notice for all of them.
        Users().DisableControls();
        Users().First();
        Users().Last();
        EXPECT_EQ(row_notices, 1);
        Users().EnableControls();
        EXPECT_EQ(row_notices, 2);
    }
    Users().First();
    EXPECT_EQ(row_notices, 2);
}

// These are checked on empty tables: Slugging is formatted to three decimals, Innings shows as a
// whole number, and the boolean Won shows as "No".
TEST_F(RecordBookTest, DisplayHandlersAreAttachedToTheirFields) {
    EXPECT_EQ(Stats().FieldByName("Slugging").Text(), "0.000");
    EXPECT_EQ(Career().FieldByName("Innings").Text(), "0");
    EXPECT_EQ(Games().FieldByName("Won").Text(), "No");
}

}  // namespace
}  // namespace data::testing
