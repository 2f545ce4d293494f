#pragma once
// The user's seasons as points of a trend: for each season with stored totals, in year
// order, the figures the trends chart draws.

#include <cstdint>
#include <string>
#include <vector>

#include "data/trend_figures.h"
#include "engine/database.h"

namespace data {

struct SeasonTrend : TrendFigures {
    std::string year;
    std::string team;
    // The year, made unique among the user's seasons by the team's name when two seasons
    // share a year.
    std::string label;
};

// The seasons of the user that have a totals row, ordered by year and then team, as the
// season list orders them. The averages and the earned run average are the stored ones.
std::vector<SeasonTrend> SeasonTrendsOf(engine::Database& db, int32_t user_num);

}  // namespace data
