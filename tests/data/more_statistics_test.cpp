/*
 * Tests MoreFiguresOf on totals built by hand and the texts that show its figures. Each Line is
 * copied into Totals by TotalsOf, while its game count is passed on separately. The expected
 * values are traced from the counts, with a missing figure wherever its denominator is zero.
 */
#include "data/more_statistics.h"

#include <gtest/gtest.h>

namespace data {
namespace {

using engine::Decimal;

std::optional<Decimal> D(const char* text) {
    return *Decimal::Parse(text);
}

// The batting fields come first, then the pitching ones. The games count is not part of Totals.
struct Line {
    int64_t at_bats, singles, doubles, triples, hr, walks, strikeouts, stolen;
    int64_t p_hits, p_walks, p_strikeouts, outs, wins, losses, games;
};

Totals TotalsOf(const Line& line) {
    Totals totals;
    auto& c = totals.counts;
    c[kAtBats] = line.at_bats;
    // The singles count is stored under kHits. The "a season" case counts 3+2+1+1 = 7 hits, so the
    // figures add the other hit kinds on top of this value.
    c[kHits] = line.singles;
    c[kDoubles] = line.doubles;
    c[kTriples] = line.triples;
    c[kHR] = line.hr;
    c[kWalks] = line.walks;
    c[kStrikeouts] = line.strikeouts;
    c[kStolenBases] = line.stolen;
    c[kPHits] = line.p_hits;
    c[kPWalks] = line.p_walks;
    c[kPStrikeOuts] = line.p_strikeouts;
    totals.outs = line.outs;
    totals.wins = line.wins;
    totals.losses = line.losses;
    return totals;
}

struct Case {
    const char* name;
    Line line;
    MoreFigures expected;
};

// Each expected figure worked out by hand from the line.
TEST(MoreStatistics, FiguresFromTotals) {
    // For "a season", 17 outs make 17/3 innings, so WHIP is (6+4)/(17/3) = 1.76, strikeouts per
    // nine are 10*27/17 = 15.88 and walks per nine are 4*27/17 = 6.35. The rates are 5/4 = 1.25,
    // 3/5 = 0.60 steals per game and 2/3 = .667.
    const Case cases[] = {
        // 7 hits, 14 bases in 20 at bats; 12 on base in 25; 17 outs are 5 2/3 innings.
        {"a season",
         {20, 3, 2, 1, 1, 5, 4, 3, 6, 4, 10, 17, 2, 1, 5},
         {D("1.180"), 14, 4, D("1.25"), D("0.60"), D("1.76"), D("15.88"), D("6.35"), D("2.50"),
          D("0.667")}},
        {"nothing played", {}, {std::nullopt, 0, 0, {}, {}, {}, {}, {}, {}, {}}},
        // One out: a third of an inning.
        {"one third of an inning",
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1},
         {std::nullopt, 0, 0, {}, D("0.00"), D("3.00"), D("27.00"), D("0.00"), {}, {}}},
        // Walks only: on base every time, no slugging to add.
        {"walks without at bats",
         {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 15, 2},
         {D("1.000"), 0, 0, {}, D("0.00"), {}, {}, {}, {}, D("0.062")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game count is the divisor for stolen bases per game. With 1 game and 0 steals that
        // rate is 0.00 rather than missing.
        const MoreFigures got = MoreFiguresOf(TotalsOf(c.line), c.line.games);
        const MoreFigures& want = c.expected;
        EXPECT_EQ(got.ops, want.ops);
        EXPECT_EQ(got.total_bases, want.total_bases);
        EXPECT_EQ(got.extra_base_hits, want.extra_base_hits);
        EXPECT_EQ(got.walks_per_strikeout, want.walks_per_strikeout);
        EXPECT_EQ(got.stolen_bases_per_game, want.stolen_bases_per_game);
        EXPECT_EQ(got.whip, want.whip);
        EXPECT_EQ(got.strikeouts_per_nine, want.strikeouts_per_nine);
        EXPECT_EQ(got.walks_per_nine, want.walks_per_nine);
        EXPECT_EQ(got.strikeouts_per_walk, want.strikeouts_per_walk);
        EXPECT_EQ(got.winning_percentage, want.winning_percentage);
    }
}

// AverageFigureText shows three decimals, FigureText shows two, and both show "-" for a missing
// value.
TEST(MoreStatistics, TextsShowADashForNoValue) {
    EXPECT_EQ(AverageFigureText(D("1.18")), "1.180");
    EXPECT_EQ(AverageFigureText(std::nullopt), "-");
    EXPECT_EQ(FigureText(D("15.88")), "15.88");
    EXPECT_EQ(FigureText(std::nullopt), "-");
}

}  // namespace
}  // namespace data
