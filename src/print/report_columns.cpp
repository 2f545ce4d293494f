/*
 * Builds a report's column list from the ticked boxes, titles each column from the string table,
 * and lays the columns out for the page. ReportColumns fixes which columns appear and in what
 * order, LayOutColumns gives each a width and a left edge from the measured texts, and FitColumns
 * repeats that layout at falling point sizes until the last column ends within the page width.
 * BoxesOf ties each tick box of the print selection to the cell its column shows.
 */
#include "print/report_columns.h"

#include <algorithm>
#include <array>

#include "kit/string_res.h"

namespace {

// The order here is the order of the batting statistic columns, since ReportColumns walks these
// boxes rather than the ticked list.
constexpr std::array<StatBox, 10> kHittingBoxes = {{
    {"SinglesBox", SSinglesCaption, Cell::Hits},
    {"DoublesBox", SDoublesCaption, Cell::Doubles},
    {"TriplesBox", STriplesCaption, Cell::Triples},
    {"HomerunsBox", SHomerunsCaption, Cell::HR},
    {"StrikeoutsBox", SStrikeoutsCaption, Cell::Strikeouts},
    {"RunsBox", SRunsHeading, Cell::Runs},
    {"RBIsBox", SRBIsCaption, Cell::RBI},
    {"WalksBox", SWalksCaption, Cell::Walks},
    {"AtBatsBox", SAtBatsCaption, Cell::AtBats},
    {"StolenBasesBox", SStolenBasesCaption, Cell::StolenBases},
}};
// Walks and strikeouts share captions with the hitting boxes, but their cells differ, so a ticked
// list tells the two groups apart by cell.
constexpr std::array<StatBox, 7> kPitchingBoxes = {{
    {"HitsAllowedBox", SHitsAllowedCaption, Cell::PHits},
    {"EarnedRunsBox", SEarnedRunsCaption, Cell::PRuns},
    {"PWalksBox", SWalksCaption, Cell::PWalks},
    {"PStrikeoutsBox", SStrikeoutsCaption, Cell::PStrikeOuts},
    {"InningsBox", SInningsLabel, Cell::Innings},
    {"WonBox", SWonCaption, Cell::Won},
    {"LostBox", SLostCaption, Cell::Lost},
}};

// FitColumns tries 8, then 7, then 6 point: at most three layouts.
constexpr int kValuePoints = 8;
constexpr int kSmallestPoints = 6;
constexpr int kGapBlanks = 5;  // the column gap, in blanks of the values' font

// The spray chart's result list holds "HR" as its fourth text.
constexpr int kHomeRunTitle = SResultFirst + 3;

// Column titles are separate strings from the box captions, so a column can be titled differently
// from the tick box that adds it.
int TitleOf(Cell cell) {
    switch (cell) {
        case Cell::Opponent:
            return SOpponentCaption;
        case Cell::GameDate:
            return SGameDateCaption;
        case Cell::Hits:
            return SSinglesTitle;
        case Cell::Doubles:
            return SDoublesTitle;
        case Cell::Triples:
            return STriplesTitle;
        case Cell::HR:
            return kHomeRunTitle;
        case Cell::Strikeouts:
            return SStrikeoutsTitle;
        case Cell::Runs:
            return SRunsTitle;
        case Cell::RBI:
            return SRBITitle;
        case Cell::Walks:
            return SWalksTitle;
        case Cell::AtBats:
            return SAtBatsTitle;
        case Cell::StolenBases:
            return SStolenBasesTitle;
        case Cell::PHits:
            return SHitsHeading;
        case Cell::PRuns:
            return SRunsHeading;
        case Cell::PWalks:
            return SWalksCaption;
        case Cell::PStrikeOuts:
            return SStrikeoutsTitle;
        case Cell::Innings:
            return SInningsLabel;
        case Cell::Won:
            return SWonCaption;
        case Cell::Lost:
            return SLostCaption;
        case Cell::BatAverage:
            return SBatAvgTitle;
        case Cell::Slugging:
            return SSluggingTitle;
        case Cell::OnBase:
            return SOnBaseTitle;
        case Cell::ERA:
            return SERACaption;
        case Cell::Result:
            return SResultColumn;
        case Cell::Score:
            return SScoreColumn;
    }
    // Reached only by a value outside the named enumerators, since each enumerator has its case.
    return SOpponentCaption;
}

}  // namespace

// The title is loaded on every call; width and x stay 0 until LayOutColumns sets them.
ReportColumn ColumnOf(Cell cell) {
    return {cell, LoadStr(TitleOf(cell))};
}

std::span<const StatBox> BoxesOf(ReportKind kind) {
    if (kind == ReportKind::Batting) return kHittingBoxes;
    return kPitchingBoxes;
}

QString KindWord(ReportKind kind) {
    return LoadStr(kind == ReportKind::Batting ? SBattingKind : SPitchingChoice);
}

// A cell ticked twice still adds one column, and a ticked cell that is not among the kind's boxes
// adds none. Batting gives at most 2 + 10 + 3 = 15 columns, pitching at most 2 + 7 + 1 = 10.
std::vector<ReportColumn> ReportColumns(ReportKind kind, const std::vector<Cell>& ticked) {
    std::vector<ReportColumn> columns = {ColumnOf(Cell::Opponent), ColumnOf(Cell::GameDate)};
    for (const StatBox& box : BoxesOf(kind)) {
        if (std::find(ticked.begin(), ticked.end(), box.cell) != ticked.end()) {
            columns.push_back(ColumnOf(box.cell));
        }
    }
    if (kind == ReportKind::Batting) {
        for (Cell cell : {Cell::BatAverage, Cell::Slugging, Cell::OnBase}) {
            columns.push_back(ColumnOf(cell));
        }
    } else {
        columns.push_back(ColumnOf(Cell::ERA));
    }
    return columns;
}

// Only the detail and totals lines are measured, not the report title. Example with gap 10: widths
// 60, 40 and 30 put the columns at x 0, 70 and 120.
void LayOutColumns(std::vector<ReportColumn>& columns, const ReportContent& content,
                   const std::function<int(const QString&)>& textWidth, int gap) {
    int x = 0;
    for (ReportColumn& column : columns) {
        column.width = textWidth(column.title);
        const auto widen = [&](const ReportLine& line) {
            column.width = std::max(column.width, textWidth(line[column.cell]));
        };
        for (const ReportLine& line : content.details) widen(line);
        for (const TotalsBlock& block : content.totals) widen(block.line);
        column.x = x;
        x += column.width + gap;
    }
}

// Each point size starts again from the unlaid `columns`, so narrowing at one size never carries
// into the next. `columns` must not be empty and must start with the opponent column. Example with
// pageWidth 1000: the last column ends at 1080, overflow 80. An opponent width of 200 with a title
// of 90 narrows to 120, moved 80 equals overflow, and the layout is kept. An opponent width of 150
// narrows only to 90, moved 60, so the next smaller size is tried.
ColumnFit FitColumns(const std::vector<ReportColumn>& columns, const ReportContent& content,
                     int pageWidth, const std::function<int(int, const QString&)>& textWidth) {
    ColumnFit fit;
    for (int points = kValuePoints; points >= kSmallestPoints; --points) {
        const auto width = [&](const QString& text) { return textWidth(points, text); };
        fit = {points, columns};
        LayOutColumns(fit.columns, content, width, kGapBlanks * width(QStringLiteral(" ")));
        const ReportColumn& last = fit.columns.back();
        const int overflow = last.x + last.width - pageWidth;
        if (overflow <= 0) break;
        // The opponent column is the first one: narrowing it moves every other column left.
        ReportColumn& opponent = fit.columns.front();
        const int narrowed = std::max(width(opponent.title), opponent.width - overflow);
        const int moved = opponent.width - narrowed;
        opponent.width = narrowed;
        for (size_t i = 1; i < fit.columns.size(); ++i) fit.columns[i].x -= moved;
        if (moved == overflow) break;
    }
    return fit;
}

// The CSV export and the printed totals blocks both choose their columns with this.
bool ShowsInTotals(const ReportColumn& column) {
    return column.cell != Cell::Opponent && column.cell != Cell::GameDate &&
           column.cell != Cell::Result && column.cell != Cell::Score;
}
