/*
 * Checks a table's field definitions against the engine's limits, gives each field its place in a
 * record slot, and converts that layout to and from the 768-byte descriptors. LayOut validates
 * every name and definition first and only then calls Place to assign offsets. DecodeDescriptors
 * rebuilds the definitions from the stored bytes, runs the same Place, and accepts a stored offset
 * or data size only when it matches the computed one. kTypeCodes is the one mapping between field
 * types and their stored type and subtype bytes, and it is used in both directions.
 */
#include "engine/field_layout.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/bytes.h"
#include "engine/codepage.h"
#include "engine/decimal.h"
#include "engine/engine_error.h"

namespace engine {
namespace {

// Descriptor offsets.
constexpr size_t kNumber = 0;
// The length byte sits at 2 and the name's characters follow it from 3, so a 30-character name
// ends at 32.
constexpr size_t kName = 2;  // length byte and up to 30 characters
constexpr size_t kType = 84;
constexpr size_t kSubtype = 85;
constexpr size_t kSize = 86;
constexpr size_t kDecimals = 87;
constexpr size_t kDataBytes = 88;
constexpr size_t kDecimalsCopy = 89;
constexpr size_t kOffset = 90;
constexpr size_t kRequired = 92;
constexpr size_t kCaseConversion = 93;

constexpr size_t kMaxNameLength = 30;
constexpr int kMaxTextSize = 250;
constexpr size_t kMaxRecordSize = 65535;  // the header holds the record size in 2 bytes
constexpr uint16_t kAutoIncDataBytes = 4;

struct TypeCode {
    FieldType type;
    uint8_t code;
    uint8_t subtype;
};

// The integer and auto-increment types share code 6 and differ only in subtype. TypeOf matches
// both bytes, so code 6 with any subtype other than 0 or 29 is an unknown type.
constexpr TypeCode kTypeCodes[] = {
    {FieldType::kText, 1, 0},    {FieldType::kDate, 2, 0},    {FieldType::kMemo, 3, 22},
    {FieldType::kBoolean, 4, 0}, {FieldType::kInteger, 6, 0}, {FieldType::kBcd, 8, 0},
    {FieldType::kAutoInc, 6, 29},
};

// Every FieldType handled in DataBytesOf has an entry in kTypeCodes, so the search finds a match
// for those types.
const TypeCode& CodeOf(FieldType type) {
    return *std::find_if(std::begin(kTypeCodes), std::end(kTypeCodes),
                         [&](const TypeCode& c) { return c.type == type; });
}

std::optional<FieldType> TypeOf(uint8_t code, uint8_t subtype) {
    for (const TypeCode& c : kTypeCodes) {
        if (c.code == code && c.subtype == subtype) return c.type;
    }
    return std::nullopt;
}

// Data bytes a field takes in the record (an auto-increment field takes none of its own).
size_t DataBytesOf(const FieldDef& field) {
    switch (field.type) {
        // For example, size 20 gives 21 data bytes, and the slot holds 22 bytes once the null
        // indicator is counted.
        case FieldType::kText: return static_cast<size_t>(field.size) + 1;  // zero-terminated
        case FieldType::kDate: return 4;
        case FieldType::kMemo: return kMemoRefBytes;
        case FieldType::kBoolean: return 2;
        case FieldType::kInteger: return 4;
        case FieldType::kBcd: return kBcdBytes;
        case FieldType::kAutoInc: return 0;
    }
    return 0;
}

// Lays out fields already known to be sound; the record size is returned unclipped so
// callers can compare it with the limit.
size_t Place(RecordLayout& layout, const std::vector<FieldDef>& fields) {
    // Worked case: a text field of size 10 goes at 9 and takes 1 + 11 bytes, so the next field
    // starts at 21. An integer then goes at 21 and takes 1 + 4 bytes, giving a record size of 26.
    // An auto-increment field anywhere in the list goes at 5 and adds nothing.
    size_t offset = kRecordFieldsOffset;
    for (const FieldDef& def : fields) {
        FieldLayout field{def, 0, 0};
        if (def.type == FieldType::kAutoInc) {
            field.offset = kRecordCounterOffset;
            field.data_bytes = kAutoIncDataBytes;
        } else {
            // Offsets are clipped so the uint16_t cannot wrap. The unclipped running total is
            // still returned, so callers can see that the record is too large.
            field.offset = static_cast<uint16_t>(std::min(offset, kMaxRecordSize));
            // The largest value is 251, for a text field of size 250, so it fits in the uint8_t.
            field.data_bytes = static_cast<uint8_t>(DataBytesOf(def));
            offset += 1 + DataBytesOf(def);
        }
        if (def.type == FieldType::kMemo) ++layout.blob_fields;
        layout.fields.push_back(field);
    }
    layout.record_size = static_cast<uint16_t>(std::min(offset, kMaxRecordSize));
    return offset;
}

// Text takes a size from 1 to 250, and only text takes a case conversion. Only BCD takes decimals,
// from 0 to Decimal::kMaxDigits. Every other type needs size and decimals of 0. A bad text size
// gives 9492; every other mistake gives 10000 naming the field.
void CheckDefinition(const FieldDef& def, const std::string& table) {
    bool text = def.type == FieldType::kText;
    if (text && (def.size < 1 || def.size > kMaxTextSize)) {
        throw EEngineError(kFieldLimits, {table});
    }
    bool bad = (!text && def.size != 0) ||
               (def.type == FieldType::kBcd ? def.decimals < 0 || def.decimals > Decimal::kMaxDigits
                                            : def.decimals != 0) ||
               (!text && def.case_conversion != CaseConversion::kNone) ||
               static_cast<uint8_t>(def.case_conversion) > 2;
    if (bad) throw EEngineError(kInvalidFieldDefinition, {def.name, table});
}

}  // namespace

RecordLayout LayOut(const std::vector<FieldDef>& fields, const std::string& table) {
    // An empty list and a list of more than kMaxFields fields both give 9492.
    if (fields.empty() || fields.size() > kMaxFields) throw EEngineError(kFieldLimits, {table});
    std::set<std::string> names;  // upper case, code page bytes
    bool auto_inc = false;
    for (const FieldDef& def : fields) {
        // A name that cannot be expressed in the code page, or that is empty, too long or holds a
        // NUL, gives 10038.
        std::optional<std::string> name = Utf8ToCp1252(def.name);
        if (!name || name->empty() || name->size() > kMaxNameLength ||
            name->find('\0') != std::string::npos) {
            throw EEngineError(kInvalidFieldName, {def.name, table});
        }
        // The name is upper-cased before it goes into the set, so "Name" and "NAME" collide and
        // the second one gives 10038.
        Cp1252ToUpper(*name);
        if (!names.insert(*name).second) throw EEngineError(kInvalidFieldName, {def.name, table});
        // The name checks come before the definition check, so a field with both a bad name and a
        // bad definition reports 10038.
        CheckDefinition(def, table);
        if (def.type == FieldType::kAutoInc) {
            // Place puts every auto-increment field on the single counter at offset 5, so a second
            // one gives 10000.
            if (auto_inc) throw EEngineError(kInvalidFieldDefinition, {def.name, table});
            auto_inc = true;
        }
    }
    RecordLayout layout;
    // Sizes are checked only after every field has passed the per-field checks: first the record
    // size (9477), then the memo field count (9498).
    if (Place(layout, fields) > kMaxRecordSize) throw EEngineError(kRecordTooLarge, {table});
    if (layout.blob_fields > kMaxBlobFields) throw EEngineError(kBlobFieldsOrBlockSize, {table});
    return layout;
}

std::vector<uint8_t> EncodeDescriptors(const RecordLayout& layout) {
    // The buffer starts zero-filled, so the unused name bytes and all bytes past kCaseConversion
    // stay zero.
    std::vector<uint8_t> bytes(layout.fields.size() * kDescriptorSize, 0);
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldLayout& field = layout.fields[i];
        uint8_t* d = bytes.data() + i * kDescriptorSize;
        // Field numbers are 1-based, and DecodeDescriptors requires them in exactly this order.
        PutU16(d + kNumber, static_cast<uint16_t>(i + 1));
        std::string name = Utf8ToCp1252(field.def.name).value();  // checked by LayOut
        d[kName] = static_cast<uint8_t>(name.size());
        std::copy(name.begin(), name.end(), d + kName + 1);
        d[kType] = CodeOf(field.def.type).code;
        d[kSubtype] = CodeOf(field.def.type).subtype;
        d[kSize] = static_cast<uint8_t>(field.def.size);
        // The decimals are stored twice, at 87 and 89; DecodeDescriptors reads only the copy at
        // 87.
        d[kDecimals] = d[kDecimalsCopy] = static_cast<uint8_t>(field.def.decimals);
        // An auto-increment field writes 4 here; the decoder accepts either 4 or 0.
        d[kDataBytes] = field.data_bytes;
        PutU16(d + kOffset, field.offset);
        d[kRequired] = field.def.required ? 1 : 0;
        d[kCaseConversion] = static_cast<uint8_t>(field.def.case_conversion);
    }
    return bytes;
}

// The header's record size and memo field count must equal the values that the descriptors
// themselves produce.
RecordLayout DecodeDescriptors(const uint8_t* bytes, int count, uint16_t record_size,
                               int blob_fields, const std::string& table) {
    RecordLayout layout = DecodeDescriptors(bytes, count, table);
    if (layout.record_size != record_size || layout.blob_fields != blob_fields) {
        throw EEngineError(kHeaderCorrupt, {table});
    }
    return layout;
}

RecordLayout DecodeDescriptors(const uint8_t* bytes, int count, const std::string& table) {
    auto corrupt = [&] { return EEngineError(kHeaderCorrupt, {table}); };
    std::vector<FieldDef> fields;
    for (int i = 0; i < count; ++i) {
        const uint8_t* d = bytes + static_cast<size_t>(i) * kDescriptorSize;
        size_t name_length = d[kName];
        // Each descriptor must carry its position plus one, and a name length from 1 to 30.
        if (GetU16(d + kNumber) != i + 1 || name_length < 1 || name_length > kMaxNameLength) {
            throw corrupt();
        }
        FieldDef def;
        def.name = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(d + kName + 1), name_length));
        // An unknown type and subtype pair gives 10000 naming the field, not 8961.
        std::optional<FieldType> type = TypeOf(d[kType], d[kSubtype]);
        if (!type) throw EEngineError(kInvalidFieldDefinition, {def.name, table});
        def.type = *type;
        // The size is read only for text and the decimals only for BCD. Other types keep
        // FieldDef's defaults, so whatever bytes they store at those offsets are ignored.
        if (def.type == FieldType::kText) def.size = d[kSize];
        if (def.type == FieldType::kBcd) def.decimals = d[kDecimals];
        def.required = d[kRequired] != 0;
        // The case conversion byte is range-checked before it is cast to the enum.
        if (d[kCaseConversion] > 2) throw corrupt();
        def.case_conversion = static_cast<CaseConversion>(d[kCaseConversion]);
        if ((def.type == FieldType::kText && (def.size < 1 || def.size > kMaxTextSize)) ||
            def.decimals > Decimal::kMaxDigits) {
            throw corrupt();
        }
        fields.push_back(def);
    }
    RecordLayout layout;
    // The layout is rebuilt with the same Place that LayOut uses, so an oversized record or too
    // many memo fields count as corruption.
    if (Place(layout, fields) > kMaxRecordSize || layout.blob_fields > kMaxBlobFields) throw corrupt();
    for (int i = 0; i < count; ++i) {
        const uint8_t* d = bytes + static_cast<size_t>(i) * kDescriptorSize;
        const FieldLayout& field = layout.fields[static_cast<size_t>(i)];
        bool auto_inc = field.def.type == FieldType::kAutoInc;
        bool data_bytes_agree = d[kDataBytes] == field.data_bytes || (auto_inc && d[kDataBytes] == 0);
        // Using the earlier example, a second descriptor after a size-10 text field must store
        // offset 21 and 4 data bytes.
        if (GetU16(d + kOffset) != field.offset || !data_bytes_agree) throw corrupt();
    }
    return layout;
}

}  // namespace engine
