// What a statistics report holds, as the texts its cells show: the title, one detail line
// per printed game (or game date), and the totals blocks that follow. The games report and
// the team report fill it; the printed page and the CSV export lay it out.
#pragma once

#include <QString>
#include <array>
#include <vector>

// The report kind, chosen in the print selection ("Hitting" gives the batting report).
enum class ReportKind { Batting, Pitching };

// Every value a report line can show, one per possible column.
enum class Cell {
    Opponent,
    GameDate,
    Hits,
    Doubles,
    Triples,
    HR,
    Strikeouts,
    Runs,
    RBI,
    Walks,
    AtBats,
    StolenBases,
    PHits,
    PRuns,
    PWalks,
    PStrikeOuts,
    Innings,
    Won,
    Lost,
    BatAverage,
    Slugging,
    OnBase,
    ERA,
    // A game's result ("W", "L", "T"; empty for a game not played yet) and its score with the
    // team's runs first ("7-1"); the game log CSV shows them, a printed page does not.
    Result,
    Score,
};
inline constexpr int kCellCount = static_cast<int>(Cell::Score) + 1;

struct ReportLine {
    std::array<QString, kCellCount> cells;

    const QString& operator[](Cell cell) const { return cells[static_cast<size_t>(cell)]; }
    QString& operator[](Cell cell) { return cells[static_cast<size_t>(cell)]; }
};

// A block of totals after the detail lines; it shows the statistic columns only.
struct TotalsBlock {
    QString title;
    ReportLine line;
};

struct ReportContent {
    QString title;
    // The detail lines, in the order they print.
    std::vector<ReportLine> details;
    // The season totals first (checked against the page's room), then any further blocks
    // (the career totals), which follow it directly.
    std::vector<TotalsBlock> totals;
};
