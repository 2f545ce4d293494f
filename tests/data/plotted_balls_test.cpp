// Plotted balls: the quotas a batting line sets, what counts as used up, the view's range,
// and the single-row writes of the spray chart.

#include "data/plotted_balls.h"

#include <gtest/gtest.h>

#include "data/row_walk.h"
#include "engine/engine_error.h"
#include "book_fixture.h"

namespace data::testing {
namespace {

using engine::Value;

// One quota case: the batting line of the only game (the test fills in its opponent), the codes
// already plotted, the codes expected to be used up, and whether any room is expected.
struct QuotaCase {
    const char* what;
    GameLine line;
    std::vector<int32_t> plotted;
    std::vector<int32_t> full;  // the codes whose quota is used up
    bool room;
};

class BallQuotaCases : public RecordBookTest, public ::testing::WithParamInterface<QuotaCase> {};

// Quotas are read from the game just added and checked for each code from kSingle to kLineOut. In
// "fresh line", 4 at bats with a single, a double and a strikeout leave one ball-in-play out, so
// only the zero-quota codes 3 and 4 are full. In "outs used up together", plotting 5 and 7 on a
// two-out line fills 5, 6 and 7, because the out codes share one quota.
TEST_P(BallQuotaCases, UsedUpAndRoomFollowTheLine) {
    const QuotaCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const int32_t own = AddTeam("Cubs");
    const int32_t rival = AddTeam("Sox");
    AddUser("Alice");
    AddSeason("2024", own);
    GameLine line = c.line;
    line.opponent = rival;
    AddGame(line);
    const BallQuotas quotas = BallQuotas::OfGame(Games());
    BallCounts counts;
    for (int32_t code : c.plotted) counts.Count(code);
    std::vector<int32_t> full;
    for (int32_t code = kSingle; code <= kLineOut; ++code) {
        if (counts.Full(code, quotas)) full.push_back(code);
    }
    EXPECT_EQ(full, c.full);
    EXPECT_EQ(counts.Room(quotas), c.room);
}

// Doubles stand in for the extra-base hits: the fixture's line has singles and doubles.
INSTANTIATE_TEST_SUITE_P(
    Lines, BallQuotaCases,
    ::testing::Values(
        QuotaCase{"nothing to plot", {.at_bats = 0}, {}, {1, 2, 3, 4, 5, 6, 7}, false},
        QuotaCase{"strikeouts are no balls in play",
                  {.at_bats = 2, .strikeouts = 2},
                  {},
                  {1, 2, 3, 4, 5, 6, 7},
                  false},
        QuotaCase{"fresh line",
                  {.at_bats = 4, .singles = 1, .doubles = 1, .strikeouts = 1},
                  {},
                  {3, 4},
                  true},
        QuotaCase{
            "doubles used up", {.at_bats = 4, .singles = 1, .doubles = 1}, {2}, {2, 3, 4}, true},
        QuotaCase{"outs used up together",
                  {.at_bats = 4, .singles = 1, .doubles = 1},
                  {5, 7},
                  {3, 4, 5, 6, 7},
                  true},
        QuotaCase{"everything plotted",
                  {.at_bats = 3, .singles = 1, .doubles = 1},
                  {1, 2, 6},
                  {1, 2, 3, 4, 5, 6, 7},
                  false},
        QuotaCase{"more than the line allows is used up too",
                  {.at_bats = 1, .singles = 1},
                  {1, 1, 6},
                  {1, 2, 3, 4, 5, 6, 7},
                  false}));

// Codes 1 to 4 are tallied per code in hits and also in hits_plotted, codes 5 to 7 only in
// outs_plotted, and 0, 8 and -1 change nothing; a second argument of -1 takes a ball back out.
TEST(BallCounts, CountsHitsAndOutsApartAndIgnoresUnknownCodes) {
    BallCounts counts;
    for (int32_t code : {1, 4, 4, 5, 6, 7, 0, 8, -1}) counts.Count(code);
    EXPECT_EQ(counts.hits, (std::array<int64_t, 4>{1, 0, 0, 2}));
    EXPECT_EQ(counts.hits_plotted, 3);
    EXPECT_EQ(counts.outs_plotted, 3);
    counts.Count(4, -1);
    counts.Count(6, -1);
    EXPECT_EQ(counts.hits, (std::array<int64_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(counts.hits_plotted, 2);
    EXPECT_EQ(counts.outs_plotted, 2);
    EXPECT_TRUE(counts.Any());
    EXPECT_FALSE(BallCounts{}.Any());
}

// Two games against the same rival in one season; after each AddGame the games table stands on the
// new row, which is how its GameID is read.
class SprayChart : public RecordBookTest {
  protected:
    SprayChart() {
        const int32_t own = AddTeam("Cubs");
        rival = AddTeam("Sox");
        AddUser("Alice");
        season = AddSeason("2024", own);
        AddGame({.opponent = rival, .day = 1, .at_bats = 4, .singles = 2});
        first_game = Int(Games(), "GameID");
        AddGame({.opponent = rival, .day = 2, .at_bats = 4, .singles = 2});
        second_game = Int(Games(), "GameID");
    }
    // Moves the games table to the given game; ASSERT_TRUE returns only from this helper, so the
    // calling test goes on after a failed Locate.
    void GoToGame(int32_t game) { ASSERT_TRUE(Games().Locate("GameID", Value(game))); }
    // (GameID, X) of every row the spray chart table shows.
    std::vector<std::pair<int32_t, int32_t>> Shown() {
        std::vector<std::pair<int32_t, int32_t>> rows;
        ForEachRow(Spray(), [&] { rows.emplace_back(Int(Spray(), "GameID"), Int(Spray(), "X")); });
        return rows;
    }

    int32_t rival = 0;
    int32_t season = 0;
    int32_t first_game = 0;
    int32_t second_game = 0;
};

// PlotBall expects the spray table to be limited to the current game first; the new row takes its
// season and game from that game, its EventID is returned, and -3, -5 are kept as given.
TEST_F(SprayChart, APlottedBallBelongsToTheCurrentGameAndKeepsNegativePlaces) {
    GoToGame(first_game);
    RangeSprayChartsToGame(*records);
    const int32_t id = PlotBall(*records, kDouble, -3, -5);
    EXPECT_EQ(Int(Spray(), "EventID"), id) << "the table stays on the new row";
    EXPECT_EQ(Int(Spray(), "SeasonNum"), season);
    EXPECT_EQ(Int(Spray(), "GameID"), first_game);
    const std::optional<PlottedBall> ball = FindBall(*records, id);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->code, kDouble);
    EXPECT_EQ(ball->x, -3);
    EXPECT_EQ(ball->y, -5);
    EXPECT_EQ(Spray().State(), DataSetState::kBrowse);
}

// Viewed by game, only the second game's ball shows, since that game is current; viewed by season,
// both show, first game first.
TEST_F(SprayChart, TheViewRangesToTheGameOrToTheWholeSeason) {
    GoToGame(first_game);
    RangeSprayChartsToGame(*records);
    PlotBall(*records, kSingle, 10, 0);
    GoToGame(second_game);
    RangeSprayChartsToGame(*records);
    PlotBall(*records, kGroundOut, 20, 0);

    records->SetSprayByGame(true);
    RangeSprayChartsToView(*records);
    EXPECT_EQ(Shown(), (std::vector<std::pair<int32_t, int32_t>>{{second_game, 20}}));
    records->SetSprayByGame(false);
    RangeSprayChartsToView(*records);
    EXPECT_EQ(Shown(),
              (std::vector<std::pair<int32_t, int32_t>>{{first_game, 10}, {second_game, 20}}));
}

// Move and delete look up the EventID only inside the current range: with the first game in range,
// the second game's ball is neither moved nor deleted, and an unknown id finds nothing.
TEST_F(SprayChart, MovingAndDeletingFindTheBallByItsEventIdWithinTheRange) {
    GoToGame(first_game);
    RangeSprayChartsToGame(*records);
    const int32_t kept = PlotBall(*records, kSingle, 1, 1);
    // The lambda plots in the second game; the lines after it bring the range back to the first.
    const int32_t other_game_ball = [&] {
        GoToGame(second_game);
        RangeSprayChartsToGame(*records);
        return PlotBall(*records, kFlyOut, 2, 2);
    }();
    GoToGame(first_game);
    RangeSprayChartsToGame(*records);

    EXPECT_TRUE(MoveBall(*records, kept, 100, -4));
    EXPECT_FALSE(MoveBall(*records, other_game_ball, 5, 5)) << "outside the range";
    EXPECT_FALSE(DeleteBall(*records, other_game_ball));
    EXPECT_FALSE(FindBall(*records, 9999));
    ASSERT_TRUE(FindBall(*records, kept));
    EXPECT_EQ(FindBall(*records, kept)->x, 100);
    EXPECT_EQ(FindBall(*records, kept)->y, -4);
    EXPECT_EQ(Spray().State(), DataSetState::kBrowse);

    // DeleteBall reports the code of the ball it removed and nothing once it is gone; cancelling
    // the range then shows the other game's ball untouched.
    EXPECT_EQ(DeleteBall(*records, kept), std::optional<int32_t>(kSingle));
    EXPECT_TRUE(Spray().IsEmpty());
    EXPECT_FALSE(DeleteBall(*records, kept)) << "gone";
    Spray().CancelRange();
    EXPECT_EQ(Spray().RecordCount(), 1) << "the other game's ball stays";
}

// The after-insert hook throws an engine write error, so the insert fails; PlotBall lets the
// exception through and must still leave the table browsing and empty.
TEST_F(SprayChart, AFailedPlotLeavesNeitherARowNorAPendingInsert) {
    GoToGame(first_game);
    RangeSprayChartsToGame(*records);
    Spray().SetAfterInsert([] { throw engine::EEngineError(engine::kWriteError, {}); });
    EXPECT_THROW(PlotBall(*records, kSingle, 1, 1), engine::EEngineError);
    EXPECT_EQ(Spray().State(), DataSetState::kBrowse);
    EXPECT_TRUE(Spray().IsEmpty());
}

}  // namespace
}  // namespace data::testing
