#pragma once
// Season and career totals as the Stats and CareerStats rows hold them.

#include "data/statistics.h"

namespace data {

class EngineTable;

// The totals of the current row of a Stats or CareerStats table; a null field reads as 0.
Totals TotalsOf(const EngineTable& row);

}  // namespace data
