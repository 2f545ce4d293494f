#include "data/data_folder_check.h"

#include <exception>

#include "data/schema_defs.h"
#include "engine/database.h"

namespace data {

namespace {

std::string VersionText(engine::UserVersion version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor);
}

// What is wrong with one table that is present; empty when nothing.
std::string CheckTable(engine::Database& database, const TableSchema& schema) {
    const std::string& table = schema.table_name;
    const engine::UserVersion held = schema.definition.settings.user_version;
    const engine::UserVersion version = database.ReadUserVersion(table);
    if (version.major > held.major || (version.major == held.major && version.minor > held.minor))
        return "the table " + table + " was written by a newer version (" + VersionText(version) +
               ") than this program reads (" + VersionText(held) + ")";
    // The engine's check reads only tables of its own generation; an older one is converted
    // by the structure upgrade as the data opens (an import checks it again after that).
    if (version.major < held.major) return {};
    const engine::RepairResult result =
        database.RepairTable(table, schema.definition.indexes, /*check_only=*/true);
    if (!result.success)
        return "the table " + table + " cannot be read" +
               (result.log.empty() ? std::string() : ": " + result.log.back());
    if (!result.log.empty()) return "the table " + table + " is damaged: " + result.log.front();
    return {};
}

}  // namespace

std::string CheckDataFolder(const std::string& folder) {
    try {
        engine::Database database("Check", folder, engine::DefaultFileSystem(),
                                  engine::Access::kReadOnly);
        int present = 0;
        for (const TableSchema* schema :
             {&UsersSchema(), &JournalSchema(), &PhotosSchema(), &TeamsSchema(), &SeasonsSchema(),
              &GamesSchema(), &StatsSchema(), &CareerStatsSchema(), &SprayChartsSchema()}) {
            if (!database.TableExists(schema->table_name)) continue;
            ++present;
            std::string problem = CheckTable(database, *schema);
            if (!problem.empty()) return problem;
        }
        if (present == 0) return "it holds none of the record book's tables";
        return {};
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

}  // namespace data
