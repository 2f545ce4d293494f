/*
 * Converts field values into query values and defines the total order used for grouping and
 * DISTINCT, ranking kinds first and then comparing values within a kind.
 */
#include "engine/sql_value.h"

namespace engine {

// A Value that is none of these kinds leaves the query value null.
QueryValue::QueryValue(const Value& value) {
    if (value.IsText()) {
        v_ = value.Text();
    } else if (value.IsInteger()) {
        v_ = int64_t{value.Integer()};
    } else if (value.IsBoolean()) {
        v_ = value.Boolean();
    } else if (value.IsDate()) {
        v_ = value.AsDate();
    } else if (value.IsDecimal()) {
        v_ = value.AsDecimal();
    }
}

namespace {

Decimal AsNumber(const QueryValue& v) {
    return v.IsInteger() ? Decimal::FromInt(v.Integer()) : v.AsDecimal();
}

// Integers and decimals share one rank so that they compare by value.
int KindRank(const QueryValue& v) {
    if (v.IsNull()) return 0;
    if (v.IsBoolean()) return 1;
    if (v.IsInteger() || v.IsDecimal()) return 2;
    if (v.IsDate()) return 3;
    return 4;  // text
}

}  // namespace

std::weak_ordering OrderValues(const QueryValue& a, const QueryValue& b) {
    int rank = KindRank(a);
    // Values of different kinds order by rank alone: null, boolean, number, date, text.
    if (rank != KindRank(b)) return rank <=> KindRank(b);
    if (a.IsNull()) return std::weak_ordering::equivalent;
    if (a.IsBoolean()) return a.Boolean() <=> b.Boolean();
    if (a.IsInteger() && b.IsInteger()) return a.Integer() <=> b.Integer();
    // A mixed integer and decimal pair compares as decimals: 2 against 1.50 is greater.
    if (rank == 2) return AsNumber(a) <=> AsNumber(b);
    if (a.IsDate()) return a.AsDate() <=> b.AsDate();
    return a.Text() <=> b.Text();
}

}  // namespace engine
