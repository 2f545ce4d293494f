// The More figures as the program shows and prints them: a caption and a text for each, the
// hitting figures first (games, OPS, total bases, extra-base hits, walks per strikeout,
// steals per game), then the pitching ones (WHIP, strikeouts and walks per nine, strikeouts
// per walk, winning percentage). A figure without a value reads "-".
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "data/more_statistics.h"

struct FigureText {
    int caption;  // in the string table
    QString value;
};

// The hitting figures are the first kMoreHittingFigures.
inline constexpr int kMoreHittingFigures = 6;

std::vector<FigureText> MoreFigureTexts(const data::MoreFigures& more, int64_t games);
