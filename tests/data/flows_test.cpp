// Saving, changing, cancelling and deleting games, seasons and users: the rows, the usage
// counters and the totals they leave behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/row_walk.h"
#include "data/user_flows.h"
#include "engine/engine_error.h"
#include "book_fixture.h"

namespace data::testing {
namespace {

using engine::Value;

// Three teams and one user whose 2024 season is stored for the own team, so that team starts with
// a usage of 1 and the season with 0.
class OneSeason : public RecordBookTest {
protected:
    // The teams come first because the season saved last refers to the own team.
    OneSeason() {
        own = AddTeam("Cubs");
        rival = AddTeam("Sox");
        other = AddTeam("Mets");
        user = AddUser("Alice");
        season = AddSeason("2024", own);
    }
    // Reads the current Seasons row, so it is right only while the cursor stays on the fixture's
    // season.
    int32_t SeasonUsage() { return Int(Seasons(), "UsedNum"); }
    // Plots a ball on the current game.
    void PlotBall(int32_t event, int32_t x) {
        Spray().Insert();
        Spray().FieldByName("Event").SetValue(event);
        Spray().FieldByName("X").SetValue(x);
        Spray().Post();
    }
    // The same key is both ends of the range, so Spray shows exactly the balls of the current
    // game's season and GameID; the range stays set after this returns.
    void RangeSprayToTheGame() {
        const std::vector<Value> game = {Value(season), Games().FieldByName("GameID").Value()};
        Spray().SetRange(game, game);
    }
    // The X of the current game's balls, in the order of the spray charts' index.
    std::vector<int32_t> BallsOfTheGame() {
        // The range is set again on each call because the current game may have changed since the
        // last one.
        RangeSprayToTheGame();
        std::vector<int32_t> xs;
        ForEachRow(Spray(), [&] { xs.push_back(Int(Spray(), "X")); });
        return xs;
    }

    int32_t own = 0;
    int32_t rival = 0;
    int32_t other = 0;
    int32_t user = 0;
    int32_t season = 0;
};

TEST_F(OneSeason, CountersFollowSavedChangedAndDeletedGames) {
    // The steps run in order on the same rows, so each line of expected counts follows from the
    // one before it.
    struct Step {
        const char* what;
        std::function<void()> run;
        int32_t own_usage, rival_usage, other_usage, season_usage;
    } const steps[] = {
        {"season saved", [] {}, 1, 0, 0, 0},
        {"new game", [&] { AddGame({.opponent = rival}); }, 2, 1, 0, 1},
        {"same opponent", [&] { ChangeGame({.opponent = rival, .at_bats = 2}); }, 2, 1, 0, 1},
        {"other opponent", [&] { ChangeGame({.opponent = other}); }, 2, 0, 1, 1},
        {"deleted", [&] { DeleteGame(*records); }, 1, 0, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(TeamUsage(own), step.own_usage);
        EXPECT_EQ(TeamUsage(rival), step.rival_usage);
        EXPECT_EQ(TeamUsage(other), step.other_usage);
        EXPECT_EQ(SeasonUsage(), step.season_usage);
        // Every flow closes its transaction before it returns.
        EXPECT_FALSE(records->Database().InTransaction());
    }
}

TEST_F(OneSeason, CancelledNewGameLeavesNoRowsBehind) {
    BeginGameEntry(*records, false);
    FillGame({.opponent = rival, .at_bats = 4, .singles = 1});
    EXPECT_FALSE(records->TablesIdle());
    CancelGame(*records);
    EXPECT_TRUE(records->TablesIdle());
    EXPECT_FALSE(records->Database().InTransaction());
    EXPECT_TRUE(Games().IsEmpty());
    EXPECT_TRUE(Stats().IsEmpty());
    EXPECT_TRUE(Career().IsEmpty());
    EXPECT_EQ(TeamUsage(rival), 0);
    EXPECT_EQ(SeasonUsage(), 0);
}

// Trace: 2 hits in 4 at bats give .500; 1 + 2 total bases over 4 give .750; 2 hits and 1 walk over
// 5 trips give .600; three games of 0.33 innings add up to 1.00, and 1 earned run over 1 inning
// gives an ERA of 9.
TEST_F(OneSeason, SavedGamesFoldIntoBothTotals) {
    AddGame({.opponent = rival, .at_bats = 4, .singles = 1, .doubles = 1, .walks = 1,
             .earned_runs = 1, .innings = "0.33", .won = true});
    AddGame({.opponent = rival, .day = 2, .earned_runs = 0, .innings = "0.33"});
    AddGame({.opponent = rival, .day = 3, .earned_runs = 0, .innings = "0.33"});
    for (EngineTable* totals : {&Stats(), &Career()}) {
        SCOPED_TRACE(totals->Name());
        EXPECT_EQ(Text(*totals, "BatAverage"), "0.500");
        EXPECT_EQ(Text(*totals, "Slugging"), "0.750");
        EXPECT_EQ(Text(*totals, "OnBase"), "0.600");
        EXPECT_EQ(Text(*totals, "Innings"), "1");  // three single outs make one inning
        EXPECT_EQ(totals->FieldByName("Innings").AsDecimal().ToFixed(2), "1.00");
        EXPECT_EQ(Text(*totals, "ERA"), "9");
        EXPECT_EQ(Int(*totals, "Wins"), 1);
    }
    // All three games have a length of 9, so Career's PRuns9 holds the game's single earned run.
    EXPECT_EQ(Int(Career(), "PRuns9"), 1);
    EXPECT_EQ(Int(Career(), "PlayerID"), user);
    EXPECT_EQ(Int(Stats(), "SeasonID"), season);
}

// Saving the change takes the old line out of the totals before adding the new one: the win
// becomes a loss, and ERA is 9 x 5 / 6 = 7.5.
TEST_F(OneSeason, ChangingAGameReplacesItsLine) {
    AddGame({.opponent = rival, .at_bats = 4, .singles = 2, .earned_runs = 2, .innings = "6",
             .won = true});
    ChangeGame({.opponent = rival, .at_bats = 4, .singles = 1, .earned_runs = 5, .innings = "6",
                .lost = true});
    EXPECT_EQ(Int(Stats(), "Wins"), 0);
    EXPECT_EQ(Int(Stats(), "Losses"), 1);
    EXPECT_EQ(Int(Stats(), "PRuns"), 5);
    EXPECT_EQ(Int(Career(), "PRuns"), 5);
    EXPECT_EQ(Int(Stats(), "Hits"), 1);
    EXPECT_EQ(Text(Stats(), "Innings"), "6");
    EXPECT_EQ(Text(Stats(), "ERA"), "7.5");
}

// The Stats row outlives its last game with every total at zero, and ERA reads "0" even though
// there are no innings to divide by.
TEST_F(OneSeason, DeletingTheOnlyGameKeepsAZeroedStatsRow) {
    AddGame({.opponent = rival, .at_bats = 4, .singles = 1, .earned_runs = 3, .innings = "2.67",
             .won = true});
    DeleteGame(*records);
    EXPECT_TRUE(Games().IsEmpty());
    ASSERT_FALSE(Stats().IsEmpty());
    for (EngineTable* totals : {&Stats(), &Career()}) {
        EXPECT_EQ(Int(*totals, "AtBats"), 0);
        EXPECT_EQ(Int(*totals, "PRuns"), 0);
        EXPECT_EQ(Int(*totals, "Wins"), 0);
        EXPECT_EQ(Text(*totals, "BatAverage"), "0.000");
        EXPECT_EQ(Text(*totals, "ERA"), "0");
        EXPECT_EQ(Text(*totals, "Innings"), "0");
    }
}

// Before the change: 5 + 4 innings and 3 + 2 runs give 9 x 5 / 9 = 5.
TEST_F(OneSeason, SeasonChangedFromNineToSevenInnings) {
    AddGame({.opponent = rival, .earned_runs = 3, .innings = "5"});
    AddGame({.opponent = rival, .day = 2, .earned_runs = 2, .innings = "4"});
    EXPECT_EQ(Text(Career(), "ERA"), "5");
    Seasons().Edit();
    Seasons().FieldByName("GameLength").SetValue(int32_t{7});
    busy_calls.clear();
    SaveSeason(*records);
    // The busy indicator is turned on and then off once around the rewrite of the games' length.
    EXPECT_EQ(busy_calls, (std::vector<bool>{true, false}));
    Games().First();
    EXPECT_EQ(Int(Games(), "GameLength"), 7);
    Games().Last();
    EXPECT_EQ(Int(Games(), "GameLength"), 7);
    EXPECT_EQ(Int(Stats(), "GameLength"), 7);
    EXPECT_EQ(Text(Stats(), "ERA"), "3.89");  // 7 x 5 / 9
    EXPECT_EQ(Int(Career(), "PRuns9"), 0);
    EXPECT_EQ(Int(Career(), "PRuns7"), 5);
    EXPECT_EQ(Int(Career(), "PRuns"), 5);
    EXPECT_EQ(Text(Career(), "ERA"), "3.89");
    // Three is the season plus the two games' own side.
    EXPECT_EQ(TeamUsage(own), 3);  // only the length changed
}

TEST_F(OneSeason, SeasonTeamChangeMovesTheUsage) {
    Seasons().Edit();
    Seasons().FieldByName("TeamID").SetValue(rival);
    SaveSeason(*records);
    EXPECT_EQ(TeamUsage(own), 0);
    EXPECT_EQ(TeamUsage(rival), 1);
}

// Changing only the team must skip the game-length rewrite, so no busy calls are made and the runs
// stay counted as nine-inning runs.
TEST_F(OneSeason, ChangingOnlyTheTeamLeavesTheGameLengthAlone) {
    AddGame({.opponent = rival, .earned_runs = 3, .innings = "5"});
    Seasons().Edit();
    Seasons().FieldByName("TeamID").SetValue(other);
    busy_calls.clear();
    SaveSeason(*records);
    EXPECT_TRUE(busy_calls.empty()) << "the game-length update ran";
    EXPECT_EQ(Int(Games(), "GameLength"), 9);
    EXPECT_EQ(Int(Career(), "PRuns9"), 3);
    EXPECT_EQ(TeamUsage(own), 1);  // the game's own side stays with the team it was played for
    EXPECT_EQ(TeamUsage(other), 1);
}

// A refused post inside the save's transaction: nothing stored, the row still being entered,
// and the retry after a correction counts the team once.
TEST_F(OneSeason, RefusedSeasonSaveCanBeCorrectedAndSavedOnce) {
    // A second 2024 season, first stored with the rival team; moving it to the own team then
    // collides with the fixture's 2024 season.
    Seasons().Insert();
    Seasons().FieldByName("Year").SetValue("2024");
    Seasons().FieldByName("UsedNum").SetValue(int32_t{0});
    Seasons().FieldByName("UserNum").SetValue(user);
    Seasons().FieldByName("TeamID").SetValue(rival);
    Seasons().FieldByName("GameLength").SetValue(int32_t{9});
    SaveSeason(*records);
    Seasons().Edit();
    Seasons().FieldByName("TeamID").SetValue(own);  // 2024 with the own team is taken
    // The refused post leaves the row in edit, closes the transaction and changes no counter, so
    // setting another team and saving again counts that team once and frees the rival.
    EXPECT_THROW(SaveSeason(*records), engine::EEngineError);
    EXPECT_EQ(Seasons().State(), DataSetState::kEdit);
    EXPECT_FALSE(records->Database().InTransaction());
    EXPECT_EQ(TeamUsage(own), 1);
    EXPECT_EQ(TeamUsage(rival), 1);
    Seasons().FieldByName("TeamID").SetValue(other);
    SaveSeason(*records);
    EXPECT_EQ(TeamUsage(own), 1);
    EXPECT_EQ(TeamUsage(rival), 0);
    EXPECT_EQ(TeamUsage(other), 1);
}

// The row duplicates the fixture's year and team, so the post is refused with a duplicate-key
// error and the own team keeps only its first count.
TEST_F(OneSeason, RefusedSeasonPostChangesNoCounter) {
    Seasons().Insert();
    Seasons().FieldByName("Year").SetValue("2024");
    Seasons().FieldByName("UserNum").SetValue(user);
    Seasons().FieldByName("TeamID").SetValue(own);
    try {
        SaveSeason(*records);
        FAIL() << "a second season of the same year and team was stored";
    } catch (const engine::EEngineError& error) {
        EXPECT_EQ(error.Code(), engine::kDuplicateKey);
    }
    EXPECT_EQ(Seasons().State(), DataSetState::kInsert);
    Seasons().Cancel();
    EXPECT_EQ(TeamUsage(own), 1);
}

// A season given another team keeps its games with the team they were played for, and their
// counts stay there: deleting the games (one by one, or with the user) takes the counts from
// the team each game counted, not from the season's new team.
TEST_F(OneSeason, GamesOfASeasonGivenAnotherTeamAreUncountedFromTheirOwnTeam) {
    // Trace: after the two games and the move to the other team, the own team counts 2 (the games)
    // and the other team 1 (the season); deleting a game and then the user brings every team to 0.
    AddGame({.opponent = rival});
    AddGame({.opponent = rival, .day = 2});
    Seasons().Edit();
    Seasons().FieldByName("TeamID").SetValue(other);
    SaveSeason(*records);
    ASSERT_EQ(TeamUsage(own), 2);
    ASSERT_EQ(TeamUsage(other), 1);
    DeleteGame(*records);
    EXPECT_EQ(TeamUsage(own), 1);
    EXPECT_EQ(TeamUsage(other), 1);
    EXPECT_EQ(TeamUsage(rival), 1);
    ASSERT_TRUE(DeleteUserData(*records));
    EXPECT_EQ(TeamUsage(own), 0);
    EXPECT_EQ(TeamUsage(other), 0);
    EXPECT_EQ(TeamUsage(rival), 0);
}

// Either row is refused for deletion while a stored game refers to it; once the game is gone, the
// season can be deleted and its team freed.
TEST_F(OneSeason, SeasonInUseIsNotDeletedAndADeletedOneFreesItsTeam) {
    AddGame({.opponent = rival});
    EXPECT_EQ(DeleteRefusalOf(*records, Seasons()), DeleteRefusal::kInUse);
    EXPECT_EQ(DeleteRefusalOf(*records, Teams()), DeleteRefusal::kInUse);
    DeleteGame(*records);
    EXPECT_EQ(DeleteRefusalOf(*records, Seasons()), DeleteRefusal::kNone);
    DeleteSeason(*records);
    EXPECT_TRUE(Seasons().IsEmpty());
    EXPECT_EQ(TeamUsage(own), 0);
    EXPECT_EQ(DeleteRefusalOf(*records, Teams()), DeleteRefusal::kNone);
}

// Each ball's X is its position in the plotting order, so kept_x names which of the plotted balls
// survived the change.
struct TrimCase {
    const char* what;
    GameLine before;
    std::vector<int32_t> events;  // plotted in this order, X = the position
    GameLine after;
    std::vector<int32_t> kept_x;
};

class PlottedBalls : public OneSeason, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(PlottedBalls, ChangedGameKeepsOnlyItsLatestBallsOfEachKind) {
    const TrimCase& c = GetParam();
    AddGame(c.before);
    for (size_t i = 0; i < c.events.size(); ++i) PlotBall(c.events[i], static_cast<int32_t>(i));
    ChangeGame(c.after);
    EXPECT_EQ(BallsOfTheGame(), c.kept_x);
}

// In "each kind apart", singles fall from 2 to 1 and doubles from 1 to 0, so the first single (X
// 0) and the double (X 1) go; the balls at X 2, 3 and 4 stay. "within quotas" trims nothing.
INSTANTIATE_TEST_SUITE_P(
    Trim, PlottedBalls,
    ::testing::Values(
        TrimCase{"singles 3 to 1", {.opponent = 2, .at_bats = 3, .singles = 3}, {1, 1, 1},
                 {.opponent = 2, .at_bats = 3, .singles = 1}, {2}},
        TrimCase{"outs 3 to 1", {.opponent = 2, .at_bats = 3}, {5, 7, 6},
                 {.opponent = 2, .at_bats = 3, .strikeouts = 2}, {2}},
        TrimCase{"each kind apart", {.opponent = 2, .at_bats = 4, .singles = 2, .doubles = 1},
                 {1, 2, 5, 1, 9}, {.opponent = 2, .at_bats = 4, .singles = 1}, {2, 3, 4}},
        TrimCase{"within quotas", {.opponent = 2, .at_bats = 3, .singles = 1}, {5, 1, 6},
                 {.opponent = 2, .at_bats = 4, .singles = 1}, {0, 1, 2}}));

// A deleted ball's slot goes to the next ball plotted, so the game's balls no longer lie in
// the index in the order they were plotted; the latest are kept all the same.
TEST_F(OneSeason, TrimmingKeepsTheLatestBallsWhereverTheyLie) {
    // Four singles plotted against three recorded; deleting the ball at X 1 frees a slot, and the
    // ball plotted next takes it, which the assertion below confirms.
    AddGame({.opponent = rival, .at_bats = 4, .singles = 3});
    for (int32_t x : {0, 1, 2, 3}) PlotBall(1, x);
    RangeSprayToTheGame();
    ASSERT_TRUE(Spray().Locate("X", Value(int32_t{1})));
    Spray().Delete();
    PlotBall(1, 4);
    ASSERT_NE(BallsOfTheGame(), (std::vector<int32_t>{0, 2, 3, 4})) << "no slot was reused";

    // With singles cut to 2, the two latest balls plotted (X 3 and 4) are kept; they are sorted
    // because the index no longer lies in plotting order.
    ChangeGame({.opponent = rival, .at_bats = 4, .singles = 2});
    std::vector<int32_t> kept = BallsOfTheGame();
    std::ranges::sort(kept);
    EXPECT_EQ(kept, (std::vector<int32_t>{3, 4}));
}

// Bob's 2024 season with the rival keeps the rival's count at 1 after Alice goes; her game against
// the other team leaves that team at 0.
TEST_F(OneSeason, DeletingAUserRemovesItsRowsAndItsTeamReferences) {
    AddGame({.opponent = rival, .at_bats = 1, .singles = 1});
    Spray().Insert();
    Spray().FieldByName("Event").SetValue(int32_t{1});
    Spray().Post();
    AddGame({.opponent = other, .day = 2});
    Journal().Insert();
    Journal().FieldByName("UserNum").SetValue(user);
    Journal().FieldByName("Date").SetValue(engine::Date{700000});
    Journal().Post();
    const int32_t bob = AddUser("Bob");
    AddSeason("2024", rival);
    ASSERT_TRUE(Users().Locate("UserNum", Value(user)));

    ASSERT_TRUE(DeleteUserData(*records));
    EXPECT_FALSE(records->Database().InTransaction());
    EXPECT_EQ(Int(Users(), "UserNum"), bob);
    EXPECT_EQ(Users().RecordCount(), 1);
    EXPECT_EQ(TeamUsage(own), 0);
    EXPECT_EQ(TeamUsage(rival), 1);  // Bob's season
    EXPECT_EQ(TeamUsage(other), 0);
    for (EngineTable* table : {&Journal(), &Games(), &Stats(), &Career(), &Spray()}) {
        // The ranges are lifted so that the checks see the whole table: Bob has no games, totals,
        // balls or journal entries, so all of these end empty, and Seasons holds only his row.
        table->CancelRange();
        EXPECT_TRUE(table->IsEmpty()) << table->Name();
    }
    Seasons().CancelRange();
    EXPECT_EQ(Seasons().RecordCount(), 1);
}

}  // namespace
}  // namespace data::testing
