#pragma once
// Walks over the rows of a table component's range that visit each row once, also when rows
// are deleted on the way or a row cannot be deleted.

#include "data/engine_table.h"

namespace data {

// Calls `visit` on every row of the range, first to last. `visit` returns true when it
// deleted the row; the walk then goes on from the row the table moved to (the one after
// it). A row `visit` keeps is stepped past, never visited again.
template <typename Visit>
void WalkRows(EngineTable& table, Visit visit) {
    table.First();
    while (!table.IsEmpty()) {
        const std::string at = table.Bookmark();
        if (visit()) {
            // Deleting the last row leaves the table on an earlier, visited row.
            if (table.IsEmpty() || table.Bookmark() < at) return;
            continue;
        }
        table.Next();
        if (table.Eof()) return;
    }
}

// Calls `step` on every row of the range, first to last, deleting none.
template <typename Step>
void ForEachRow(EngineTable& table, Step step) {
    WalkRows(table, [&] {
        step();
        return false;
    });
}

// Deletes every row of the range.
inline void DeleteAllRows(EngineTable& table) {
    while (!table.IsEmpty()) table.Delete();
}

}  // namespace data
