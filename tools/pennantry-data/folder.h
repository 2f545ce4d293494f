#pragma once
// The data folder and the table names the command line gives: taken as names only, never
// as paths, and opened with messages that say what is wrong.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_folder_lock.h"
#include "data/folder_lease.h"
#include "engine/database.h"
#include "engine/schema.h"

namespace datatool {

// The settings file Pennantry keeps beside its data folder when it is given that folder's
// parent (its --data option).
inline constexpr const char* kProgramSettingsName = "pennantry.INI";

// An open database; opened for writing, with the data folder's lock held as long as it is
// open, so that no restore, import or start-up recovery changes the folder meanwhile.
struct OpenedFolder {
    std::unique_ptr<data::DataFolderLock> change;  // null when opened for reading only
    std::unique_ptr<engine::Database> database;    // closed before the lock is let go
    std::unique_ptr<data::FolderLease> lease;      // held while open for writing

    engine::Database* operator->() const { return database.get(); }
    engine::Database& operator*() const { return *database; }
};

// The data folder a command line names, as the lock and the swap name it: absolute, without
// "." or ".." steps, and "Data/" naming Data.
std::string DataFolderPath(const std::string& given);

// Opens the database in `directory`; for reading only, nothing in it is created or changed.
// For writing, it first waits for the data folder's lock and completes a restore a crash cut
// short, so that it never writes into data that a pending swap would then put aside.
// For writing, it also keeps the folder's lease (folder_lease.h) while open: a lease of another
// computer refuses it, fresh or not, since the tool has no one to ask. DataError when it is no
// folder, when another program (Pennantry itself) has it open, here or on another computer,
// or when the pending swap cannot be completed.
OpenedFolder OpenFolder(const std::string& directory, engine::Access access);

// DataError when the lease of the folder refuses a writing command (see OpenFolder).
void CheckLeaseForWriting(const std::string& directory);

// UsageError unless the name is 1 to 64 letters, digits, blanks or '_': a table's files lie
// in the folder, so a name can never lead out of it.
void CheckTableName(std::string_view table);

// The indexes the record book defines for one of its tables (named exactly as it names
// them), to rebuild a missing index file from; null for other tables.
const std::vector<engine::IndexDef>* HeldIndexes(std::string_view table);

}  // namespace datatool
