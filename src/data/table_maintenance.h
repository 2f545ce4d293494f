#pragma once
// The engine's maintenance of whole tables that the structure upgrade and the repair need.
// The engine offers them later; until then the data module is made without them, and opening
// data that needs an upgrade, or asking for a repair, fails with std::logic_error.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/schema.h"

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
    // (matched by field name), and stamps it with `settings`. The auto-increment counter is
    // set to `auto_inc`, or stays as it is when none is given. No backup copy is kept.
    virtual void Alter(const std::string& table, const engine::TableDefinition& definition,
                       const engine::TableSettings& settings, std::optional<int64_t> auto_inc) = 0;
    // Checks a closed table's data, index and BLOB files and repairs them in place.
    virtual bool Repair(const std::string& table) = 0;
};

}  // namespace data
