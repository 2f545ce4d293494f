/*
 * Finds field positions by name and users by name. FindUser scans the Users table from its first
 * row and returns the first user whose name matches once both names are upper-cased in
 * Windows-1252, so letter case never decides a match.
 */
#include "user_lookup.h"

#include "engine/codepage.h"
#include "errors.h"
#include "folder.h"

namespace datatool {

namespace {

std::string UpperCase(const std::string& name) {
    std::string cp1252 = engine::Utf8ToCp1252(name).value_or(name);
    engine::Cp1252ToUpper(cp1252);
    return cp1252;
}

}  // namespace

int FieldIndex(const engine::Cursor& cursor, std::string_view name) {
    const auto& fields = cursor.Fields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return static_cast<int>(i);
    throw DataError("the table has no field '" + std::string(name) + "'");
}

std::pair<int32_t, std::string> FindUser(engine::Database& database, const std::string& name) {
    auto users = database.OpenCursor("Users", HeldIndexes("Users"));
    const int user_field = FieldIndex(*users, "User");
    const int number_field = FieldIndex(*users, "UserNum");
    for (users->First(); !users->Eof(); users->Next()) {
        const engine::Value user = users->Get(user_field);
        if (user.IsText() && UpperCase(user.Text()) == UpperCase(name)) {
            return {users->Get(number_field).Integer(), user.Text()};
        }
    }
    throw DataError("no user named '" + name + "'");
}

}  // namespace datatool
