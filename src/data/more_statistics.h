#pragma once
// Figures players look at beyond the stored ones, computed from season or career totals:
// on-base plus slugging, total bases, extra-base hits, walks per strikeout and stolen bases
// per game; for pitching WHIP, strikeouts and walks per nine innings, strikeouts per walk and
// the winning percentage. Innings are whole outs (statistics.h). A figure whose denominator
// is zero has no value, and reads as a dash.

#include <cstdint>
#include <optional>
#include <string>

#include "data/statistics.h"

namespace data {

struct MoreFigures {
    std::optional<engine::Decimal> ops;  // on-base + slugging, three decimals
    int64_t total_bases = 0;
    int64_t extra_base_hits = 0;
    std::optional<engine::Decimal> walks_per_strikeout;    // two decimals
    std::optional<engine::Decimal> stolen_bases_per_game;  // two decimals
    std::optional<engine::Decimal> whip;                   // (walks + hits) per inning, two
    std::optional<engine::Decimal> strikeouts_per_nine;    // two decimals
    std::optional<engine::Decimal> walks_per_nine;         // two decimals
    std::optional<engine::Decimal> strikeouts_per_walk;    // two decimals
    std::optional<engine::Decimal> winning_percentage;     // wins of decisions, three decimals
};

// The figures of the totals over `games` games, each rounded as the stored averages are.
MoreFigures MoreFiguresOf(const Totals& totals, int64_t games);

// A figure as a view shows it: three-decimal figures like the averages ("0.850"), others in
// shortest form with the display's decimal separator, no value as "-".
std::string AverageFigureText(const std::optional<engine::Decimal>& figure);
std::string FigureText(const std::optional<engine::Decimal>& figure);

}  // namespace data
