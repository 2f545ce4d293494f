#pragma once
// The plotted balls of a season as stored, read by query for printing (the spray chart
// window reads them through its table instead).

#include <cstdint>
#include <vector>

#include "data/plotted_balls.h"
#include "engine/database.h"

namespace data {

// The balls of the season (its SeasonNum) in the order they were plotted.
std::vector<PlottedBall> SeasonBallsOf(engine::Database& db, int32_t season_num);

}  // namespace data
