/*
 * Opens the data folder for a command. A writing open takes the folder lock, completes an
 * interrupted restore, checks the lease and then keeps one. A reading open only checks that the
 * folder exists and opens the database. Table names are checked against a fixed set of characters,
 * and HeldIndexes looks a table's index definitions up in the known schemas.
 */
#include "folder.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "data/folder_swap.h"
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

std::string DataFolderPath(const std::string& given) {
    // absolute then lexically_normal drops "." and ".." steps without touching the file system, so
    // symbolic links are not followed.
    std::filesystem::path folder = std::filesystem::absolute(given).lexically_normal();
    // A trailing separator leaves an empty file name: "Data/" becomes ".../Data/", and parent_path
    // turns it into ".../Data".
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder.string();
}

OpenedFolder OpenFolder(const std::string& directory, engine::Access access) {
    OpenedFolder opened;
    if (access == engine::Access::kReadWrite) {
        // The lock is taken first, so the swap completion and the database open both run under it.
        // It is held in opened, so it lasts as long as the returned OpenedFolder.
        opened.change = std::make_unique<data::DataFolderLock>(DataFolderPath(directory));
        try {
            data::FinishInterruptedSwap(*opened.change);
        } catch (const std::exception& e) {
            throw DataError(
                "a restore into '" + directory +
                "' was cut short and cannot be completed, so nothing is written: " + e.what());
        }
    }
    // The error_code form makes an unreadable path count as "not a folder" instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        throw DataError("'" + directory + "' is not a folder");
    // The lease is checked before the database opens and taken only after the open succeeds, so a
    // failed open keeps no lease.
    if (access == engine::Access::kReadWrite) CheckLeaseForWriting(directory);
    try {
        opened.database = std::make_unique<engine::Database>("pennantry-data", directory,
                                                             engine::DefaultFileSystem(), access);
        if (access == engine::Access::kReadWrite)
            opened.lease = std::make_unique<data::FolderLease>(directory);
        return opened;
    } catch (const engine::EEngineError& e) {
        // Only a table held by another program gets the plainer message; every other engine error
        // passes on unchanged.
        if (e.Code() != engine::kTableLocked) throw;
        throw DataError("the folder '" + directory +
                        "' is in use by another program; close Pennantry and try again");
    }
}

void CheckLeaseForWriting(const std::string& directory) {
    try {
        data::CheckLease(directory, {}, std::time(nullptr));
    } catch (const data::LeaseRefused& refused) {
        throw DataError(refused.what());
    }
}

void CheckTableName(std::string_view table) {
    // Letters, digits, blanks and '_' leave out separators and dots, so "../x" and "a/b" are
    // refused.
    if (table.empty() || table.size() > kMaxTableName || !std::ranges::all_of(table, NameCharacter))
        throw UsageError("'" + std::string(table) +
                         "' is not a table name (letters, digits, blanks and '_' only)");
}

const std::vector<engine::IndexDef>* HeldIndexes(std::string_view table) {
    for (const data::TableSchema* known : data::AllTableSchemas()) {
        // An exact, case-sensitive match, so "games" finds nothing when the schema names "Games".
        if (known->table_name == table) return &known->definition.indexes;
    }
    return nullptr;
}

}  // namespace datatool
