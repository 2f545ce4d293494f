#pragma once
// A field's value from text written as the tool writes it: integers in decimal, dates as
// "YYYY-MM-DD", booleans "true" or "false" (any letter case), decimals with a point and no
// more digits after it than the field keeps, text and memo values as they are.

#include <string_view>

#include "engine/schema.h"
#include "engine/value.h"

namespace datatool {

// DataError saying why the text is no value of the field: not a number, not a date, a text
// longer than the field, a decimal the field would have to round.
engine::Value FieldValue(const engine::FieldDef& field, std::string_view text);

// Counts characters, not bytes, of UTF-8 text.
size_t CharacterCount(std::string_view text);

}  // namespace datatool
