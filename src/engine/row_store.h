#pragma once
// The rows of one table, kept in its data file and (when it has memo fields) its BLOB file,
// addressed by slot number 1..SlotCount(). A row is one Value per field in field order:
// null or text (UTF-8) for text fields, Date, bool, int32_t, Decimal, memo values as text
// holding the bytes unchanged, int32_t for the auto-increment field.
//
// Every change checks the whole row first (CheckRow) and writes only when it passes. A
// change refused by the files themselves (a full or damaged file) may have written part of
// its bytes: the owner then rolls the storage back and calls Reload().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/blob_file.h"
#include "engine/data_file.h"
#include "engine/schema.h"
#include "engine/value.h"

namespace engine {

class Storage;

class RowStore {
public:
    // Writes the data file `table`.DAT and, when a field is a memo, the BLOB file
    // `table`.BLB, both holding no rows, replacing any files of those names. Throws the
    // definition's limit errors (DataFile::Create) before writing anything. The indexes of
    // the definition are not the row store's business.
    static void Create(Storage& storage, const std::string& table, const TableDefinition& definition);
    // Opens the table's files: DataFile's and BlobFile's errors for damaged headers.
    RowStore(Storage& storage, const std::string& table);

    const std::string& TableName() const { return table_; }
    const std::vector<FieldDef>& Fields() const { return fields_; }
    TableSettings Settings() const { return data_.Settings(); }
    // The data file's header: its change counter, slot count and counters.
    const DataHeader& Header() const { return data_.Header(); }

    // Slots run 1..SlotCount(); a slot either holds a row or is free.
    uint32_t SlotCount() const { return data_.SlotCount(); }
    bool HoldsRow(uint32_t slot) const { return data_.HoldsRow(slot); }

    // The row in a slot, memo values loaded. EEngineError 8708 when the slot holds no row;
    // 8962 for damaged field bytes; the BLOB read errors (8708, 8963, 8711).
    std::vector<Value> ReadRow(uint32_t slot) const;
    // ReadRow in two steps, for a reader that needs a few fields: the slot's bytes into
    // `out` (reusing its storage), then one field's value from them, a memo's loaded.
    void ReadRecord(uint32_t slot, Record& out) const { data_.ReadRecord(slot, out); }
    Value ReadValue(const Record& record, size_t field) const;

    // Throws what InsertRow and UpdateRow would refuse the row for, writing nothing:
    // std::invalid_argument for a wrong number of values or a value of the wrong kind;
    // EEngineError 9732 (field, table) for a required field left null or empty; 10000 for
    // text the code page cannot hold; 9730/9731 for a decimal beyond 32 digits.
    void CheckRow(const std::vector<Value>& row) const;

    // Stores a new row; its counter value (record offset 5) is the next of the table's
    // counter — or `counter` when given, the table's counter left as it is — and the
    // auto-increment field of `row` receives it (the value passed in is ignored). Returns the
    // slot.
    uint32_t InsertRow(std::vector<Value>& row, std::optional<int32_t> counter = std::nullopt);
    // InsertRow in two steps: the checks of CheckRow, writing nothing, giving the new row's
    // record; then storing that record for `row` unchanged.
    Record NewRowRecord(const std::vector<Value>& row) const;
    uint32_t InsertRecord(Record record, std::vector<Value>& row, std::optional<int32_t> counter = std::nullopt);
    // Replaces the row in a slot; the auto-increment field keeps its value whatever `row`
    // holds there. A memo value equal to the stored one is left as it is; a changed one is
    // stored under a new BLOB id; a null or empty one frees its blocks.
    void UpdateRow(uint32_t slot, const std::vector<Value>& row);
    // Frees the slot (reused before the file grows) and the blocks of its memo values.
    void DeleteRow(uint32_t slot);

    // The counter value of the row in a slot (record offset 5), whether or not the table
    // has an auto-increment field: 8708 when the slot holds no row.
    int32_t CounterOf(uint32_t slot) const;
    // Sets the table's counter: the last value handed out.
    void SetLastCounter(int32_t value) { data_.SetLastCounter(value); }

    // Re-reads the headers of both files (after the storage rolled back).
    void Reload();

private:
    // The record of `row` with every field but the memos set; `base` keeps the rest.
    Record Encode(const std::vector<Value>& row, Record base) const;
    // Stores the memo values of `row` that differ from those of `record`, updating its refs.
    void StoreMemos(const std::vector<Value>& row, Record& record);
    std::string MemoText(const MemoRef& ref) const;

    std::string table_;
    DataFile data_;
    std::vector<FieldDef> fields_;
    std::optional<BlobFile> blobs_;  // present when the table has memo fields
};

}  // namespace engine
