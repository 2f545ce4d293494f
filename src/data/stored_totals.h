#pragma once
// Season and career totals as the Stats and CareerStats rows hold them, read by query: the
// counts and the figures stored beside them, as the statistics window shows them.

#include <cstdint>
#include <optional>

#include "data/statistics.h"
#include "engine/database.h"

namespace data {

struct StoredTotals {
    Totals totals;    // counts, outs, wins and losses; a null field reads as 0
    Figures figures;  // the stored averages, innings and earned run average
};

// The user's Stats row of the season (its SeasonNum); none when there is no such row.
std::optional<StoredTotals> SeasonTotalsOf(engine::Database& db, int32_t season_num,
                                           int32_t user_num);
// The user's CareerStats row; none when there is no such row.
std::optional<StoredTotals> CareerTotalsOf(engine::Database& db, int32_t user_num);

}  // namespace data
