#pragma once
// Index keys as byte strings whose plain byte order (unsigned bytes, a proper prefix first)
// is the index order, and index entries built from them.
//
// A key is the concatenation of its fields' encodings, most significant field first. Each
// encoding is self-delimiting, so the key of the leading k fields is a byte prefix of the
// key of every row that matches those k values, and no full key of an index is a proper
// prefix of another. A field encodes as:
//   null (and empty text, which the engine stores as null)  00
//   integer, auto-increment, date   01, 4 bytes big-endian with the sign bit flipped
//   boolean                         01, then 00 for false or 01 for true
//   BCD(32,d)                       01, the value in units of 10^-d (rounded half to even
//                                   when the value has more decimals) as 16 bytes big-endian
//                                   with the sign bit flipped
//   text                            01, the Windows-1252 bytes as the field would store them
//                                   (cut to its size, its case conversion applied), upper-
//                                   cased for a case-insensitive index, each 00 written as
//                                   00 FF, then the terminator 00 00
// An entry is a full key followed by the row's slot number (4 bytes big-endian): entries
// are unique, and they order as the index does, rows of equal keys by slot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/btree.h"
#include "engine/schema.h"
#include "engine/value.h"

namespace engine {

constexpr size_t kSlotSize = 4;
// The longest full key an index may have, so that its entries fit a tree.
constexpr size_t kMaxKeySize = Btree::kMaxEntrySize - kSlotSize;

// The index's name in messages: "Primary" for the primary index, else its own name.
std::string IndexDisplayName(const IndexDef& index);

class KeyCodec {
  public:
    // Resolves the index's fields among the table's fields (names compare without regard
    // to case). Throws EEngineError 12292 for a field the table lacks or a memo field, and
    // 10026 when a full key could be longer than kMaxKeySize.
    KeyCodec(const std::vector<FieldDef>& fields, const IndexDef& index,
             const std::string& table_name);

    size_t FieldCount() const { return fields_.size(); }
    // Positions of the key's fields among the table's fields, most significant first.
    const std::vector<int>& FieldPositions() const { return positions_; }

    // The key of the leading leading.size() fields (at most FieldCount()). Throws
    // std::invalid_argument for a value of the wrong kind or too many values, EEngineError
    // 10000 naming the field for text Windows-1252 cannot hold, and std::out_of_range for a
    // decimal with more than 32 digits at the field's decimals.
    std::string Encode(const std::vector<Value>& leading) const;
    // The full key of a row given as the values of all the table's fields in order.
    std::string EncodeRow(const std::vector<Value>& row) const;

  private:
    void EncodeField(size_t i, const Value& value, std::string& out) const;

    std::vector<FieldDef> fields_;  // the key's fields, most significant first
    std::vector<int> positions_;
    bool case_insensitive_;
    std::string table_name_;
};

std::string MakeEntry(std::string_view key, uint32_t slot);
// The slot and key of an entry of at least kSlotSize bytes.
uint32_t EntrySlot(std::string_view entry);
std::string_view EntryKey(std::string_view entry);

// Whether a key (or entry) lies at or before the end of a range given as a partial key:
// its first end.size() bytes are at most `end`.
bool AtOrBeforeEnd(std::string_view key, std::string_view end);

}  // namespace engine
