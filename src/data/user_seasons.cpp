/*
 * Reads a user's seasons with one query, names each season's team through TeamNames, sorts them by
 * year and then team id, and labels each one with its year, adding the team's name only when the
 * user has more than one season in that year.
 */
#include "data/user_seasons.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "data/query_reads.h"
#include "engine/query.h"

namespace data {

std::vector<UserSeason> UserSeasonsOf(engine::Database& db, int32_t user_num) {
    engine::Query query(db, "SELECT SeasonNum, Year, TeamID FROM Seasons WHERE UserNum = :user");
    query.SetParam("user", engine::Value(user_num));
    query.Open();
    const std::map<int32_t, std::string> teams = TeamNames(db);
    std::vector<UserSeason> seasons;
    // Counts seasons per year text, with a non-text year counted under the empty text; two seasons
    // of 2019 are each labelled "2019 " plus their team name, while a lone 2020 season is labelled
    // just "2020".
    std::map<std::string, int> seasons_in_year;
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        const engine::QueryValue& year = query.Get(row, "Year");
        UserSeason season;
        season.season_num = static_cast<int32_t>(IntegerOrZero(query.Get(row, "SeasonNum")));
        season.year = year.IsText() ? year.Text() : std::string();
        season.team_id = static_cast<int32_t>(IntegerOrZero(query.Get(row, "TeamID")));
        if (const auto team = teams.find(season.team_id); team != teams.end()) {
            season.team = team->second;
        }
        ++seasons_in_year[season.year];
        seasons.push_back(std::move(season));
    }
    // Years compare as text; the stable sort keeps query order for two seasons with the same year
    // and team id.
    std::stable_sort(seasons.begin(), seasons.end(), [](const UserSeason& a, const UserSeason& b) {
        return std::tie(a.year, a.team_id) < std::tie(b.year, b.team_id);
    });
    for (UserSeason& season : seasons) {
        season.label =
            seasons_in_year[season.year] > 1 ? season.year + " " + season.team : season.year;
    }
    return seasons;
}

}  // namespace data
