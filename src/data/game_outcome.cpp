/*
 * Turns a game's runs and date into won, lost, tied or not played, and that outcome into the
 * letter and score text the game lists show. OutcomeOfScore decides, GameOutcomeOf reads the
 * current games row into it, and the text functions build on one another. Each text is empty for a
 * game not played.
 */
#include "data/game_outcome.h"

#include "data/engine_table.h"

namespace data {

GameOutcome OutcomeOfScore(int64_t team_runs, int64_t opp_runs, std::optional<engine::Date> played,
                           engine::Date today) {
    // The score decides before the date, so a 7-1 game dated in the future is still a win.
    if (team_runs > opp_runs) return GameOutcome::kWon;
    if (team_runs < opp_runs) return GameOutcome::kLost;
    // Only level runs reach the date: 0-0 dated on or before today is a tie, while 0-0 dated after
    // today or with no date is not played yet.
    if (played && *played <= today) return GameOutcome::kTied;
    return GameOutcome::kNotPlayed;
}

namespace {

std::optional<engine::Date> GameDateOf(const EngineTable& games) {
    const engine::Value played = games.FieldByName("GameDate").Value();
    // A null or non-date value is treated as no date.
    if (!played.IsDate()) return std::nullopt;
    return played.AsDate();
}

}  // namespace

GameOutcome GameOutcomeOf(const EngineTable& games, engine::Date today) {
    return OutcomeOfScore(games.FieldByName("TeamRuns").AsInteger(),
                          games.FieldByName("OppRuns").AsInteger(), GameDateOf(games), today);
}

std::string OutcomeLetter(GameOutcome outcome) {
    switch (outcome) {
        case GameOutcome::kWon:
            return "W";
        case GameOutcome::kLost:
            return "L";
        case GameOutcome::kTied:
            return "T";
        case GameOutcome::kNotPlayed:
            return {};
    }
    // Reached only by a value that matches none of the enumerators.
    return {};
}

std::string RunsText(GameOutcome outcome, int64_t team_runs, int64_t opp_runs) {
    if (outcome == GameOutcome::kNotPlayed) return {};
    return std::to_string(team_runs) + "-" + std::to_string(opp_runs);
}

std::string ScoreText(GameOutcome outcome, int64_t team_runs, int64_t opp_runs) {
    if (outcome == GameOutcome::kNotPlayed) return {};
    // For example, kLost with 2 and 5 gives "L" + " " + "2-5", that is "L 2-5".
    return OutcomeLetter(outcome) + " " + RunsText(outcome, team_runs, opp_runs);
}

std::string GameScoreText(const EngineTable& games, engine::Date today) {
    return ScoreText(GameOutcomeOf(games, today), games.FieldByName("TeamRuns").AsInteger(),
                     games.FieldByName("OppRuns").AsInteger());
}

}  // namespace data
