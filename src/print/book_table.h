// A table of report lines in a printed book: the column titles in bold, one line per row,
// the titles again at the top of every page the table carries over to, then the totals lines
// in bold, each led by its title. The columns are laid out as the statistics reports lay
// them out (FitColumns), to the width of the book's body.
#pragma once

#include <vector>

#include "print/report_columns.h"
#include "print/report_content.h"

class BookPages;

void PaintBookTable(BookPages& pages, const std::vector<ReportColumn>& columns,
                    const std::vector<ReportLine>& rows, const std::vector<TotalsBlock>& totals);
