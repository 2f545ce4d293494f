/*
 * Builds trend points of a user's seasons from that user's stored Stats rows. One query loads all
 * the rows, keyed by SeasonID. The list from UserSeasonsOf then sets the order and supplies year,
 * team and label, and a season without a totals row is skipped. Averages and ERA are the stored
 * fields; OPS and WHIP are computed by MoreFiguresOf from the counts.
 */
#include "data/season_trends.h"

#include <map>

#include "data/more_statistics.h"
#include "data/query_reads.h"
#include "data/schema_defs.h"
#include "data/user_seasons.h"
#include "engine/query.h"

namespace data {

namespace {

// A stored figure where its denominator is not zero.
std::optional<engine::Decimal> Kept(const engine::QueryValue& stored, bool has_denominator) {
    // A zero denominator yields no value instead of the stored 0.
    if (!has_denominator) return std::nullopt;
    return DecimalOrZero(stored);
}

}  // namespace

std::vector<SeasonTrend> SeasonTrendsOf(engine::Database& db, int32_t user_num) {
    engine::Query stats(db, "SELECT * FROM Stats WHERE PlayerID = :user");
    stats.SetParam("user", engine::Value(user_num));
    stats.Open();
    std::map<int32_t, int64_t> row_of_season;
    for (int64_t row = 0; row < stats.RowCount(); ++row) {
        // When two rows share a SeasonID the later row is kept; a null SeasonID is filed under 0.
        row_of_season[static_cast<int32_t>(IntegerOrZero(stats.Get(row, "SeasonID")))] = row;
    }
    const std::vector<UserSeason> seasons = UserSeasonsOf(db, user_num);

    std::vector<SeasonTrend> trends;
    for (const UserSeason& season : seasons) {
        const auto found = row_of_season.find(season.season_num);
        if (found == row_of_season.end()) continue;
        const int64_t row = found->second;
        Totals totals;
        for (size_t i = 0; i < kCountedFields.size(); ++i) {
            totals.counts[i] = IntegerOrZero(stats.Get(row, kCountedFields[i]));
        }
        // Innings are turned into whole outs so that MoreFiguresOf works on the thirds grid.
        totals.outs = OutsOf(DecimalOrZero(stats.Get(row, "Innings")));
        const MoreFigures more = MoreFiguresOf(totals, 0);
        const auto& c = totals.counts;

        SeasonTrend trend;
        trend.year = season.year;
        trend.team = season.team;
        trend.label = season.label;
        trend.bat_average = Kept(stats.Get(row, "BatAverage"), c[kAtBats] > 0);
        trend.slugging = Kept(stats.Get(row, "Slugging"), c[kAtBats] > 0);
        // On-base has at-bats plus walks as its denominator, so a season of walks alone still has
        // a value.
        trend.on_base = Kept(stats.Get(row, "OnBase"), c[kAtBats] + c[kWalks] > 0);
        trend.ops = more.ops;
        trend.era = Kept(stats.Get(row, "ERA"), totals.outs > 0);
        trend.whip = more.whip;
        trends.push_back(std::move(trend));
    }
    return trends;
}

}  // namespace data
