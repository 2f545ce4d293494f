#pragma once
// The user a command line names, found as the Users table's index finds names (letter case
// aside), and the fields of the tables the commands read.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/cursor.h"
#include "engine/database.h"

namespace datatool {

// The place of the cursor's field of that name; DataError when the table has none.
int FieldIndex(const engine::Cursor& cursor, std::string_view name);

// The user's number and name as stored; DataError when there is no such user.
std::pair<int32_t, std::string> FindUser(engine::Database& database, const std::string& name);

}  // namespace datatool
