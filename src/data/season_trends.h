#pragma once
// The user's seasons as points of a trend: for each season with stored totals, in year
// order, the figures the trends chart draws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/database.h"
#include "engine/decimal.h"

namespace data {

struct SeasonTrend {
    std::string year;
    std::string team;
    // The year, made unique among the user's seasons by the team's name when two seasons
    // share a year.
    std::string label;
    // A figure has no value where its denominator is zero (no at bats, no innings), so that
    // a season without batting or without pitching leaves a gap instead of a false zero.
    std::optional<engine::Decimal> bat_average;
    std::optional<engine::Decimal> on_base;
    std::optional<engine::Decimal> slugging;
    std::optional<engine::Decimal> ops;
    std::optional<engine::Decimal> era;
    std::optional<engine::Decimal> whip;
};

// The seasons of the user that have a totals row, ordered by year and then team, as the
// season list orders them. The averages and the earned run average are the stored ones.
std::vector<SeasonTrend> SeasonTrendsOf(engine::Database& db, int32_t user_num);

}  // namespace data
