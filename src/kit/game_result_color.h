// The colour a game is listed in, by its own score: a win green, a loss red, a tie grey once
// its day has come and black before (a game not yet played).
#pragma once

#include <QColor>
#include <QDate>

namespace data {
class EngineTable;
}

// The colour of the current row of the Games table, on the day `today`.
QColor GameResultColor(const data::EngineTable& games, const QDate& today);
