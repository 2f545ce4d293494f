#pragma once
// Stored values and rows as short texts, for tests that compare whole tables before and
// after a change.

#include <string>

#include "engine/cursor.h"

namespace engine::testing {

inline std::string ValueText(const Value& v) {
    if (v.IsNull()) return "null";
    if (v.IsText()) return "'" + v.Text() + "'";
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsDate()) return "d" + std::to_string(v.AsDate().day);
    if (v.IsBoolean()) return v.Boolean() ? "true" : "false";
    return v.AsDecimal().ToString();
}

// Every field of the cursor's row, each followed by a blank.
inline std::string RowText(Cursor& cursor) {
    std::string line;
    for (size_t f = 0; f < cursor.Fields().size(); ++f) {
        line += ValueText(cursor.Get(static_cast<int>(f))) + " ";
    }
    return line;
}

}  // namespace engine::testing
