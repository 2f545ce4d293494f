/*
 * Feeds a query each cursor row as one reused vector of field values, refilled in place for every
 * visit.
 */
#include "engine/sql_cursor_source.h"

namespace engine::sql {

void CursorRowSource::ForEachRow(const Visit& visit) {
    const size_t field_count = cursor_.Fields().size();
    std::vector<Value> row(field_count);
    for (cursor_.First(); !cursor_.Eof(); cursor_.Next()) {
        for (size_t i = 0; i < field_count; ++i) row[i] = cursor_.Get(static_cast<int>(i));
        visit(row);
    }
}

}  // namespace engine::sql
