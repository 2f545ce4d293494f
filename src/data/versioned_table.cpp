#include "data/versioned_table.h"

#include <filesystem>
#include <system_error>

#include "engine/engine_error.h"

namespace data {

VersionedTable::VersionedTable(EngineDatabase& database, const TableSchema& schema)
    : EngineTable(database, schema.component_name, schema.table_name, schema.field_objects,
                   schema.active_index, schema.definition.indexes),
      held_(schema.definition) {}

engine::TableSettings VersionedTable::NewSettings() const {
    engine::TableSettings settings;
    settings.language_id = new_language_id_;
    settings.sort_id = new_sort_id_;
    settings.user_version = engine::UserVersion{new_user_major_version_, new_user_minor_version_};
    settings.blob_block_size = new_blob_block_size_;
    settings.description = new_description_;
    settings.encrypted = new_encrypted_;
    return settings;
}

void VersionedTable::OpenUp() {
    if (Active()) return;
    if (auto_create_ && !Exists()) CreateFromDefs();
    Open();
}

namespace {

// Makes `folder` when it is missing, one level only: the folder above it must exist.
bool MakeOneLevel(engine::FileSystem& fs, const std::filesystem::path& folder) {
    if (folder.empty() || fs.Exists(folder.string())) return true;
    const std::filesystem::path above = folder.parent_path();
    if (above != folder && !above.empty() && !fs.Exists(above.string())) return false;
    try {
        fs.CreateDirectories(folder.string());
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

// The folder holding the database folder must exist (one level is made when it does not);
// then the table is created from the held definitions, stamped with the new settings in the
// same change. Made first and stamped by an alter after, a failure between the two (a setting
// the engine refuses, a crash) would leave a table stamped 0.0 that already has the newest
// fields, which every later start would take for an old table to upgrade.
void VersionedTable::CreateFromDefs() {
    const std::filesystem::path parent = std::filesystem::path(Database().Directory()).parent_path();
    if (!MakeOneLevel(Database().FileSystem(), parent)) {
        throw engine::EEngineError(engine::kTableDoesNotExist, {TableName()});
    }
    engine::TableDefinition definition = held_;
    definition.settings = NewSettings();
    Database().Engine().CreateTable(TableName(), definition);
}

}  // namespace data
