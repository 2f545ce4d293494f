/*
 * Builds the caption-and-text pairs of the More figures in a fixed order, whose first six entries
 * must stay the hitting figures counted by kMoreHittingFigures.
 */
#include "kit/more_figure_texts.h"

#include "kit/string_res.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

std::vector<FigureText> MoreFigureTexts(const data::MoreFigures& more, int64_t games) {
    // Counts are written as plain numbers, and the games count comes from the caller rather than
    // from `more`; OPS and winning percentage use the average style of text.
    return {{SGamesCaption, QString::number(games)},
            {SOPSCaption, Text(data::AverageFigureText(more.ops))},
            {STotalBasesCaption, QString::number(more.total_bases)},
            {SExtraBaseHitsCaption, QString::number(more.extra_base_hits)},
            {SWalksPerStrikeoutCaption, Text(data::FigureText(more.walks_per_strikeout))},
            {SStealsPerGameCaption, Text(data::FigureText(more.stolen_bases_per_game))},
            {SWHIPCaption, Text(data::FigureText(more.whip))},
            {SStrikeoutsPerNineCaption, Text(data::FigureText(more.strikeouts_per_nine))},
            {SWalksPerNineCaption, Text(data::FigureText(more.walks_per_nine))},
            {SStrikeoutsPerWalkCaption, Text(data::FigureText(more.strikeouts_per_walk))},
            {SWinPercentCaption, Text(data::AverageFigureText(more.winning_percentage))}};
}
