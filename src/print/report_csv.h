// A statistics report as a game log a spreadsheet can sort and filter: a row of column titles,
// then one row per printed game (or game date) with its date, opponent, score and result and
// every chosen statistic. The totals stand apart after an empty line, as a block of their
// own: a row of titles, then one row per totals block with its title first. UTF-8 with a byte
// order mark, fields quoted where they hold a comma, a quote or a line break.
#pragma once

#include <QString>
#include <vector>

#include "print/report_content.h"

// The file's text.
QString ReportCsv(const ReportContent& content, ReportKind kind, const std::vector<Cell>& ticked);
// Writes the file whole or not at all; std::runtime_error with the reason when it cannot.
void WriteReportCsv(const QString& path, const ReportContent& content, ReportKind kind,
                    const std::vector<Cell>& ticked);
