#pragma once
// What names a game to the user: its date and its opponent, for the games of one season.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/database.h"
#include "engine/value.h"

namespace data {

struct GameTag {
    std::optional<engine::Date> date;  // none for a game stored without one
    std::string opponent;              // empty for a team that is gone
};

// The season's games (by SeasonNum) by their GameID.
std::map<int32_t, GameTag> SeasonGameTags(engine::Database& db, int32_t season);

}  // namespace data
