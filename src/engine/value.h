#pragma once
// A field's value as the engine's API hands it out and takes it in. Text and memo values
// are UTF-8 at the API (memo values are passed through byte for byte).

#include <cstdint>
#include <string>
#include <variant>

#include "engine/decimal.h"

namespace engine {

// A calendar date as a day number: 1 is 1 January of year 1 (proleptic Gregorian).
struct Date {
    int32_t day = 0;
    friend auto operator<=>(const Date&, const Date&) = default;
};

class Value {
public:
    Value() = default;  // null
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) : v_(std::string(text)) {}
    Value(int32_t integer) : v_(integer) {}
    Value(bool boolean) : v_(boolean) {}
    Value(Date date) : v_(date) {}
    Value(Decimal decimal) : v_(decimal) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsInteger() const { return std::holds_alternative<int32_t>(v_); }
    bool IsBoolean() const { return std::holds_alternative<bool>(v_); }
    bool IsDate() const { return std::holds_alternative<Date>(v_); }
    bool IsDecimal() const { return std::holds_alternative<Decimal>(v_); }

    // Typed reads; each throws std::bad_variant_access when the value is of another kind.
    const std::string& Text() const { return std::get<std::string>(v_); }
    int32_t Integer() const { return std::get<int32_t>(v_); }
    bool Boolean() const { return std::get<bool>(v_); }
    Date AsDate() const { return std::get<Date>(v_); }
    const Decimal& AsDecimal() const { return std::get<Decimal>(v_); }

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, std::string, int32_t, bool, Date, Decimal> v_;
};

}  // namespace engine
