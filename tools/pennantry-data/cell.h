#pragma once
// A value as the output formats write it: its text and what kind of thing it is. Dates are
// "YYYY-MM-DD", booleans "true"/"false", decimals carry their column's digits after the
// point, text and memo values are their UTF-8 bytes unchanged.

#include <iosfwd>
#include <string>

#include "engine/schema.h"
#include "engine/sql_value.h"
#include "engine/value.h"

namespace datatool {

struct Cell {
    enum class Kind { kNull, kNumber, kBoolean, kText };
    Kind kind = Kind::kNull;
    std::string text;
};

// Both throw DataError for a date outside the years 1 to 9999, which has no ISO text.
Cell CellOf(const engine::Value& value, const engine::FieldDef& field);
// `decimals`: the digits after the point a decimal value is written with.
Cell CellOf(const engine::QueryValue& value, int decimals);

// Tells on `err` of a value that could not be written and is left out: where it is (its
// table, row and field) and what is wrong with it.
void ReportUnwritable(std::ostream& err, const std::string& where, const std::string& problem);

}  // namespace datatool
