// A game's result and score as the lists show it, a season's record, and a season's running
// figures game by game, read from games saved the way the windows save them.
#include "book_fixture.h"
#include "data/game_outcome.h"
#include "data/game_trends.h"
#include "data/season_record.h"

namespace data {
namespace {

using engine::Decimal;
using testing::GameLine;

// A day of July 2024, as the fixture dates its games.
engine::Date July(int day) {
    return {static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{2024, 7, day}))};
}

std::optional<Decimal> D(const char* text) {
    return *Decimal::Parse(text);
}

TEST(ScoreTextTest, ResultLetterThenOwnRunsFirst) {
    const engine::Date today = July(10);
    const struct {
        int64_t team, opp;
        std::optional<engine::Date> played;
        GameOutcome outcome;
        const char* text;
    } cases[] = {
        {7, 1, July(3), GameOutcome::kWon, "W 7-1"},
        {2, 5, July(3), GameOutcome::kLost, "L 2-5"},
        {3, 3, July(3), GameOutcome::kTied, "T 3-3"},
        {3, 3, today, GameOutcome::kTied, "T 3-3"},  // played today
        {0, 0, July(11), GameOutcome::kNotPlayed, ""},
        {0, 0, std::nullopt, GameOutcome::kNotPlayed, ""},
        {12, 10, July(11), GameOutcome::kWon, "W 12-10"},  // a score counts whatever the date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const GameOutcome outcome = OutcomeOfScore(c.team, c.opp, c.played, today);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(ScoreText(outcome, c.team, c.opp), c.text);
    }
}

class GameLogTest : public testing::RecordBookTest {
  protected:
    engine::Database& Db() { return records->Database().Engine(); }
};

TEST_F(GameLogTest, RecordCountsPlayedGamesOfTheSeasonOnly) {
    AddUser("Sam");
    const int32_t cubs = AddTeam("Cubs");
    const int32_t sox = AddTeam("Sox");
    const int32_t season = AddSeason("2024", cubs);
    AddGame({.opponent = sox, .day = 1, .team_runs = 7, .opp_runs = 1});
    AddGame({.opponent = sox, .day = 2, .team_runs = 2, .opp_runs = 5});
    AddGame({.opponent = sox, .day = 3, .team_runs = 3, .opp_runs = 3});
    AddGame({.opponent = sox, .day = 4, .team_runs = 9, .opp_runs = 0});
    AddGame({.opponent = sox, .day = 20});  // not played yet
    const int32_t other = AddSeason("2025", cubs);
    AddGame({.opponent = sox, .day = 1, .team_runs = 1, .opp_runs = 4});

    const SeasonRecord record = SeasonRecordOf(Db(), season, July(10));
    EXPECT_EQ(RecordText(record), "2-1-1");
    EXPECT_EQ(RecordText(SeasonRecordOf(Db(), other, July(10))), "0-1-0");
    // On the day of the last game it counts as a tie.
    EXPECT_EQ(RecordText(SeasonRecordOf(Db(), season, July(20))), "2-1-2");
    EXPECT_EQ(RecordText(SeasonRecordOf(Db(), other + 1, July(10))), "0-0-0");
}

// Three games entered out of date order; the figures after each game worked out by hand:
// after game 1: 2 hits (1 double) in 4 at bats, 9 outs, 2 earned runs, 3 hits and 1 walk
// allowed; game 2 adds 3 at bats and a walk, no pitching; game 3 adds a single in 2 at bats
// and 4 outs with 1 earned run and 2 walks allowed. Seasons of 9 innings.
TEST_F(GameLogTest, RunningFiguresAfterEachGame) {
    AddUser("Sam");
    const int32_t cubs = AddTeam("Cubs");
    const int32_t sox = AddTeam("Sox");
    const int32_t bears = AddTeam("Bears");
    const int32_t season = AddSeason("2024", cubs, 9);
    AddGame({.opponent = bears,
             .day = 9,
             .at_bats = 2,
             .singles = 1,
             .earned_runs = 1,
             .walks_allowed = 2,
             .innings = "1.33"});
    AddGame({.opponent = sox,
             .day = 2,
             .at_bats = 4,
             .singles = 1,
             .doubles = 1,
             .hits_allowed = 3,
             .earned_runs = 2,
             .walks_allowed = 1,
             .innings = "3"});
    AddGame({.opponent = bears, .day = 5, .at_bats = 3, .strikeouts = 2, .walks = 1});

    const std::vector<GameTrend> trends = GameTrendsOf(Db(), season);
    ASSERT_EQ(trends.size(), 3u);
    const struct {
        engine::Date date;
        const char* opponent;
        std::optional<Decimal> avg, obp, slg, ops, era, whip;
    } expected[] = {
        {July(2), "Sox", D("0.500"), D("0.500"), D("0.750"), D("1.250"), D("6.00"), D("1.33")},
        {July(5), "Bears", D("0.286"), D("0.375"), D("0.429"), D("0.804"), std::nullopt,
         std::nullopt},
        {July(9), "Bears", D("0.333"), D("0.400"), D("0.444"), D("0.844"), D("6.23"), D("1.38")},
    };
    for (size_t i = 0; i < trends.size(); ++i) {
        SCOPED_TRACE(i);
        const GameTrend& got = trends[i];
        const auto& want = expected[i];
        EXPECT_EQ(got.date, want.date);
        EXPECT_EQ(got.opponent, want.opponent);
        EXPECT_EQ(got.bat_average, want.avg);
        EXPECT_EQ(got.on_base, want.obp);
        EXPECT_EQ(got.slugging, want.slg);
        EXPECT_EQ(got.ops, want.ops);
        EXPECT_EQ(got.era, want.era);
        EXPECT_EQ(got.whip, want.whip);
    }
}

TEST_F(GameLogTest, NoFigureWithoutItsDenominator) {
    AddUser("Sam");
    const int32_t cubs = AddTeam("Cubs");
    const int32_t season = AddSeason("2024", cubs);
    // A game pitched without an out: no at bats, no innings.
    AddGame({.opponent = cubs, .day = 1, .hits_allowed = 2, .earned_runs = 2});
    const std::vector<GameTrend> trends = GameTrendsOf(Db(), season);
    ASSERT_EQ(trends.size(), 1u);
    EXPECT_EQ(trends[0].bat_average, std::nullopt);
    EXPECT_EQ(trends[0].on_base, std::nullopt);
    EXPECT_EQ(trends[0].ops, std::nullopt);
    EXPECT_EQ(trends[0].era, std::nullopt);
    EXPECT_EQ(trends[0].whip, std::nullopt);
    EXPECT_TRUE(GameTrendsOf(Db(), season + 1).empty());
}

}  // namespace
}  // namespace data
