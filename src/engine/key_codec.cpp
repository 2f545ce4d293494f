/*
 * Turns index field values into byte-order keys and wraps keys into entries. The constructor
 * resolves the index's field names once, keeping each field's definition and table position, and
 * refuses an index whose longest possible key exceeds kMaxKeySize. Encode and EncodeRow both
 * append one EncodeField result per field. MakeEntry, EntrySlot and EntryKey join and split the
 * slot suffix, and AtOrBeforeEnd tests a key against a partial range end.
 */
#include "engine/key_codec.h"

#include <algorithm>
#include <stdexcept>

#include "engine/codepage.h"
#include "engine/engine_error.h"

namespace engine {

namespace {

// Every field encoding starts with one of these markers, so a null sorts before any present value
// of the same field.
constexpr char kNull = '\x00';
constexpr char kPresent = '\x01';
constexpr size_t kDecimalBytes = 16;
// Unsigned 128-bit integers are a GCC/Clang extension, and __extension__ keeps pedantic builds
// quiet; BCD units need all 128 bits.
__extension__ typedef unsigned __int128 UInt128;

// Equal lengths and equal bytes after Windows-1252 upper-casing, so "Name" matches "NAME".
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Cp1252Upper(static_cast<uint8_t>(x)) == Cp1252Upper(static_cast<uint8_t>(y));
    });
}

// The longest encoding of a value of the field.
size_t MaxFieldSize(const FieldDef& field) {
    // Text's worst case is a marker, every byte a zero doubled to two, and the terminator: size 20
    // gives 1 + 40 + 2 = 43.
    switch (field.type) {
        case FieldType::kText:
            return 1 + 2 * static_cast<size_t>(field.size) + 2;
        case FieldType::kBoolean:
            return 2;
        case FieldType::kBcd:
            return 1 + kDecimalBytes;
        default:
            return 1 + 4;
    }
}

void PutBigEndian(UInt128 v, size_t bytes, std::string& out) {
    // Writes the low `bytes` bytes of v, most significant first: v = 0x80000005 with 4 bytes gives
    // 80 00 00 05.
    for (size_t i = bytes; i-- > 0;) out += static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
}

[[noreturn]] void WrongKind(const FieldDef& field) {
    throw std::invalid_argument("a value of the wrong kind for the key field " + field.name);
}

}  // namespace

std::string IndexDisplayName(const IndexDef& index) {
    return index.primary && index.name.empty() ? "Primary" : index.name;
}

KeyCodec::KeyCodec(const std::vector<FieldDef>& fields, const IndexDef& index,
                   const std::string& table_name)
    : case_insensitive_(index.case_insensitive), table_name_(table_name) {
    // Sums worst cases, so the index passes only if every possible key fits: two text fields of
    // size 40 add up to 166.
    size_t max_size = 0;
    for (const std::string& name : index.fields) {
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const FieldDef& f) { return SameName(f.name, name); });
        // Memo fields have no key encoding; refusing them here lets EncodeField treat kMemo as
        // unreachable.
        if (it == fields.end() || it->type == FieldType::kMemo) {
            throw EEngineError(kInvalidIndexField, {name, IndexDisplayName(index), table_name});
        }
        fields_.push_back(*it);
        positions_.push_back(static_cast<int>(it - fields.begin()));
        max_size += MaxFieldSize(*it);
    }
    if (max_size > kMaxKeySize) {
        throw EEngineError(kInvalidKeySize, {IndexDisplayName(index), table_name});
    }
}

std::string KeyCodec::Encode(const std::vector<Value>& leading) const {
    // Fewer values than fields yield a prefix for range searches; no values yield an empty key, a
    // prefix of every key.
    if (leading.size() > fields_.size()) {
        throw std::invalid_argument("more key values than the index has fields");
    }
    std::string key;
    for (size_t i = 0; i < leading.size(); ++i) EncodeField(i, leading[i], key);
    return key;
}

std::string KeyCodec::EncodeRow(const std::vector<Value>& row) const {
    std::string key;
    for (size_t i = 0; i < fields_.size(); ++i) EncodeField(i, row.at(positions_[i]), key);
    return key;
}

void KeyCodec::EncodeField(size_t i, const Value& value, std::string& out) const {
    const FieldDef& field = fields_[i];
    // Empty text counts as null before the kind check, so an empty string given for a non-text
    // field encodes as null instead of throwing.
    if (value.IsNull() || (value.IsText() && value.Text().empty())) {
        out += kNull;
        return;
    }
    // Flipping the sign bit makes unsigned byte order match signed order: -1 becomes 7FFFFFFF and
    // 0 becomes 80000000, so negatives sort first.
    constexpr uint32_t kSign32 = 0x80000000u;
    switch (field.type) {
        case FieldType::kInteger:
        case FieldType::kAutoInc:
            if (!value.IsInteger()) WrongKind(field);
            out += kPresent;
            PutBigEndian(static_cast<uint32_t>(value.Integer()) ^ kSign32, 4, out);
            return;
        case FieldType::kDate:
            if (!value.IsDate()) WrongKind(field);
            out += kPresent;
            PutBigEndian(static_cast<uint32_t>(value.AsDate().day) ^ kSign32, 4, out);
            return;
        case FieldType::kBoolean:
            if (!value.IsBoolean()) WrongKind(field);
            out += kPresent;
            out += value.Boolean() ? '\x01' : '\x00';
            return;
        case FieldType::kBcd: {
            if (!value.IsDecimal()) WrongKind(field);
            // Units at the field's decimals, taken as 128-bit two's complement: 1.5 with 2
            // decimals gives 150.
            auto units = static_cast<UInt128>(value.AsDecimal().Rescaled(field.decimals).Units());
            out += kPresent;
            PutBigEndian(units ^ (static_cast<UInt128>(1) << 127), kDecimalBytes, out);
            return;
        }
        case FieldType::kText: {
            if (!value.IsText()) WrongKind(field);
            std::optional<std::string> text = Utf8ToCp1252(value.Text());
            if (!text) throw EEngineError(kInvalidFieldDefinition, {field.name, table_name_});
            // Cutting after conversion counts Windows-1252 bytes, as the field stores them.
            text->resize(std::min(text->size(), static_cast<size_t>(field.size)));
            // A case-insensitive index upper-cases even a field whose conversion is to lower case.
            if (field.case_conversion == CaseConversion::kUpper || case_insensitive_) {
                Cp1252ToUpper(*text);
            } else if (field.case_conversion == CaseConversion::kLower) {
                Cp1252ToLower(*text);
            }
            out += kPresent;
            for (char c : *text) {
                out += c;
                // An embedded zero is followed by FF, never 00, so the terminator stays unique:
                // "a" ends 61 00 00 and sorts before "a\0" (61 00 FF 00 00) and "ab" (61 62 ...).
                if (c == '\0') out += '\xff';
            }
            out += std::string_view("\0\0", 2);
            return;
        }
        case FieldType::kMemo:
            break;  // refused by the constructor
    }
    // Only memo reaches here, by breaking out of the switch.
    WrongKind(field);
}

std::string MakeEntry(std::string_view key, uint32_t slot) {
    std::string entry(key);
    // Slot 258 appends 00 00 01 02; big-endian makes entries of equal keys order by slot.
    for (int shift = 24; shift >= 0; shift -= 8) entry += static_cast<char>(slot >> shift);
    return entry;
}

uint32_t EntrySlot(std::string_view entry) {
    uint32_t slot = 0;
    for (char c : entry.substr(entry.size() - kSlotSize))
        slot = slot << 8 | static_cast<uint8_t>(c);
    return slot;
}

std::string_view EntryKey(std::string_view entry) {
    return entry.substr(0, entry.size() - kSlotSize);
}

bool AtOrBeforeEnd(std::string_view key, std::string_view end) {
    // Cutting the key to end's length lets every key that extends `end` count as inside: with end
    // 01 05, key 01 05 09 passes and 01 06 does not.
    return key.substr(0, end.size()) <= end;
}

}  // namespace engine
