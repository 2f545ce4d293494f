/*
 * Lays out the "More" board as two captioned columns of value labels, hitting from the left edge
 * and pitching 180 pixels across, and fills them from a totals row. The constructor records each
 * value label in lines_ in the order it is created, and showFigures writes the figure texts into
 * those labels by the same index, so the two depend on that order. With no totals, every value is
 * cleared.
 */
#include "games/more_figures_board.h"

#include "games/board_labels.h"
#include "kit/more_figure_texts.h"
#include "kit/string_res.h"
#include "widgets/db_outlined_label.h"

namespace {

constexpr int kCaptionSize = 13;
constexpr int kHeadingSize = 16;
constexpr int kRowPitch = 24;

struct FigureLine {
    const char* caption;
    int text;
    const char* value;
};

}  // namespace

MoreFiguresBoard::MoreFiguresBoard(QWidget* parent) : QWidget(parent) {
    setObjectName("MorePage");
    const auto board = [this](const char* heading, int headingText, QPoint at, int captionWidth,
                              int valueWidth, const std::vector<FigureLine>& shown) {
        MakeCaption(this, heading, headingText, {at, QSize(200, 22)}, kHeadingSize);
        at += QPoint(0, 24);
        for (const FigureLine& line : shown) {
            MakeCaption(this, line.caption, line.text, {at, QSize(captionWidth, kRowPitch)},
                        kCaptionSize);
            DbOutlinedLabel* value = MakeValueLabel(
                this, line.value, {at + QPoint(captionWidth, 0), QSize(valueWidth, kRowPitch)},
                kCaptionSize);
            // lines_ keeps the heading and caption text ids with the label, in creation order: six
            // hitting lines, then five pitching lines.
            lines_.push_back({headingText, line.text, value});
            at += QPoint(0, kRowPitch);
        }
    };
    board("MoreHittingLabel", SHittingHeading, {0, 0}, 116, 50,
          {{"GamesLabel", SGamesCaption, "GamesValue"},
           {"OPSLabel", SOPSCaption, "OPSValue"},
           {"TotalBasesLabel", STotalBasesCaption, "TotalBasesValue"},
           {"ExtraBaseHitsLabel", SExtraBaseHitsCaption, "ExtraBaseHitsValue"},
           {"WalksPerStrikeoutLabel", SWalksPerStrikeoutCaption, "WalksPerStrikeoutValue"},
           {"StealsPerGameLabel", SStealsPerGameCaption, "StealsPerGameValue"}});
    board("MorePitchingLabel", SPitchingHeading, {180, 0}, 110, 70,
          {{"WHIPLabel", SWHIPCaption, "WHIPValue"},
           {"StrikeoutsPerNineLabel", SStrikeoutsPerNineCaption, "StrikeoutsPerNineValue"},
           {"WalksPerNineLabel", SWalksPerNineCaption, "WalksPerNineValue"},
           {"StrikeoutsPerWalkLabel", SStrikeoutsPerWalkCaption, "StrikeoutsPerWalkValue"},
           {"WinPercentLabel", SWinPercentCaption, "WinPercentValue"}});
}

void MoreFiguresBoard::showFigures(const std::optional<data::Totals>& totals, int64_t games) {
    std::vector<FigureText> texts;
    // Without totals, texts stays empty and the loop below clears every value rather than indexing
    // into it.
    if (totals) texts = MoreFigureTexts(data::MoreFiguresOf(*totals, games), games);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Each line takes the text at its own index in the figure texts.
        lines_[i].value->setText(texts.empty() ? QString() : texts[i].value);
    }
}
