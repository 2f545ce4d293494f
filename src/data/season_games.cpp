/*
 * Reads a season's games and its game length by query. SeasonGamesOf turns each Games row into a
 * SeasonGame, reading missing numbers as 0, missing flags as false and Innings as outs, then sorts
 * the games by date and GameID.
 */
#include "data/season_games.h"

#include <algorithm>
#include <tuple>

#include "data/query_reads.h"
#include "data/schema_defs.h"
#include "engine/query.h"

namespace data {

int64_t SeasonGameLength(engine::Database& db, int32_t season_num) {
    engine::Query season(db, "SELECT GameLength FROM Seasons WHERE SeasonNum = :season");
    season.SetParam("season", engine::Value(season_num));
    season.Open();
    // A season with no matching row gives 0; otherwise the first row returned is read.
    return season.RowCount() > 0 ? IntegerOrZero(season.Get(0, "GameLength")) : 0;
}

std::vector<SeasonGame> SeasonGamesOf(engine::Database& db, int32_t season_num) {
    engine::Query query(db, "SELECT * FROM Games WHERE SeasonNum = :season");
    query.SetParam("season", engine::Value(season_num));
    query.Open();
    std::vector<SeasonGame> games;
    games.reserve(static_cast<size_t>(query.RowCount()));
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        const engine::QueryValue& date = query.Get(row, "GameDate");
        const auto flag = [&](const char* field) {
            const engine::QueryValue& value = query.Get(row, field);
            // A null or non-boolean Won or Lost reads as false.
            return value.IsBoolean() && value.Boolean();
        };
        SeasonGame game;
        if (date.IsDate()) game.date = date.AsDate();
        game.game_id = IntegerOrZero(query.Get(row, "GameID"));
        game.opponent_id = static_cast<int32_t>(IntegerOrZero(query.Get(row, "OpponentID")));
        game.team_runs = IntegerOrZero(query.Get(row, "TeamRuns"));
        game.opp_runs = IntegerOrZero(query.Get(row, "OppRuns"));
        // counts follows kCountedFields index for index, so counts[0] is AtBats and counts[13] is
        // PStrikeOuts.
        for (size_t i = 0; i < kCountedFields.size(); ++i) {
            game.line.counts[i] = IntegerOrZero(query.Get(row, kCountedFields[i]));
        }
        game.line.outs = OutsOf(DecimalOrZero(query.Get(row, "Innings")));
        game.line.won = flag("Won");
        game.line.lost = flag("Lost");
        game.line.game_length = IntegerOrZero(query.Get(row, "GameLength"));
        games.push_back(game);
    }
    // A game without a date sorts first, as an empty date does in the tables' indexes.
    std::sort(games.begin(), games.end(), [](const SeasonGame& a, const SeasonGame& b) {
        // An empty std::optional orders before any date, and equal dates fall back to GameID, the
        // autoincrement entry order.
        return std::tie(a.date, a.game_id) < std::tie(b.date, b.game_id);
    });
    return games;
}

}  // namespace data
