/*
 * Checks the arithmetic of the statistics module on its own: game lines are folded into season or
 * career Totals with +1 to add and -1 to take back, Figures are derived from the Totals, and
 * stored innings convert to and from whole outs. Innings are summed as outs so thirds add up
 * exactly. Season ERA scales by the season's game length, while career ERA weighs each run by its
 * own game's length. Stored quotients round twice, first to four decimals and then to the field.
 */
#include "data/statistics.h"

#include <gtest/gtest.h>

#include <string>

namespace data {
namespace {

using engine::Decimal;

Decimal D(const char* text) { return *Decimal::Parse(text); }

// Builds a line from (field, value) pairs; innings are given as the stored decimal and kept as
// outs, and the game length defaults to 9.
GameLine Game(std::initializer_list<std::pair<Count, int64_t>> counts, const char* innings = "0",
              int64_t game_length = 9) {
    GameLine game;
    for (const auto& [field, value] : counts) game.counts[field] = value;
    game.outs = OutsOf(D(innings));
    game.game_length = game_length;
    return game;
}

struct BattingCase {
    const char* name;
    GameLine game;
    const char* bat_average;
    const char* slugging;
    const char* on_base;
};

// kHits holds the singles, and the other hit fields add to it for the average. For "single double
// walk", (1 + 1) / 4 = .500, total bases (1 + 2) / 4 = .750 and on base (2 + 1) / (4 + 1) = .600;
// with nothing at all every figure is 0 rather than a division by zero.
TEST(Statistics, BattingFiguresOfAFirstGame) {
    const BattingCase cases[] = {
        {"single double walk", Game({{kAtBats, 4}, {kHits, 1}, {kDoubles, 1}, {kWalks, 1}}),
         "0.500", "0.750", "0.600"},
        {"walks only", Game({{kWalks, 2}}), "0.000", "0.000", "1.000"},
        {"nothing at all", Game({}), "0.000", "0.000", "0.000"},
        {"one in three", Game({{kAtBats, 3}, {kHits, 1}}), "0.333", "0.333", "0.333"},
        {"home run in eight", Game({{kAtBats, 8}, {kHR, 1}}), "0.125", "0.500", "0.125"},
        {"all triples", Game({{kAtBats, 2}, {kTriples, 2}}), "1.000", "3.000", "1.000"},
    };
    for (const BattingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Totals season;
        FoldIntoSeason(season, c.game, +1);
        const Figures figures = SeasonFigures(season);
        EXPECT_EQ(figures.bat_average.ToFixed(3), c.bat_average);
        EXPECT_EQ(figures.slugging.ToFixed(3), c.slugging);
        EXPECT_EQ(figures.on_base.ToFixed(3), c.on_base);
        EXPECT_EQ(figures.bat_average.Scale(), 3);
    }
}

// Season ERA is earned runs x game length x 3 / outs, for example 3 x 7 x 3 / 20 = 3.15.
TEST(Statistics, SeasonEraIsScaledToTheGameLength) {
    struct Case {
        int64_t game_length;
        int64_t earned_runs;
        const char* innings;
        const char* era;
    } const cases[] = {
        {7, 3, "6.67", "3.15"},  // 63 / 20 outs
        {9, 5, "0", "0.00"},     // no innings: no division
        {9, 1, "0.33", "27.00"},
        {9, 2, "4.67", "3.86"},  // 54 / 14 = 3.857...
        {6, 0, "3", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.innings);
        Totals season;
        season.game_length = c.game_length;
        FoldIntoSeason(season, Game({{kPRuns, c.earned_runs}}, c.innings, c.game_length), +1);
        const Figures figures = SeasonFigures(season);
        EXPECT_EQ(figures.era.ToFixed(2), c.era);
        // The innings figure comes back from outs as the same decimal that was stored.
        EXPECT_EQ(figures.innings, D(c.innings));
    }
}

// runs_by_length is indexed by game length minus 6: 6 innings go to bucket 0, 9 to bucket 3, and 7
// to bucket 1 in a later test.
TEST(Statistics, CareerEraWeighsEachRunByItsGameLength) {
    Totals career;
    FoldIntoCareer(career, Game({{kPRuns, 2}}, "4", 6), +1);
    FoldIntoCareer(career, Game({{kPRuns, 3}}, "6", 9), +1);
    EXPECT_EQ(career.counts[kPRuns], 5);
    EXPECT_EQ(career.runs_by_length[0], 2);
    EXPECT_EQ(career.runs_by_length[3], 3);
    const Figures figures = CareerFigures(career);
    EXPECT_EQ(figures.innings.ToFixed(2), "10.00");
    EXPECT_EQ(figures.era.ToFixed(2), "3.90");  // (12 + 27) / 10
}

// A length of 5 has no bucket, so its earned runs are left out of the career count, while the hits
// allowed still add.
TEST(Statistics, GameOfUnknownLengthAddsNoCareerRuns) {
    Totals career;
    FoldIntoCareer(career, Game({{kPRuns, 4}, {kPHits, 2}}, "1", 5), +1);
    EXPECT_EQ(career.counts[kPRuns], 0);
    EXPECT_EQ(career.counts[kPHits], 2);
}

// Because totals sum outs, three games of 0.33 make 3 outs and read 1.00, and 6.33 twice is 38
// outs, or 12.67.
TEST(Statistics, InningsTotalsStayOnTheThirdsGrid) {
    struct Case {
        const char* game_innings;
        int games;
        const char* total;
    } const cases[] = {
        {"0.33", 3, "1.00"}, {"0.67", 3, "2.00"}, {"6.33", 2, "12.67"},
        {"0.33", 1, "0.33"}, {"7", 2, "14.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game_innings) + " x " + std::to_string(c.games));
        Totals season;
        for (int i = 0; i < c.games; ++i) FoldIntoSeason(season, Game({}, c.game_innings), +1);
        EXPECT_EQ(SeasonFigures(season).innings.ToFixed(2), c.total);
    }
}

// The fraction rounds to the nearest third: 0.99 gives 3 outs, 2.01 gives 6, 16.67 gives 50, and a
// negative value keeps its sign.
TEST(Statistics, StoredInningsReadBackAsWholeOuts) {
    struct Case {
        const char* stored;
        int64_t outs;
    } const cases[] = {{"0.33", 1}, {"0.67", 2}, {"0.99", 3}, {"2.01", 6},
                       {"6.33", 19}, {"16.67", 50}, {"0", 0}, {"-0.33", -1}};
    for (const Case& c : cases) EXPECT_EQ(OutsOf(D(c.stored)), c.outs) << c.stored;
    EXPECT_EQ(InningsOf(3).ToFixed(2), "1.00");
    EXPECT_EQ(InningsOf(50).ToFixed(2), "16.67");
}

// An edit folds the old line out with -1 and the new one in with +1: runs rise by 5 - 2 = 3, hits
// drop by one, the win becomes a loss, and outs stay equal because both lines pitched 5 innings.
TEST(Statistics, ChangingAStoredGameTakesItsOldLineOut) {
    GameLine before = Game({{kAtBats, 4}, {kHits, 2}, {kPRuns, 2}}, "5");
    before.won = true;
    GameLine after = Game({{kAtBats, 4}, {kHits, 1}, {kPRuns, 5}}, "5");
    after.lost = true;
    Totals season;
    season.game_length = 9;
    FoldIntoSeason(season, Game({{kAtBats, 3}, {kHits, 1}, {kPRuns, 1}}, "4"), +1);
    FoldIntoSeason(season, before, +1);
    const Totals stored = season;

    FoldIntoSeason(season, before, -1);
    FoldIntoSeason(season, after, +1);
    EXPECT_EQ(season.wins, stored.wins - 1);
    EXPECT_EQ(season.losses, stored.losses + 1);
    EXPECT_EQ(season.counts[kPRuns], stored.counts[kPRuns] + 3);
    EXPECT_EQ(season.counts[kHits], stored.counts[kHits] - 1);
    EXPECT_EQ(season.outs, stored.outs);
}

// Folding the same line in and out returns every total to zero, and the figures of empty totals
// are zero rather than a division by zero.
TEST(Statistics, DeletingTheOnlyGameLeavesZeroTotals) {
    GameLine game = Game({{kAtBats, 4}, {kHits, 1}, {kWalks, 1}, {kPRuns, 3}}, "6.67", 7);
    game.won = true;
    Totals season;
    season.game_length = 7;
    Totals career;
    FoldIntoSeason(season, game, +1);
    FoldIntoCareer(career, game, +1);
    FoldIntoSeason(season, game, -1);
    FoldIntoCareer(career, game, -1);
    for (const Totals& totals : {season, career}) {
        for (int64_t count : totals.counts) EXPECT_EQ(count, 0);
        EXPECT_EQ(totals.outs, 0);
        EXPECT_EQ(totals.wins, 0);
    }
    for (const Figures& figures : {SeasonFigures(season), CareerFigures(career)}) {
        EXPECT_TRUE(figures.bat_average.IsZero());
        EXPECT_TRUE(figures.on_base.IsZero());
        EXPECT_TRUE(figures.era.IsZero());
        EXPECT_TRUE(figures.innings.IsZero());
    }
}

// MoveRunsToLength shifts 5 runs from the 9-inning bucket to the 7-inning one and leaves the run
// count alone: 5 x 9 x 3 / 27 outs = 5.00 before and 5 x 7 x 3 / 27 = 3.89 after, the same as a
// season of length 7.
TEST(Statistics, SeasonChangedFromNineToSevenInnings) {
    Totals career;
    FoldIntoCareer(career, Game({{kPRuns, 5}}, "9", 9), +1);
    const Decimal era_before = CareerFigures(career).era;
    MoveRunsToLength(career, 5, 9, 7);
    EXPECT_EQ(career.runs_by_length[3], 0);
    EXPECT_EQ(career.runs_by_length[1], 5);
    EXPECT_EQ(career.counts[kPRuns], 5);
    EXPECT_EQ(era_before.ToFixed(2), "5.00");
    EXPECT_EQ(CareerFigures(career).era.ToFixed(2), "3.89");  // 35 / 9

    Totals season;
    season.game_length = 7;
    FoldIntoSeason(season, Game({{kPRuns, 5}}, "9", 7), +1);
    EXPECT_EQ(SeasonFigures(season).era.ToFixed(2), "3.89");
}

// StoredQuotient rounds to four decimals, then to the field's decimals with ties going to the even
// digit; a zero denominator gives zero at the field's scale.
TEST(Statistics, QuotientsRoundToFourDecimalsThenToTheField) {
    struct Case {
        int64_t numerator;
        int64_t denominator;
        int decimals;
        const char* stored;
    } const cases[] = {
        {1, 8, 2, "0.12"},          // a tie goes to the even digit
        {3, 8, 2, "0.38"},
        {1, 3, 3, "0.333"},
        {2, 3, 3, "0.667"},
        {1499, 100000, 2, "0.02"},  // 0.01499 is 0.0150 first, then the tie goes to 0.02
        {5, 0, 2, "0.00"},
    };
    for (const Case& c : cases) {
        const Decimal stored = StoredQuotient(c.numerator, c.denominator, c.decimals);
        EXPECT_EQ(stored.ToFixed(c.decimals), c.stored) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(stored.Scale(), c.decimals);
    }
}

}  // namespace
}  // namespace data
