#pragma once
// Finding a user of the folder by name, and a field of a cursor by name, for the commands
// that print one user's rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/cursor.h"
#include "engine/database.h"

namespace datatool {

// The field's position; DataError when the table has no such field.
int FieldIndex(const engine::Cursor& cursor, std::string_view name);
// The user's number and name as stored, found without regard to letter case as the Users
// table's index has it; DataError when there is none.
std::pair<int32_t, std::string> FindUser(engine::Database& database, const std::string& name);

}  // namespace datatool
