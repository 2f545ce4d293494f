// The texts of a report line's statistics, as the program shows those values everywhere:
// counts as plain numbers, innings in thirds ("6-2/3"), the averages with three decimals
// ("0.333") and the earned run average in its shortest form ("3.9").
#pragma once

#include "data/statistics.h"
#include "print/report_content.h"

// How Won and Lost read: a single game's flags read "Yes" and "No" (a game date on which
// several games were won reads the number of them); totals read their counts.
enum class WonLostForm { Flags, Counts };

// Fills every statistic cell of `line` (not Opponent and Game Date) from totals and the
// figures worked out from them.
void FillStatCells(ReportLine& line, const data::Totals& totals, const data::Figures& figures,
                   WonLostForm form);

// Fills every statistic cell of `line` with a game's figures, as a season of that one game
// would have them (its won and lost flags as "Yes" and "No").
void FillGameCells(ReportLine& line, const data::GameLine& game);
