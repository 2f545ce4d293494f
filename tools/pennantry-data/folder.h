#pragma once
// The data folder and the table names the command line gives: taken as names only, never
// as paths, and opened with messages that say what is wrong.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/database.h"
#include "engine/schema.h"

namespace datatool {

// Opens the database in `directory`; for reading only, nothing in it is created or changed.
// DataError when it is no folder or when another program (Pennantry itself) has it open.
std::unique_ptr<engine::Database> OpenFolder(const std::string& directory, engine::Access access);

// UsageError unless the name is 1 to 64 letters, digits, blanks or '_': a table's files lie
// in the folder, so a name can never lead out of it.
void CheckTableName(std::string_view table);

// The indexes the record book defines for one of its tables (named exactly as it names
// them), to rebuild a missing index file from; null for other tables.
const std::vector<engine::IndexDef>* HeldIndexes(std::string_view table);

}  // namespace datatool
