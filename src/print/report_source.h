// What the print selection lists and prints: the games of the current season (games mode)
// or a team's game dates of one year (roster mode).
#pragma once

#include <QString>
#include <vector>

#include "print/report_content.h"

// One row of the print selection's list.
struct ListedGame {
    QString game_date;
    QString opponent;
    QString score = {};  // "W 7-1"; empty for a game not played yet and for a game date
};

class ReportSource {
  public:
    virtual ~ReportSource() = default;

    // The list's rows, in list order.
    virtual const std::vector<ListedGame>& Games() const = 0;
    // The report on the listed games at these positions, which print in the order given.
    virtual ReportContent Content(const std::vector<int>& rows, ReportKind kind) = 0;
    // What the printout is named for ("Games - 2026 Cubs - Batting").
    virtual QString PrintoutName(ReportKind kind) const = 0;
    // The name an exported file suggests, whose and what it holds
    // ("Sam Rivera - 2026 Cubs - Games").
    virtual QString ExportName(const QString& what) const = 0;
};
