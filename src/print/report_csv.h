// A statistics report as a CSV file a spreadsheet opens: a row of the column titles, one row
// per detail line, and one row per totals block with the block's title in the first column
// and its values under the statistic columns. UTF-8 with a byte order mark, fields quoted
// where they hold a comma, a quote or a line break.
#pragma once

#include <QString>
#include <vector>

#include "print/report_content.h"

// The file's text.
QString ReportCsv(const ReportContent& content, ReportKind kind, const std::vector<Cell>& ticked);
// Writes the file whole or not at all; std::runtime_error with the reason when it cannot.
void WriteReportCsv(const QString& path, const ReportContent& content, ReportKind kind,
                    const std::vector<Cell>& ticked);
