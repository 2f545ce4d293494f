#pragma once
// Where each field of a table lives in a record slot, and the 768-byte field descriptors of
// the data file that record it. A record slot starts with a state byte (0 row, 1 free), 4
// bytes of slot number or free-chain link and the row's 4-byte counter value; then come the
// fields in field-number order, auto-increment fields left out (they show the counter), each
// as one null-indicator byte followed by its data bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/schema.h"

namespace engine {

inline constexpr size_t kRecordStateOffset = 0;
inline constexpr size_t kRecordLinkOffset = 1;
inline constexpr size_t kRecordCounterOffset = 5;
inline constexpr size_t kRecordFieldsOffset = 9;
inline constexpr size_t kDescriptorSize = 768;
inline constexpr int kMaxFields = 1024;
inline constexpr int kMaxBlobFields = 128;
inline constexpr size_t kMemoRefBytes = 8;

struct FieldLayout {
    FieldDef def;
    // The null-indicator byte, the data following it; for an auto-increment field the
    // counter's 4 bytes at offset 5.
    uint16_t offset = 0;
    uint8_t data_bytes = 0;  // the data's size, without the null indicator
};

struct RecordLayout {
    std::vector<FieldLayout> fields;
    uint16_t record_size = 0;
    int blob_fields = 0;
};

// Checks a table's fields against the engine's limits and lays them out. Throws
// EEngineError 9492 (no fields, more than 1024, a text size outside 1 to 250), 9477 (a
// record over 65535 bytes), 9498 (more than 128 memo fields), 10038 (a field name empty,
// longer than 30 characters, outside the code page, or repeated without regard to case) and
// 10000 (decimals outside 0 to 32, size, decimals or case conversion given to a type that has
// none, a second auto-increment field).
RecordLayout LayOut(const std::vector<FieldDef>& fields, const std::string& table);

// The descriptors of a layout, one after the other.
std::vector<uint8_t> EncodeDescriptors(const RecordLayout& layout);
// Reads `count` descriptors back and checks them against the layout their definitions
// give: EEngineError 8961 when they disagree (or when the record size or memo field count
// of the header does), 10000 naming a field whose type this engine does not store.
RecordLayout DecodeDescriptors(const uint8_t* bytes, int count, uint16_t record_size,
                               int blob_fields, const std::string& table);
// The same without the header's word: the record size and memo field count are those the
// descriptors give (repair compares them with the header's).
RecordLayout DecodeDescriptors(const uint8_t* bytes, int count, const std::string& table);

}  // namespace engine
