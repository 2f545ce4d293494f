#pragma once
// What a table is made of: its fields, its indexes and the settings stamped into its
// header. These are the definitions a table is created from and altered to.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The field types the engine stores (the file's type and subtype codes live in field_layout.cpp).
enum class FieldType : uint8_t {
    kText,     // text(size): size characters, 1 to 250
    kDate,     // calendar date, stored as a day number
    kMemo,     // text of any length kept in the BLOB file
    kBoolean,
    kInteger,  // 32-bit signed
    kBcd,      // BCD(32, decimals): 32 decimal digits, decimals of them after the point
    kAutoInc,  // 32-bit value the engine assigns when a new row is posted
};

// Case conversion applied to a text field's value before it is stored.
enum class CaseConversion : uint8_t { kNone = 0, kLower = 1, kUpper = 2 };

struct FieldDef {
    std::string name;  // 1 to 30 characters, unique without regard to case
    FieldType type = FieldType::kInteger;
    int size = 0;      // characters of a text field; 0 for other types
    int decimals = 0;  // decimals of a BCD field; 0 for other types
    bool required = false;
    CaseConversion case_conversion = CaseConversion::kNone;
};

struct IndexDef {
    std::string name;                 // empty for the primary index
    std::vector<std::string> fields;  // the key's fields, most significant first
    bool primary = false;
    bool unique = false;
    bool case_insensitive = false;    // text compares by the code page's upper case
};

struct UserVersion {
    uint16_t major = 0;
    uint16_t minor = 0;
    friend bool operator==(const UserVersion&, const UserVersion&) = default;
};

// Settings stamped into a table's header.
struct TableSettings {
    uint16_t language_id = 0;  // 0: the engine's default language (the only one installed)
    uint16_t sort_id = 0;
    UserVersion user_version;  // a table made by Create alone carries 0.0
    uint16_t blob_block_size = 512;
    std::string description;   // up to 50 characters
    bool encrypted = false;    // refused: this engine creates no encrypted tables
};

struct TableDefinition {
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;  // the primary index first when there is one
    TableSettings settings;
};

}  // namespace engine
