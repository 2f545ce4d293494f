#pragma once
// Field values in a record slot's bytes (layout in field_layout.h). Stored forms: text in
// Windows-1252, zero-terminated; date a signed day number (4 bytes); boolean 2 bytes (0, 1);
// integer 4 bytes signed; BCD 34 bytes (decimal.h); memo a reference of first BLOB block and
// BLOB id (4 bytes each). A null-indicator byte of 0 means null, whatever the data bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/field_layout.h"
#include "engine/value.h"

namespace engine {

using Record = std::vector<uint8_t>;  // one slot's bytes, record_size long

// Where a memo value's blocks are; both 0 when the field holds no value.
struct MemoRef {
    int32_t first_block = 0;
    int32_t blob_id = 0;
    friend bool operator==(const MemoRef&, const MemoRef&) = default;
};

// A field's value; an auto-increment field reads the row's counter. Not for memo fields.
// Throws EEngineError 8962 for BCD bytes that hold no number.
Value ReadField(const FieldLayout& field, const Record& record, const std::string& table);

// Stores a value (null, or of the field's kind: text, integer, boolean, date, decimal) in a
// field other than a memo or auto-increment field. Text is converted to the code page, case
// converted, cut to the field's size; an empty text is stored as null. Throws
// std::invalid_argument for a value of another kind; EEngineError 10000 (field, table) for text
// the code page cannot hold or holding a zero character, its message naming the character
// ("... - the character '中' (U+4E2D) cannot be stored in the field 'Name'"); 9731 / 9730 for a decimal too large /
// too small for 32 digits at the field's decimals.
void WriteField(const FieldLayout& field, const Value& value, Record& record,
                const std::string& table);

// Whether a field's stored bytes hold a value every reader takes (null always does): a BCD
// that holds a number, a date of the years 1 to 9999 (the dates a date can be written as), a
// boolean stored as 0 or 1. ReadField refuses only the BCD; repair sets the others null too.
// Not for memo fields.
bool HoldsSoundValue(const FieldLayout& field, const Record& record);

MemoRef ReadMemoRef(const FieldLayout& field, const Record& record);
// A reference of 0 blocks is stored as null.
void WriteMemoRef(const FieldLayout& field, const MemoRef& ref, Record& record);

}  // namespace engine
