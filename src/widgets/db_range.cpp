/*
 * Steps a table through its range for list views and marks it as being read, so their own
 * record-change handlers can tell that notice apart. The marks live in one process-wide set,
 * shared by every view and table.
 */
#include "widgets/db_range.h"

#include <set>
#include <string>

#include "data/engine_table.h"
#include "data/notices_held.h"

namespace {

std::set<const data::EngineTable*>& TablesBeingRead() {
    static std::set<const data::EngineTable*> tables;
    return tables;
}

void StepThrough(data::EngineTable& table, const std::function<void()>& visit) {
    table.First();
    // An empty range visits nothing; otherwise each row is visited once, up to Eof.
    if (!table.IsEmpty()) {
        for (;;) {
            visit();
            table.Next();
            if (table.Eof()) break;
        }
    }
}

}  // namespace

bool ReadRange(data::EngineTable& table, const std::function<void()>& visit) {
    if (!table.Active() || table.InEditOrInsert() || RangeBeingRead(table)) return false;
    // Marked until the closing notice of EnableControls has gone out, whatever happens.
    struct Mark {
        explicit Mark(const data::EngineTable& marked) : table(marked) {
            TablesBeingRead().insert(&table);
        }
        ~Mark() { TablesBeingRead().erase(&table); }
        const data::EngineTable& table;
    } mark(table);
    {
        // The inner scope ends before mark is destroyed, so the closing notice goes out while the
        // table is still marked and the reading view ignores it.
        const data::NoticesHeld kept(table, data::NoticesHeld::Row::kKeep);
        StepThrough(table, visit);
    }
    return true;
}

bool RangeBeingRead(const data::EngineTable& table) {
    return TablesBeingRead().contains(&table);
}
