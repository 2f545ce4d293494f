#include "folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/schema_defs.h"
#include "engine/engine_error.h"
#include "errors.h"

namespace datatool {
namespace {

constexpr size_t kMaxTableName = 64;

bool NameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ';
}

}  // namespace

std::unique_ptr<engine::Database> OpenFolder(const std::string& directory, engine::Access access) {
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        throw DataError("'" + directory + "' is not a folder");
    try {
        return std::make_unique<engine::Database>("pennantry-data", directory,
                                                  engine::DefaultFileSystem(), access);
    } catch (const engine::EEngineError& e) {
        if (e.Code() != engine::kTableLocked) throw;
        throw DataError("the folder '" + directory +
                        "' is in use by another program; close Pennantry and try again");
    }
}

void CheckTableName(std::string_view table) {
    if (table.empty() || table.size() > kMaxTableName || !std::ranges::all_of(table, NameCharacter))
        throw UsageError("'" + std::string(table) +
                         "' is not a table name (letters, digits, blanks and '_' only)");
}

const std::vector<engine::IndexDef>* HeldIndexes(std::string_view table) {
    for (auto schema : {data::UsersSchema, data::JournalSchema, data::PhotosSchema,
                        data::TeamsSchema, data::SeasonsSchema, data::GamesSchema,
                        data::StatsSchema, data::CareerStatsSchema, data::SprayChartsSchema}) {
        const data::TableSchema& known = schema();
        if (known.table_name == table) return &known.definition.indexes;
    }
    return nullptr;
}

}  // namespace datatool
