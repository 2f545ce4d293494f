#include "games/more_figures_board.h"

#include <string>

#include "games/board_labels.h"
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

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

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
    QStringList texts;
    if (totals) {
        const data::MoreFigures more = data::MoreFiguresOf(*totals, games);
        texts = {QString::number(games),
                 Text(data::AverageFigureText(more.ops)),
                 QString::number(more.total_bases),
                 QString::number(more.extra_base_hits),
                 Text(data::FigureText(more.walks_per_strikeout)),
                 Text(data::FigureText(more.stolen_bases_per_game)),
                 Text(data::FigureText(more.whip)),
                 Text(data::FigureText(more.strikeouts_per_nine)),
                 Text(data::FigureText(more.walks_per_nine)),
                 Text(data::FigureText(more.strikeouts_per_walk)),
                 Text(data::AverageFigureText(more.winning_percentage))};
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i].value->setText(texts.isEmpty() ? QString() : texts[static_cast<qsizetype>(i)]);
    }
}
