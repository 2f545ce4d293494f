/*
 * Converts between Values and a record's fixed-width field slots. Each field has an indicator byte
 * at its offset, zero meaning null, followed by data_bytes of data; every write goes through
 * Clear, so bytes a value leaves unused are zero. Auto-increment values come from the record's
 * counter rather than the field's slot, and memo fields hold only a block reference, read and
 * written by ReadMemoRef and WriteMemoRef. HoldsSoundValue checks stored bytes without building a
 * Value.
 */
#include "engine/record_codec.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/bytes.h"
#include "engine/codepage.h"
#include "engine/day_number.h"
#include "engine/decimal.h"
#include "engine/engine_error.h"

namespace engine {
namespace {

bool IsNull(const FieldLayout& field, const Record& record) { return record[field.offset] == 0; }

const uint8_t* DataOf(const FieldLayout& field, const Record& record) {
    return record.data() + field.offset + 1;
}

// Sets the null indicator and clears the data bytes; returns the data for the value's bytes.
uint8_t* Clear(const FieldLayout& field, bool has_value, Record& record) {
    // Zeroing the data bytes pads shorter text with zeros, which ReadField uses to find its end.
    record[field.offset] = has_value ? 1 : 0;
    uint8_t* data = record.data() + field.offset + 1;
    std::fill(data, data + field.data_bytes, uint8_t{0});
    return data;
}

[[noreturn]] void WrongKind(const FieldLayout& field) {
    throw std::invalid_argument("value of the wrong kind for the field " + field.def.name);
}

std::string StoredText(const FieldLayout& field, const std::string& utf8, const std::string& table) {
    std::optional<std::string> text = Utf8ToCp1252(utf8);
    // A zero character is refused because reading stops at the first zero byte and would cut the
    // text short.
    if (!text || text->find('\0') != std::string::npos) {
        std::string what = text ? "a zero character" : UnstorableText(utf8);
        throw EEngineError(kInvalidFieldDefinition, {field.def.name, table},
                           what + " cannot be stored in the field '" + field.def.name + "'");
    }
    if (field.def.case_conversion == CaseConversion::kUpper) Cp1252ToUpper(*text);
    if (field.def.case_conversion == CaseConversion::kLower) Cp1252ToLower(*text);
    // Case conversion comes before the cut: size 5 stores "abcdefg" as "abcde".
    text->resize(std::min(text->size(), static_cast<size_t>(field.def.size)));  // one byte a character
    return *text;
}

}  // namespace

Value ReadField(const FieldLayout& field, const Record& record, const std::string& table) {
    // Auto-increment ignores the indicator byte and reads the record counter, so it never reads as
    // null.
    if (field.def.type == FieldType::kAutoInc) return GetI32(record.data() + kRecordCounterOffset);
    if (IsNull(field, record)) return Value();
    const uint8_t* data = DataOf(field, record);
    switch (field.def.type) {
        case FieldType::kText: {
            // Text ends at the first zero byte, or at size when full; a leading zero reads as
            // null, matching empty text stored as null.
            const uint8_t* end = std::find(data, data + field.def.size, uint8_t{0});
            if (end == data) return Value();
            return Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data),
                                            static_cast<size_t>(end - data)));
        }
        case FieldType::kDate: return Date{GetI32(data)};
        // Any nonzero 16-bit value reads as true, though HoldsSoundValue accepts only 0 and 1.
        case FieldType::kBoolean: return GetU16(data) != 0;
        case FieldType::kInteger: return GetI32(data);
        case FieldType::kBcd: {
            std::optional<Decimal> d = DecodeBcd(data);
            // Bytes that do not decode as BCD mean a damaged record, reported with the table's
            // name.
            if (!d) throw EEngineError(kRecordBuffersCorrupt, {table});
            return *d;
        }
        case FieldType::kMemo:
        case FieldType::kAutoInc: break;
    }
    throw std::logic_error("ReadField on a memo field");
}

void WriteField(const FieldLayout& field, const Value& value, Record& record,
                const std::string& table) {
    if (value.IsNull()) {
        Clear(field, false, record);
        return;
    }
    switch (field.def.type) {
        case FieldType::kText: {
            if (!value.IsText()) WrongKind(field);
            std::string text = StoredText(field, value.Text(), table);
            // Text that is empty after conversion is written as null, indicator 0.
            uint8_t* data = Clear(field, !text.empty(), record);
            std::copy(text.begin(), text.end(), data);
            return;
        }
        case FieldType::kDate:
            if (!value.IsDate()) WrongKind(field);
            PutI32(Clear(field, true, record), value.AsDate().day);
            return;
        case FieldType::kBoolean:
            if (!value.IsBoolean()) WrongKind(field);
            PutU16(Clear(field, true, record), value.Boolean() ? 1 : 0);
            return;
        case FieldType::kInteger:
            if (!value.IsInteger()) WrongKind(field);
            PutI32(Clear(field, true, record), value.Integer());
            return;
        case FieldType::kBcd:
            if (!value.IsDecimal()) WrongKind(field);
            // Clear runs only after EncodeBcd succeeds, so a value out of range leaves the field
            // as it was; the value's sign picks the below-minimum or above-maximum error.
            try {
                uint8_t bytes[kBcdBytes];
                EncodeBcd(value.AsDecimal(), field.def.decimals, bytes);
                std::copy(bytes, bytes + kBcdBytes, Clear(field, true, record));
            } catch (const std::out_of_range&) {
                throw EEngineError(value.AsDecimal().IsNegative() ? kBelowMinimum : kAboveMaximum,
                                   {field.def.name, table});
            }
            return;
        case FieldType::kMemo:
        case FieldType::kAutoInc: break;
    }
    // Memo and auto-increment fields reach here; neither has a slot this function writes.
    throw std::logic_error("WriteField on a memo or auto-increment field");
}

bool HoldsSoundValue(const FieldLayout& field, const Record& record) {
    if (field.def.type == FieldType::kAutoInc || IsNull(field, record)) return true;
    const uint8_t* data = DataOf(field, record);
    switch (field.def.type) {
        case FieldType::kDate: {
            // Sound dates run from day 1 through the day of 9999-12-31, computed once on the first
            // call.
            static const int64_t kLastDay = DayNumberOf({9999, 12, 31});
            int32_t day = GetI32(data);
            return day >= 1 && day <= kLastDay;
        }
        // Only 0 and 1 are sound booleans.
        case FieldType::kBoolean: return GetU16(data) <= 1;
        case FieldType::kBcd: return DecodeBcd(data).has_value();
        // Every byte pattern of a text or integer field reads as a value.
        case FieldType::kText:
        case FieldType::kInteger:
        case FieldType::kAutoInc: return true;
        case FieldType::kMemo: break;
    }
    throw std::logic_error("HoldsSoundValue on a memo field");
}

MemoRef ReadMemoRef(const FieldLayout& field, const Record& record) {
    // A null memo field gives a default MemoRef.
    if (IsNull(field, record)) return {};
    const uint8_t* data = DataOf(field, record);
    return {GetI32(data), GetI32(data + 4)};
}

void WriteMemoRef(const FieldLayout& field, const MemoRef& ref, Record& record) {
    // A first block of 0 means no memo: the field becomes null with zeroed data and blob_id is not
    // stored.
    uint8_t* data = Clear(field, ref.first_block != 0, record);
    if (ref.first_block == 0) return;
    PutI32(data, ref.first_block);
    PutI32(data + 4, ref.blob_id);
}

}  // namespace engine
