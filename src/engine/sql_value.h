#pragma once
// The values and column descriptions a query hands out. Unlike a field's Value, a query
// value holds every integer as 64 bits: sums of integer fields need the room.

#include <compare>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/decimal.h"
#include "engine/value.h"

namespace engine {

enum class ColumnType : uint8_t {
    kText,
    kMemo,
    kDate,
    kBoolean,
    kSmallInt,  // 16-bit: a CAST to SMALLINT, and sums of such casts
    kInteger,   // 32-bit: integer and auto-increment fields
    kLargeInt,  // 64-bit: sums of integers
    kDecimal,   // exact decimal with QueryColumn::decimals digits after the point
};

struct QueryColumn {
    std::string name;  // the alias, else the field's name, else the expression's text
    ColumnType type = ColumnType::kText;
    int size = 0;      // characters of a text column; 0 otherwise
    int decimals = 0;  // digits after the point of a decimal column; 0 otherwise
};

class QueryValue {
  public:
    QueryValue() = default;                   // null
    explicit QueryValue(const Value& value);  // a field's value; integers widen to 64 bits
    explicit QueryValue(std::string text) : v_(std::move(text)) {}
    explicit QueryValue(const char* text) : v_(std::string(text)) {}
    explicit QueryValue(int64_t integer) : v_(integer) {}
    explicit QueryValue(bool boolean) : v_(boolean) {}
    explicit QueryValue(Date date) : v_(date) {}
    explicit QueryValue(Decimal decimal) : v_(decimal) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(v_); }
    bool IsBoolean() const { return std::holds_alternative<bool>(v_); }
    bool IsDate() const { return std::holds_alternative<Date>(v_); }
    bool IsDecimal() const { return std::holds_alternative<Decimal>(v_); }

    // Typed reads; each throws std::bad_variant_access when the value is of another kind.
    const std::string& Text() const { return std::get<std::string>(v_); }
    int64_t Integer() const { return std::get<int64_t>(v_); }
    bool Boolean() const { return std::get<bool>(v_); }
    Date AsDate() const { return std::get<Date>(v_); }
    const Decimal& AsDecimal() const { return std::get<Decimal>(v_); }

    // Equal when of the same kind and value (decimals numerically: 1.50 equals 1.5).
    friend bool operator==(const QueryValue&, const QueryValue&) = default;

  private:
    std::variant<std::monostate, std::string, int64_t, bool, Date, Decimal> v_;
};

// The order of GROUP BY keys and DISTINCT rows: null first; numbers by value, integers and
// decimals alike; text by bytes; false before true; dates by day. Values of kinds that do
// not compare (text against a number) order by kind, so the order stays total.
std::weak_ordering OrderValues(const QueryValue& a, const QueryValue& b);

}  // namespace engine
