#include "data/data_folder_check.h"

#include <exception>
#include <vector>

#include "data/schema_defs.h"
#include "engine/database.h"

namespace data {

namespace {

std::string VersionText(engine::UserVersion version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor);
}

bool Older(engine::UserVersion version, engine::UserVersion held) {
    return version.major < held.major ||
           (version.major == held.major && version.minor < held.minor);
}

// What is wrong with one table that is present (the structure's version first: a newer one
// is refused before anything is read); empty when nothing.
std::string CheckTable(engine::Database& database, const TableSchema& schema, OlderTables older) {
    const std::string& table = schema.table_name;
    const engine::UserVersion held = schema.definition.settings.user_version;
    const engine::UserVersion version = database.ReadUserVersion(table);
    if (Older(held, version))
        return "the table " + table + " was written by a newer version (" + VersionText(version) +
               ") than this program reads (" + VersionText(held) + ")";
    // The engine's check reads only tables of its own generation; an older one is converted
    // by the structure upgrade, on the copy, and checked after that.
    if (version.major < held.major) {
        if (older == OlderTables::kLeftForUpgrade) return {};
        return "the table " + table + " still has the structure of version " +
               VersionText(version) + " after the upgrade";
    }
    const engine::RepairResult result =
        database.RepairTable(table, schema.definition.indexes, /*check_only=*/true);
    if (!result.success)
        return "the table " + table + " cannot be read" +
               (result.log.empty() ? std::string() : ": " + result.log.back());
    if (!result.log.empty()) return "the table " + table + " is damaged: " + result.log.front();
    return {};
}

}  // namespace

std::string CheckDataFolder(const std::string& folder, OlderTables older) {
    try {
        engine::Database database("Check", folder, engine::DefaultFileSystem(),
                                  engine::Access::kReadOnly);
        for (const TableSchema* schema : RecordBookSchemas())
            if (!database.TableExists(schema->table_name))
                return "the table " + schema->table_name + " is missing";
        // An added table may be missing (a folder of an earlier release); the record book
        // makes it on opening.
        for (const TableSchema* schema : AllTableSchemas()) {
            if (!database.TableExists(schema->table_name)) continue;
            std::string problem = CheckTable(database, *schema, older);
            if (!problem.empty()) return problem;
        }
        return {};
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

bool HoldsOlderTables(const std::string& folder) {
    engine::Database database("Check", folder, engine::DefaultFileSystem(),
                              engine::Access::kReadOnly);
    for (const TableSchema* schema : AllTableSchemas()) {
        if (database.TableExists(schema->table_name) &&
            Older(database.ReadUserVersion(schema->table_name),
                  schema->definition.settings.user_version))
            return true;
    }
    return false;
}

}  // namespace data
