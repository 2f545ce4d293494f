#pragma once
// A season's record, won-lost-tied, counted from its games' own scores as the game lists
// colour them: a game not played yet counts for nothing.

#include <cstdint>
#include <string>

#include "engine/database.h"
#include "engine/value.h"

namespace data {

struct SeasonRecord {
    int64_t won = 0;
    int64_t lost = 0;
    int64_t tied = 0;
};

// The record of the season (its SeasonNum) on the day `today`.
SeasonRecord SeasonRecordOf(engine::Database& db, int32_t season_num, engine::Date today);

// "12-5-1": won, lost and tied, the ties shown also when there are none, so that the three
// figures always read the same way.
std::string RecordText(const SeasonRecord& record);

}  // namespace data
