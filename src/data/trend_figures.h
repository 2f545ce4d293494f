#pragma once
// The figures a trend draws at each of its points, batting above and pitching below.

#include <optional>

#include "engine/decimal.h"

namespace data {

// A figure has no value where its denominator is zero (no at bats, no innings), so that a
// line leaves a gap there instead of a false zero.
struct TrendFigures {
    std::optional<engine::Decimal> bat_average;
    std::optional<engine::Decimal> on_base;
    std::optional<engine::Decimal> slugging;
    std::optional<engine::Decimal> ops;
    std::optional<engine::Decimal> era;
    std::optional<engine::Decimal> whip;
};

}  // namespace data
