/*
 * Turns query and stored values into Cells. Null becomes an empty kNull cell, text passes through
 * unchanged, integers and decimals become kNumber text, booleans become "true" or "false", and
 * dates become ISO text.
 */
#include "cell.h"

#include <ostream>
#include <stdexcept>

#include "engine/day_number.h"
#include "errors.h"

namespace datatool {
namespace {

Cell DateCell(engine::Date date) {
    try {
        // An out_of_range from ToIsoText is rethrown as a DataError carrying the date's day
        // number.
        return {Cell::Kind::kText, engine::ToIsoText(date)};
    } catch (const std::out_of_range&) {
        throw DataError("a date outside the years 1 to 9999 (day number " +
                        std::to_string(date.day) + ")");
    }
}

Cell BooleanCell(bool value) {
    return {Cell::Kind::kBoolean, value ? "true" : "false"};
}

Cell NumberCell(std::string text) {
    return {Cell::Kind::kNumber, std::move(text)};
}

}  // namespace

Cell CellOf(const engine::QueryValue& value, int decimals) {
    if (value.IsNull()) return {};
    if (value.IsText()) return {Cell::Kind::kText, value.Text()};
    if (value.IsInteger()) return NumberCell(std::to_string(value.Integer()));
    if (value.IsBoolean()) return BooleanCell(value.Boolean());
    if (value.IsDate()) return DateCell(value.AsDate());
    // A value that matches none of the kinds above is taken as a decimal and written with
    // `decimals` digits after the point.
    return NumberCell(value.AsDecimal().ToFixed(decimals));
}

void ReportUnwritable(std::ostream& err, const std::string& where, const std::string& problem) {
    err << "pennantry-data: " << where << ": " << problem << "\n";
}

Cell CellOf(const engine::Value& value, const engine::FieldDef& field) {
    // The stored value is wrapped as a QueryValue, so both overloads share one conversion, using
    // the field's decimals.
    return CellOf(engine::QueryValue(value), field.decimals);
}

}  // namespace datatool
