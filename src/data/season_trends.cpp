#include "data/season_trends.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "data/more_statistics.h"
#include "data/query_reads.h"
#include "data/schema_defs.h"
#include "engine/query.h"

namespace data {

namespace {

struct SeasonKey {
    std::string year;
    int32_t team_id = 0;
    int32_t season_num = 0;
};

std::vector<SeasonKey> SeasonsInOrder(engine::Database& db, int32_t user_num) {
    engine::Query query(db, "SELECT SeasonNum, Year, TeamID FROM Seasons WHERE UserNum = :user");
    query.SetParam("user", engine::Value(user_num));
    query.Open();
    std::vector<SeasonKey> seasons;
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        const engine::QueryValue& year = query.Get(row, "Year");
        seasons.push_back({year.IsText() ? year.Text() : std::string(),
                           static_cast<int32_t>(IntegerOrZero(query.Get(row, "TeamID"))),
                           static_cast<int32_t>(IntegerOrZero(query.Get(row, "SeasonNum")))});
    }
    std::stable_sort(seasons.begin(), seasons.end(), [](const SeasonKey& a, const SeasonKey& b) {
        return std::tie(a.year, a.team_id) < std::tie(b.year, b.team_id);
    });
    return seasons;
}

// A stored figure where its denominator is not zero.
std::optional<engine::Decimal> Kept(const engine::QueryValue& stored, bool has_denominator) {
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
        row_of_season[static_cast<int32_t>(IntegerOrZero(stats.Get(row, "SeasonID")))] = row;
    }
    const std::vector<SeasonKey> seasons = SeasonsInOrder(db, user_num);
    const std::map<int32_t, std::string> teams = TeamNames(db);
    std::map<std::string, int> seasons_in_year;
    for (const SeasonKey& season : seasons) ++seasons_in_year[season.year];

    std::vector<SeasonTrend> trends;
    for (const SeasonKey& season : seasons) {
        const auto found = row_of_season.find(season.season_num);
        if (found == row_of_season.end()) continue;
        const int64_t row = found->second;
        Totals totals;
        for (size_t i = 0; i < kCountedFields.size(); ++i) {
            totals.counts[i] = IntegerOrZero(stats.Get(row, kCountedFields[i]));
        }
        totals.outs = OutsOf(DecimalOrZero(stats.Get(row, "Innings")));
        const MoreFigures more = MoreFiguresOf(totals, 0);
        const auto& c = totals.counts;

        SeasonTrend trend;
        trend.year = season.year;
        if (const auto team = teams.find(season.team_id); team != teams.end()) {
            trend.team = team->second;
        }
        trend.label =
            seasons_in_year[season.year] > 1 ? season.year + " " + trend.team : season.year;
        trend.bat_average = Kept(stats.Get(row, "BatAverage"), c[kAtBats] > 0);
        trend.slugging = Kept(stats.Get(row, "Slugging"), c[kAtBats] > 0);
        trend.on_base = Kept(stats.Get(row, "OnBase"), c[kAtBats] + c[kWalks] > 0);
        trend.ops = more.ops;
        trend.era = Kept(stats.Get(row, "ERA"), totals.outs > 0);
        trend.whip = more.whip;
        trends.push_back(std::move(trend));
    }
    return trends;
}

}  // namespace data
