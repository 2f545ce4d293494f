// Reading every row of a table component's current range for a view that lists them, such
// as a grid or a drop-down list. The table steps through its rows with its controls
// disabled and goes back to the row it was on; enabling the controls again sends its
// observers one record change. Views that read ranges ignore that notice while the read is
// theirs (RangeBeingRead), so two of them on one table never set each other off.
#pragma once

#include <functional>

namespace data {
class EngineTable;
}

// Calls `visit` with the table on each row of its range, first to last, and returns to the
// row it was on. A closed table, or one holding a pending insert or edit (which moving
// would post), is not read: returns false.
bool ReadRange(data::EngineTable& table, const std::function<void()>& visit);

// True while ReadRange is reading the table, up to and including its closing notice.
bool RangeBeingRead(const data::EngineTable& table);
