/*
 * Reads the Teams table through a query of its own into a map from TeamID to Name; rows with a
 * non-integer TeamID or non-text Name are left out, and a repeated TeamID keeps the later row's
 * name.
 */
#include "print/roster_queries.h"

#include "engine/query.h"

std::map<int32_t, QString> TeamNames(engine::Database& database) {
    engine::Query query(database, "Select TeamID, Name From Teams");
    query.Open();
    std::map<int32_t, QString> names;
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        const engine::QueryValue& id = query.Get(row, "TeamID");
        const engine::QueryValue& name = query.Get(row, "Name");
        if (id.IsInteger() && name.IsText()) {
            names[static_cast<int32_t>(id.Integer())] = QString::fromStdString(name.Text());
        }
    }
    return names;
}
