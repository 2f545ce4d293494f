#pragma once
// The user's batting and pitching lines summed per opponent team, over one season or the
// whole career, read from the stored games with the engine's SQL.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/statistics.h"
#include "engine/database.h"

namespace data {

struct OpponentLine {
    int32_t opponent_id = 0;
    std::string opponent;  // the team's name; empty for a team that is gone
    int64_t games = 0;
    // Innings as whole outs, earned runs kept by game length as a career's are, so that the
    // earned run average weights each run by the length of its game.
    Totals totals;
    Figures figures;
};

// One line per opponent the user played, in order of the opponents' names; `season` limits
// the games to one season (its SeasonNum), none takes every season of the user.
std::vector<OpponentLine> OpponentLinesOf(engine::Database& db, int32_t user_num,
                                          std::optional<int32_t> season);

// The number of games the user played in the season, or in every season.
int64_t GamesPlayed(engine::Database& db, int32_t user_num, std::optional<int32_t> season);

}  // namespace data
