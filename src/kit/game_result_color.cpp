/*
 * Turns a game's outcome into the colour its row is listed in, after asking the engine for the
 * outcome on the given day.
 */
#include "kit/game_result_color.h"

#include "widgets/engine_date.h"

QColor GameOutcomeColor(data::GameOutcome outcome) {
    switch (outcome) {
        case data::GameOutcome::kWon: return {0x00, 0x80, 0x00};
        case data::GameOutcome::kLost: return {0xff, 0x00, 0x00};
        case data::GameOutcome::kTied: return {0x80, 0x80, 0x80};
        case data::GameOutcome::kNotPlayed: return Qt::black;
    }
    // Reached only for a value outside the four outcomes, which is shown black like an unplayed
    // game.
    return Qt::black;
}

QColor GameResultColor(const data::EngineTable& games, const QDate& today) {
    return GameOutcomeColor(data::GameOutcomeOf(games, ToEngineDate(today)));
}
