/*
 * Forwards each maintenance request on a closed table to the engine of the database component. The
 * only thing added is on an alteration, where the given settings are stamped into the definition
 * first.
 */
#include "data/engine_table_maintenance.h"

namespace data {

void EngineTableMaintenance::Upgrade(const std::string& table) {
    database_.Engine().UpgradeTable(table);
}

engine::TableDefinition EngineTableMaintenance::ReadDefinition(const std::string& table) {
    return database_.Engine().ReadDefinition(table);
}

void EngineTableMaintenance::Alter(const std::string& table,
                                   const engine::TableDefinition& definition,
                                   const engine::TableSettings& settings,
                                   std::optional<int32_t> auto_inc,
                                   const engine::RowFill& fill) {
    // The caller's definition is copied, so the given settings replace its own without changing
    // the caller's object.
    engine::TableDefinition stamped = definition;
    stamped.settings = settings;
    database_.Engine().AlterTable(table, stamped, auto_inc, false, fill);
}

bool EngineTableMaintenance::Repair(const std::string& table,
                                    const std::vector<engine::IndexDef>& held_indexes) {
    // Only the repair's success flag is reported; the rest of the engine's result is dropped.
    return database_.Engine().RepairTable(table, held_indexes).success;
}

}  // namespace data
