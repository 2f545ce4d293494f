/*
 * Finds and rewrites the picture paths stored in the record book's tables. kPictureFields names
 * each table and field that holds such a path. PicturePathsIn walks each of them with a cursor and
 * collects the distinct text values. RepointPictures walks the same fields inside one transaction,
 * replaces each path that `moved` holds, and rolls the whole change back if any step throws.
 */
#include "data/picture_references.h"

#include <algorithm>
#include <set>

#include "data/schema_defs.h"
#include "engine/cursor.h"
#include "engine/database.h"

namespace data {

namespace {

// The fields that hold the path of a picture file, by table.
struct PictureField {
    const char* table;
    const char* field;
};
constexpr PictureField kPictureFields[] = {{"Photos", "Photo"}};

// The size of the field as its table is defined.
size_t FieldSize(const PictureField& where) {
    // Returns 0 when the schemas lack the table or field; then every non-empty new path counts as
    // too long, and no row is changed.
    for (const TableSchema* schema : RecordBookSchemas()) {
        if (schema->table_name != where.table) continue;
        for (const engine::FieldDef& field : schema->definition.fields)
            if (field.name == where.field) return static_cast<size_t>(field.size);
    }
    return 0;
}

// Calls `visit` with the cursor on each row of the table in turn.
template <typename Visit>
void EachRow(engine::Cursor& cursor, Visit visit) {
    // Stops at the end of the table, and does nothing when the table has no row at all.
    for (cursor.First(); cursor.HasRow() && !cursor.Eof(); cursor.Next()) visit();
}

}  // namespace

std::vector<std::string> PicturePathsIn(engine::Database& database) {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (const PictureField& where : kPictureFields) {
        const auto cursor = database.OpenCursor(where.table);
        EachRow(*cursor, [&] {
            const engine::Value& value = cursor->Get(where.field);
            // Non-text and empty values are skipped, and the set keeps each path only at its first
            // place in the order found.
            if (value.IsText() && !value.Text().empty() && seen.insert(value.Text()).second)
                paths.push_back(value.Text());
        });
    }
    return paths;
}

std::vector<std::string> RepointPictures(engine::Database& database,
                                         const std::map<std::string, std::string>& moved) {
    std::vector<std::string> too_long;
    database.StartTransaction();
    try {
        for (const PictureField& where : kPictureFields) {
            const size_t room = FieldSize(where);
            const auto cursor = database.OpenCursor(where.table);
            EachRow(*cursor, [&] {
                const engine::Value& value = cursor->Get(where.field);
                const auto found = value.IsText() ? moved.find(value.Text()) : moved.end();
                if (found == moved.end()) return;
                // A path too long for the field is listed once, however many rows hold it, and
                // those rows keep their old path.
                if (found->second.size() > room) {
                    if (std::ranges::find(too_long, found->second) == too_long.end())
                        too_long.push_back(found->second);
                    return;
                }
                cursor->Edit();
                cursor->Set(where.field, engine::Value(found->second));
                cursor->Post();
            });
        }
        database.Commit();
    } catch (...) {
        // Any throw undoes every row already repointed, and the list of too-long paths is lost
        // with the rethrow.
        database.Rollback();
        throw;
    }
    return too_long;
}

}  // namespace data
