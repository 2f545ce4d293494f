/*
 * Reads stored season and career totals through parameterized queries. Each reader builds its
 * query and hands it to FirstRow, which opens it and maps only row 0 into StoredTotals. Null
 * fields read as zero, and the figures are returned as stored, not recomputed from the counts.
 */
#include "data/stored_totals.h"

#include "data/query_reads.h"
#include "data/schema_defs.h"
#include "engine/query.h"

namespace data {
namespace {

// The first row of the opened query as totals; none when it has no rows.
std::optional<StoredTotals> FirstRow(engine::Query& query) {
    query.Open();
    // A missing row gives no value, so callers can tell it apart from a row of zeros.
    if (query.RowCount() == 0) return std::nullopt;
    StoredTotals stored;
    for (size_t i = 0; i < kCountedFields.size(); ++i) {
        stored.totals.counts[i] = IntegerOrZero(query.Get(0, kCountedFields[i]));
    }
    stored.figures.innings = DecimalOrZero(query.Get(0, "Innings"));
    // Outs come from the stored innings, so 12.67 becomes 38 outs.
    stored.totals.outs = OutsOf(stored.figures.innings);
    stored.totals.wins = IntegerOrZero(query.Get(0, "Wins"));
    stored.totals.losses = IntegerOrZero(query.Get(0, "Losses"));
    stored.figures.bat_average = DecimalOrZero(query.Get(0, "BatAverage"));
    stored.figures.slugging = DecimalOrZero(query.Get(0, "Slugging"));
    stored.figures.on_base = DecimalOrZero(query.Get(0, "OnBase"));
    stored.figures.era = DecimalOrZero(query.Get(0, "ERA"));
    return stored;
}

}  // namespace

std::optional<StoredTotals> SeasonTotalsOf(engine::Database& db, int32_t season_num,
                                           int32_t user_num) {
    engine::Query query(db, "SELECT * FROM Stats WHERE SeasonID = :season AND PlayerID = :user");
    query.SetParam("season", engine::Value(season_num));
    query.SetParam("user", engine::Value(user_num));
    return FirstRow(query);
}

std::optional<StoredTotals> CareerTotalsOf(engine::Database& db, int32_t user_num) {
    engine::Query query(db, "SELECT * FROM CareerStats WHERE PlayerID = :user");
    query.SetParam("user", engine::Value(user_num));
    return FirstRow(query);
}

}  // namespace data
