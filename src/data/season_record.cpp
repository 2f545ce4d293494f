/*
 * Counts a season's wins, losses and ties from each game's score and date. OutcomeOfScore decides,
 * with today, which games count as not played, and RecordText formats the totals as won-lost-tied.
 */
#include "data/season_record.h"

#include "data/game_outcome.h"
#include "data/query_reads.h"
#include "engine/query.h"

namespace data {

SeasonRecord SeasonRecordOf(engine::Database& db, int32_t season_num, engine::Date today) {
    engine::Query games(db,
                        "SELECT TeamRuns, OppRuns, GameDate FROM Games WHERE SeasonNum = :season");
    games.SetParam("season", engine::Value(season_num));
    games.Open();
    SeasonRecord record;
    for (int64_t row = 0; row < games.RowCount(); ++row) {
        const engine::QueryValue& date = games.Get(row, "GameDate");
        // A null date is passed on as nullopt and null runs as 0, leaving OutcomeOfScore to judge
        // such rows.
        const GameOutcome outcome = OutcomeOfScore(
            IntegerOrZero(games.Get(row, "TeamRuns")), IntegerOrZero(games.Get(row, "OppRuns")),
            date.IsDate() ? std::optional(date.AsDate()) : std::nullopt, today);
        switch (outcome) {
            case GameOutcome::kWon:
                ++record.won;
                break;
            case GameOutcome::kLost:
                ++record.lost;
                break;
            case GameOutcome::kTied:
                ++record.tied;
                break;
            // Games not played are counted nowhere, so the three totals can sum to fewer than the
            // season's games.
            case GameOutcome::kNotPlayed:
                break;
        }
    }
    return record;
}

// For 5 wins, 3 losses and 1 tie this gives "5-3-1"; ties are always shown, even at 0.
std::string RecordText(const SeasonRecord& record) {
    return std::to_string(record.won) + "-" + std::to_string(record.lost) + "-" +
           std::to_string(record.tied);
}

}  // namespace data
