// A whole number typed in a line edit that may stay empty: empty is none, anything else must
// read as a number.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct OptionalNumber {
    bool valid = true;  // false: text that is not a whole number
    std::optional<int32_t> value;
};
OptionalNumber ReadOptionalNumber(const QString& text);
QString OptionalNumberText(const std::optional<int32_t>& value);
