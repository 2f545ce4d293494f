#pragma once
// What a game came to, by its own score.

#include "engine/value.h"

namespace data {

class EngineTable;

enum class GameOutcome { kWon, kLost, kTied, kNotPlayed };

// The outcome of the current row of the Games table on the day `today`: more runs than the
// opponent won, fewer lost; level runs a tie once the game's day has come, and a game not
// played yet before it.
GameOutcome GameOutcomeOf(const EngineTable& games, engine::Date today);

}  // namespace data
