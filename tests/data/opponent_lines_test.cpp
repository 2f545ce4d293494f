// The lines summed per opponent and the trend of the seasons, read with the engine's SQL from
// games saved the way the windows save them, checked against the games' own numbers.
#include "data/opponent_lines.h"

#include "data/game_tags.h"
#include "data/season_trends.h"
#include "book_fixture.h"

namespace data {
namespace {

using engine::Decimal;
using testing::GameLine;

// Parse's optional is dereferenced, so the text must be a valid decimal; the value is wrapped back
// in std::optional so it compares directly with the optional figures of a SeasonTrend.
std::optional<Decimal> D(const char* text) {
    return *Decimal::Parse(text);
}

// Adds only a shortcut to the engine database behind the fixture's record book, which each query
// under test takes as its first argument.
class QueriesTest : public testing::RecordBookTest {
  protected:
    engine::Database& Db() { return records->Database().Engine(); }
};

// Each game joins the season added just before it, and AddSeason's third argument is the game
// length the ERA below uses: 7 for the first season, 9 for the second.
TEST_F(QueriesTest, LinesSummedPerOpponent) {
    const int32_t user = AddUser("Casey");
    const int32_t cubs = AddTeam("Cubs");
    const int32_t sox = AddTeam("Sox");
    const int32_t bears = AddTeam("Bears");
    const int32_t first = AddSeason("2023", cubs, 7);
    AddGame({.opponent = sox,
             .day = 1,
             .at_bats = 4,
             .singles = 1,
             .doubles = 1,
             .walks = 1,
             .hits_allowed = 3,
             .earned_runs = 2,
             .innings = "3.33",
             .won = true});
    AddGame({.opponent = bears,
             .day = 2,
             .at_bats = 3,
             .strikeouts = 2,
             .innings = "0.33",
             .lost = true});
    const int32_t second = AddSeason("2024", cubs, 9);
    AddGame({.opponent = sox,
             .day = 3,
             .at_bats = 2,
             .singles = 2,
             .earned_runs = 1,
             .walks_allowed = 2,
             .innings = "0.33"});
    AddGame({.opponent = sox, .day = 4, .at_bats = 5, .innings = "0.33", .won = true});
    AddGame({.opponent = sox, .day = 5, .at_bats = 1, .singles = 1, .innings = "0.33"});

    // With no season the query spans the whole career; the Bears line is expected first and the
    // Sox line second.
    const std::vector<OpponentLine> career = OpponentLinesOf(Db(), user, std::nullopt);
    ASSERT_EQ(career.size(), 2u);
    EXPECT_EQ(career[0].opponent, "Bears");
    const OpponentLine& soxLine = career[1];
    EXPECT_EQ(soxLine.opponent, "Sox");
    EXPECT_EQ(soxLine.opponent_id, sox);
    EXPECT_EQ(soxLine.games, 4);
    // At bats are 4 + 2 + 5 + 1 = 12. kHits holds the singles only (1 + 2 + 1 = 4) with the double
    // kept apart, and the average adds it back, hence 5 of 12 below.
    EXPECT_EQ(soxLine.totals.counts[kAtBats], 12);
    EXPECT_EQ(soxLine.totals.counts[kHits], 4);
    EXPECT_EQ(soxLine.totals.counts[kDoubles], 1);
    EXPECT_EQ(soxLine.totals.counts[kPHits], 3);
    EXPECT_EQ(soxLine.totals.counts[kPWalks], 2);
    EXPECT_EQ(soxLine.totals.counts[kPRuns], 3);
    EXPECT_EQ(soxLine.totals.wins, 2);
    EXPECT_EQ(soxLine.totals.losses, 0);
    // 3 1/3 innings and three single outs: 13 outs, exactly 4 1/3 innings (summed as stored,
    // 3.33 + 3 x 0.33 would read 4.32).
    EXPECT_EQ(soxLine.totals.outs, 13);
    EXPECT_EQ(soxLine.figures.innings.ToString(), "4.33");
    EXPECT_EQ(soxLine.figures.bat_average.ToString(), "0.417");  // 5 of 12
    // 2 runs in 7-inning games and 1 in 9-inning games over 13/3 innings: (14 + 9) * 3 / 13.
    EXPECT_EQ(soxLine.figures.era.ToString(), "5.31");

    // Limited to the second season, only its three Sox games remain: 2 + 5 + 1 = 8 at bats and one
    // out from each game.
    const std::vector<OpponentLine> season = OpponentLinesOf(Db(), user, second);
    ASSERT_EQ(season.size(), 1u);
    EXPECT_EQ(season[0].games, 3);
    EXPECT_EQ(season[0].totals.counts[kAtBats], 8);
    EXPECT_EQ(season[0].totals.outs, 3);

    // Counts the user's games whatever the opponent: two in the first season, five in all, and
    // none for an unknown user id.
    EXPECT_EQ(GamesPlayed(Db(), user, first), 2);
    EXPECT_EQ(GamesPlayed(Db(), user, std::nullopt), 5);
    EXPECT_EQ(GamesPlayed(Db(), user + 1, std::nullopt), 0);

    // Tags are keyed by integer; the lowest key holds the Sox game of day 1, whose stored date
    // reads back as 1 July 2024.
    const std::map<int32_t, GameTag> tags = SeasonGameTags(Db(), first);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags.begin()->second.opponent, "Sox");
    EXPECT_EQ(tags.begin()->second.date->day, engine::DayNumberOf(engine::CivilDate{2024, 7, 1}));
}

// A trend point is expected only for seasons that have games; the year alone labels a season, and
// the team is added where two seasons share a year.
TEST_F(QueriesTest, SeasonTrendsInYearOrder) {
    const int32_t user = AddUser("Casey");
    EXPECT_TRUE(SeasonTrendsOf(Db(), user).empty());
    const int32_t cubs = AddTeam("Cubs");
    const int32_t sox = AddTeam("Sox");
    AddSeason("2025", cubs);
    AddGame({.opponent = sox, .at_bats = 4, .singles = 1, .doubles = 1, .walks = 1});
    AddSeason("2023", cubs);
    AddGame(
        {.opponent = sox, .hits_allowed = 2, .earned_runs = 1, .walks_allowed = 1, .innings = "2"});
    AddSeason("2024", cubs);  // no games: no totals, no point
    AddSeason("2023", sox);
    AddGame({.opponent = cubs, .at_bats = 3, .singles = 3});

    const std::vector<SeasonTrend> trends = SeasonTrendsOf(Db(), user);
    ASSERT_EQ(trends.size(), 3u);
    EXPECT_EQ(trends[0].label, "2023 Cubs");
    EXPECT_EQ(trends[1].label, "2023 Sox");
    EXPECT_EQ(trends[2].label, "2025");
    // Pitching only: no batting figures, ERA 9 x 1 / 2, WHIP 3 / 2.
    EXPECT_EQ(trends[0].bat_average, std::nullopt);
    EXPECT_EQ(trends[0].ops, std::nullopt);
    EXPECT_EQ(trends[0].era, D("4.5"));
    EXPECT_EQ(trends[0].whip, D("1.5"));
    // The 2023 Sox season is batting only: 3 hits in 3 at bats give 1, and with no innings there
    // is no ERA or WHIP.
    EXPECT_EQ(trends[1].bat_average, D("1"));
    EXPECT_EQ(trends[1].era, std::nullopt);
    EXPECT_EQ(trends[1].whip, std::nullopt);
    // 2 hits in 4 at bats give 0.5, (2 + 1 walk) / 5 gives 0.6, 3 total bases / 4 give 0.75, and
    // OPS is 0.6 + 0.75.
    EXPECT_EQ(trends[2].bat_average, D("0.5"));
    EXPECT_EQ(trends[2].on_base, D("0.6"));
    EXPECT_EQ(trends[2].slugging, D("0.75"));
    EXPECT_EQ(trends[2].ops, D("1.35"));
}

}  // namespace
}  // namespace data
