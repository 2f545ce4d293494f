#pragma once
// What a game came to, by its own score, and how a list shows it.

#include <optional>
#include <string>

#include "engine/value.h"

namespace data {

class EngineTable;

enum class GameOutcome { kWon, kLost, kTied, kNotPlayed };

// More runs than the opponent won, fewer lost; level runs a tie once the game's day has come
// (`played` on or before `today`), and a game not played yet before it or without a date.
GameOutcome OutcomeOfScore(int64_t team_runs, int64_t opp_runs, std::optional<engine::Date> played,
                           engine::Date today);

// The outcome of the current row of the Games table on the day `today`.
GameOutcome GameOutcomeOf(const EngineTable& games, engine::Date today);

// The result's letter, "W", "L" or "T"; empty for a game not played yet.
std::string OutcomeLetter(GameOutcome outcome);
// The score with the team's runs first, "7-1"; empty for a game not played yet.
std::string RunsText(GameOutcome outcome, int64_t team_runs, int64_t opp_runs);
// The result and the score as the game lists show them: "W 7-1", "L 2-5", "T 3-3"; empty for
// a game not played yet.
std::string ScoreText(GameOutcome outcome, int64_t team_runs, int64_t opp_runs);
// The same for the current row of the Games table.
std::string GameScoreText(const EngineTable& games, engine::Date today);

}  // namespace data
