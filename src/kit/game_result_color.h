// The colour a game is listed in, by its outcome: a win green, a loss red, a tie grey and a
// game not yet played black.
#pragma once

#include <QColor>
#include <QDate>

#include "data/game_outcome.h"

namespace data {
class EngineTable;
}

QColor GameOutcomeColor(data::GameOutcome outcome);
// The colour of the current row of the Games table, on the day `today`.
QColor GameResultColor(const data::EngineTable& games, const QDate& today);
