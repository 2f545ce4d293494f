#include "data/game_outcome.h"

#include "data/engine_table.h"

namespace data {

GameOutcome GameOutcomeOf(const EngineTable& games, engine::Date today) {
    const int32_t team = games.FieldByName("TeamRuns").AsInteger();
    const int32_t opponent = games.FieldByName("OppRuns").AsInteger();
    if (team > opponent) return GameOutcome::kWon;
    if (team < opponent) return GameOutcome::kLost;
    const engine::Value played = games.FieldByName("GameDate").Value();
    if (played.IsDate() && played.AsDate().day <= today.day) return GameOutcome::kTied;
    return GameOutcome::kNotPlayed;
}

}  // namespace data
