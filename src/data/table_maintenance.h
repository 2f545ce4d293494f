#pragma once
// The engine's maintenance of whole closed tables that the structure upgrade and the repair
// need. EngineTableMaintenance does it on the record book's own database; tests may put in
// another one that fails on purpose.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/schema.h"
#include "engine/table_alter.h"

namespace data {

class TableMaintenance {
public:
    virtual ~TableMaintenance() = default;

    // Converts a closed table written by an older engine version to the current file format
    // in place; its fields stay what they were.
    virtual void Upgrade(const std::string& table) = 0;
    // The fields and indexes of an existing closed table, as Alter takes them.
    virtual engine::TableDefinition ReadDefinition(const std::string& table) = 0;
    // Rewrites a closed table to the fields and indexes of `definition`, keeping its rows
    // (matched by field name), passes every row through `fill` (when one is given) and stamps
    // the table with `settings`, all as one change: a failure or a crash leaves the table as
    // it was. The auto-increment counter is set to `auto_inc`, or stays as it is when none
    // is given. No backup copy is kept.
    virtual void Alter(const std::string& table, const engine::TableDefinition& definition,
                       const engine::TableSettings& settings, std::optional<int32_t> auto_inc,
                       const engine::RowFill& fill) = 0;
    // Checks a closed table's data, index and BLOB files and repairs them in place, the
    // index file rebuilt from `held_indexes`. True when the repair ran to its end.
    virtual bool Repair(const std::string& table,
                        const std::vector<engine::IndexDef>& held_indexes) = 0;
};

}  // namespace data
