// The column table of a statistics report: "Opponent" and "Game Date", one column for each
// ticked box of the chosen group in the group's order, and always last the averages
// (batting) or the earned run average (pitching). At most 15 columns.
#pragma once

#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "print/report_content.h"

// A tick box of the print selection and the column it adds to the report.
struct StatBox {
    const char* name;  // the tick box's object name
    int caption;       // its text in the string table
    Cell cell;
};
// The boxes of the "Hitting" group (batting) or the "Pitching" group, top to bottom.
std::span<const StatBox> BoxesOf(ReportKind kind);

// "Batting" or "Pitching", as the titles name the report.
QString KindWord(ReportKind kind);

struct ReportColumn {
    Cell cell;
    QString title;
    int width = 0;  // device units
    int x = 0;      // its left edge
};

// The column of one cell, titled.
ReportColumn ColumnOf(Cell cell);

// The columns left to right, for the ticked cells of the kind's boxes (any order); width and
// x are set by LayOutColumns.
std::vector<ReportColumn> ReportColumns(ReportKind kind, const std::vector<Cell>& ticked);

// Lays the columns out from x 0, each `gap` after the one before. A column is as wide as its
// title or, when wider, its widest value in `content`, so that a long opponent name never
// runs into the date beside it.
void LayOutColumns(std::vector<ReportColumn>& columns, const ReportContent& content,
                   const std::function<int(const QString&)>& textWidth, int gap);

// The size of the values' font and the columns laid out for a page `pageWidth` wide, where
// `textWidth` measures a text at a point size. At 8 point every value is whole when that
// fits. Otherwise the opponent column narrows, down to the width of its title (its names
// are then shortened with an ellipsis), and when that is not enough the font steps down a
// point at a time, never below 6 point; at 6 point the narrowed layout is taken as it is.
struct ColumnFit {
    int points = 0;
    std::vector<ReportColumn> columns;
};
ColumnFit FitColumns(const std::vector<ReportColumn>& columns, const ReportContent& content,
                     int pageWidth, const std::function<int(int, const QString&)>& textWidth);

// Whether a column shows in the totals blocks (the statistics; not Opponent, Game Date,
// Result or Score).
bool ShowsInTotals(const ReportColumn& column);
