// Draws a statistics report line by line as text on a paged device (the printer, or a PDF),
// in "Courier New" (the bundled Liberation Mono): 8 point column titles and values, 12 point
// bold report titles and page numbers. Positions are device units from the top left corner
// of the printable area. A page holds 58 detail lines under its page header (page number,
// report title, column titles); the season totals follow after one empty line, or on a new
// page when more than 48 detail lines are on the last one; further totals blocks (the
// career totals) follow directly after one empty line.
//
// Everything stays within the printable area: columns too wide for the page narrow the
// opponent column and then take a smaller font (see FitColumns), titles too long are
// shortened with an ellipsis, and a page too short for 58 lines holds as many as fit, the
// season totals then starting a new page where the totals blocks would not fit below the
// last detail line.
#pragma once

#include <vector>

#include "print/report_content.h"

class QPagedPaintDevice;
class QPainter;

// The detail lines of a page tall enough for them.
inline constexpr int kDetailLinesPerPage = 58;
// With more detail lines than this on the last page the season totals start a new page (on
// a shorter page: fewer, so that the totals blocks fit below them).
inline constexpr int kTotalsRoomLines = 48;

// Draws the report for the ticked cells of the kind's boxes with `painter`, which is active
// on `device` and on its first page.
void PaintReport(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content,
                 ReportKind kind, const std::vector<Cell>& ticked);
