/*
 * Reads query cells as integers, decimals or text, with a fallback when the cell holds another
 * type, and builds a TeamID-to-name map from one query over Teams.
 */
#include "data/query_reads.h"

namespace data {

int64_t IntegerOrZero(const engine::QueryValue& value) {
    return value.IsInteger() ? value.Integer() : 0;
}

engine::Decimal DecimalOrZero(const engine::QueryValue& value) {
    return value.IsDecimal() ? value.AsDecimal() : engine::Decimal();
}

std::map<int32_t, std::string> TeamNames(engine::Database& db) {
    engine::Query teams(db, "SELECT TeamID, Name FROM Teams");
    teams.Open();
    std::map<int32_t, std::string> names;
    for (int64_t row = 0; row < teams.RowCount(); ++row) {
        const engine::QueryValue& name = teams.Get(row, "Name");
        // A row without an integer TeamID lands on key 0, and a later row with the same key
        // overwrites an earlier one.
        names[static_cast<int32_t>(IntegerOrZero(teams.Get(row, "TeamID")))] =
            name.IsText() ? name.Text() : std::string();
    }
    return names;
}

}  // namespace data
