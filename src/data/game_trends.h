#pragma once
// One season game by game as points of a trend: after each game, in the order the games were
// played, the running batting figures of the season so far, and for a game the player
// pitched the running pitching figures.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/value.h"

namespace data {

struct GameTrend {
    engine::Date date;
    std::string opponent;  // the team's name; empty for a team that is gone
    // Running figures over the season's games up to and including this one, rounded as the
    // stored averages are. A figure has no value while its denominator is zero.
    std::optional<engine::Decimal> bat_average;
    std::optional<engine::Decimal> on_base;
    std::optional<engine::Decimal> slugging;
    std::optional<engine::Decimal> ops;
    // Running earned run average (scaled to the season's innings per game) and WHIP; no value
    // after a game the player did not pitch, so that the pitching line only has points for
    // games pitched.
    std::optional<engine::Decimal> era;
    std::optional<engine::Decimal> whip;
};

// The games of the season (its SeasonNum) ordered by date and then by entry.
std::vector<GameTrend> GameTrendsOf(engine::Database& db, int32_t season_num);

}  // namespace data
