/*
 * Builds a map from each GameID of one season to the game's date and its opponent's name. It uses
 * a parameterized query and a single TeamNames lookup, and leaves the name empty for an opponent
 * that no longer has a name.
 */
#include "data/game_tags.h"

#include "data/query_reads.h"
#include "engine/query.h"

namespace data {

std::map<int32_t, GameTag> SeasonGameTags(engine::Database& db, int32_t season) {
    engine::Query games(db,
                        "SELECT GameID, GameDate, OpponentID FROM Games WHERE SeasonNum = :season");
    games.SetParam("season", engine::Value(season));
    games.Open();
    // Team names are read once and then looked up for every game.
    const std::map<int32_t, std::string> teams = TeamNames(db);
    std::map<int32_t, GameTag> tags;
    for (int64_t row = 0; row < games.RowCount(); ++row) {
        GameTag tag;
        if (const engine::QueryValue& date = games.Get(row, "GameDate"); date.IsDate()) {
            tag.date = date.AsDate();
        }
        const auto opponent = static_cast<int32_t>(IntegerOrZero(games.Get(row, "OpponentID")));
        if (const auto team = teams.find(opponent); team != teams.end())
            tag.opponent = team->second;
        // Rows are keyed by GameID, so a later row with the same id replaces an earlier one.
        tags[static_cast<int32_t>(IntegerOrZero(games.Get(row, "GameID")))] = tag;
    }
    return tags;
}

}  // namespace data
