#include "data/more_statistics.h"

#include "data/display_text.h"

namespace data {

using engine::Decimal;

namespace {

constexpr int64_t kOutsPerNineInnings = 27;
constexpr char kNoValue[] = "-";

// numerator / denominator rounded as a stored average of `decimals` decimals; no value for a
// denominator that is not above 0.
std::optional<Decimal> Quotient(int64_t numerator, int64_t denominator, int decimals) {
    if (denominator <= 0) return std::nullopt;
    return StoredQuotient(numerator, denominator, decimals);
}

}  // namespace

MoreFigures MoreFiguresOf(const Totals& totals, int64_t games) {
    const auto& c = totals.counts;
    const int64_t hits = c[kHits] + c[kDoubles] + c[kTriples] + c[kHR];
    MoreFigures more;
    more.total_bases = c[kHits] + 2 * c[kDoubles] + 3 * c[kTriples] + 4 * c[kHR];
    more.extra_base_hits = c[kDoubles] + c[kTriples] + c[kHR];
    // The sum of the two averages as they are stored and shown, so that the figures agree.
    const std::optional<Decimal> slugging = Quotient(more.total_bases, c[kAtBats], 3);
    const std::optional<Decimal> on_base = Quotient(hits + c[kWalks], c[kAtBats] + c[kWalks], 3);
    if (on_base) more.ops = *on_base + slugging.value_or(Decimal(0, 3));
    more.walks_per_strikeout = Quotient(c[kWalks], c[kStrikeouts], 2);
    more.stolen_bases_per_game = Quotient(c[kStolenBases], games, 2);
    more.whip = Quotient(3 * (c[kPWalks] + c[kPHits]), totals.outs, 2);
    more.strikeouts_per_nine = Quotient(kOutsPerNineInnings * c[kPStrikeOuts], totals.outs, 2);
    more.walks_per_nine = Quotient(kOutsPerNineInnings * c[kPWalks], totals.outs, 2);
    more.strikeouts_per_walk = Quotient(c[kPStrikeOuts], c[kPWalks], 2);
    more.winning_percentage = Quotient(totals.wins, totals.wins + totals.losses, 3);
    return more;
}

std::string AverageFigureText(const std::optional<Decimal>& figure) {
    return figure ? AverageText(engine::Value(*figure)) : kNoValue;
}

std::string FigureText(const std::optional<Decimal>& figure) {
    return figure ? DisplayText(engine::Value(*figure)) : kNoValue;
}

}  // namespace data
