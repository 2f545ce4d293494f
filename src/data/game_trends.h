#pragma once
// One season game by game as points of a trend: after each game, in the order the games were
// played, the running batting figures of the season so far, and for a game the player
// pitched the running pitching figures.

#include <cstdint>
#include <string>
#include <vector>

#include "data/trend_figures.h"
#include "engine/database.h"
#include "engine/value.h"

namespace data {

// Its figures are running ones over the season's games up to and including this one, rounded
// as the stored averages are. The earned run average (scaled to the season's innings per
// game) and WHIP have no value after a game the player did not pitch, so that the pitching
// line only has points for games pitched.
struct GameTrend : TrendFigures {
    engine::Date date;
    std::string opponent;  // the team's name; empty for a team that is gone
};

// The games of the season (its SeasonNum) ordered by date and then by entry.
std::vector<GameTrend> GameTrendsOf(engine::Database& db, int32_t season_num);

}  // namespace data
