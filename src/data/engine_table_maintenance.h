#pragma once
// Table maintenance done by the engine on the closed tables of one database component.

#include "data/engine_database.h"
#include "data/table_maintenance.h"

namespace data {

class EngineTableMaintenance : public TableMaintenance {
public:
    explicit EngineTableMaintenance(EngineDatabase& database) : database_(database) {}

    void Upgrade(const std::string& table) override;
    engine::TableDefinition ReadDefinition(const std::string& table) override;
    void Alter(const std::string& table, const engine::TableDefinition& definition,
               const engine::TableSettings& settings, std::optional<int32_t> auto_inc,
               const engine::RowFill& fill) override;
    bool Repair(const std::string& table,
                const std::vector<engine::IndexDef>& held_indexes) override;

private:
    EngineDatabase& database_;
};

}  // namespace data
