#pragma once
// A season's games as stored, in the order they were played: by date, then by entry. The
// trends and the printed season book read them this way.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/statistics.h"
#include "engine/database.h"
#include "engine/value.h"

namespace data {

struct SeasonGame {
    std::optional<engine::Date> date;  // none for a row without a date
    int64_t game_id = 0;
    int32_t opponent_id = 0;
    int64_t team_runs = 0;
    int64_t opp_runs = 0;
    GameLine line;  // its counts, outs, won and lost flags and game length
};

// The games of the season (its SeasonNum); a null count reads as 0.
std::vector<SeasonGame> SeasonGamesOf(engine::Database& db, int32_t season_num);

// The season's innings per game (its GameLength); 0 when the season is not stored.
int64_t SeasonGameLength(engine::Database& db, int32_t season_num);

}  // namespace data
