// Prints a statistics report through a print job: landscape on the job's paper with
// quarter-inch margins (on Letter a page holds its 58 detail lines under the page header).
#pragma once

#include <vector>

#include "print/report_content.h"

class PrintJob;

// Draws the report into the job and finishes it; std::runtime_error with the reason when
// the printer or the file cannot take it.
void PrintReport(PrintJob& job, const ReportContent& content, ReportKind kind,
                 const std::vector<Cell>& ticked);
