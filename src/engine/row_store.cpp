/*
 * Keeps a table's rows in its data file and, when the layout has BLOB fields, its BLOB file.
 * Encode writes every field except memos and the auto-increment field into a record, checking
 * required fields; it writes nothing to the files, so CheckRow and NewRowRecord can reuse it.
 * StoreMemos then writes the changed memo values to the BLOB file and puts their references into
 * the record. Only after both steps does the data file get the record. Insert, update and delete
 * all follow this order, so a row refused by Encode leaves both files untouched.
 */
#include "engine/row_store.h"

#include <stdexcept>

#include "engine/bytes.h"
#include "engine/engine_error.h"
#include "engine/storage.h"

namespace engine {
namespace {

std::string DataFileName(const std::string& table) { return table + ".DAT"; }
std::string BlobFileName(const std::string& table) { return table + ".BLB"; }

bool IsMemo(const FieldLayout& field) { return field.def.type == FieldType::kMemo; }

std::vector<FieldDef> DefsOf(const RecordLayout& layout) {
    std::vector<FieldDef> defs;
    for (const FieldLayout& field : layout.fields) defs.push_back(field.def);
    return defs;
}

// A memo value as stored: its bytes, empty for null.
const std::string& MemoBytes(const FieldLayout& field, const Value& value) {
    static const std::string kEmpty;
    if (value.IsNull()) return kEmpty;
    if (!value.IsText()) throw std::invalid_argument("value of the wrong kind for the field " + field.def.name);
    return value.Text();
}

}  // namespace

void RowStore::Create(Storage& storage, const std::string& table, const TableDefinition& definition) {
    DataFile data = DataFile::Create(storage.OpenFile(DataFileName(table), table, true),
                                     definition.fields, definition.settings);
    // The BLOB file is created only when the layout counts BLOB fields; the constructor opens it
    // under the same test, so the two stay in step.
    if (data.Layout().blob_fields > 0) {
        BlobFile::Create(storage.OpenFile(BlobFileName(table), table, true),
                         data.Header().BlobBlockSize());
    }
}

RowStore::RowStore(Storage& storage, const std::string& table)
    : table_(table),
      data_(storage.OpenFile(DataFileName(table), table, false)),
      fields_(DefsOf(data_.Layout())) {
    if (data_.Layout().blob_fields > 0) {
        blobs_.emplace(storage.OpenFile(BlobFileName(table), table, false),
                       data_.Header().BlobBlockSize());
    }
}

std::vector<Value> RowStore::ReadRow(uint32_t slot) const {
    Record record = data_.ReadRecord(slot);
    std::vector<Value> row;
    row.reserve(fields_.size());
    for (size_t field = 0; field < fields_.size(); ++field) row.push_back(ReadValue(record, field));
    return row;
}

Value RowStore::ReadValue(const Record& record, size_t field) const {
    const FieldLayout& layout = data_.Layout().fields.at(field);
    // A memo whose reference has first block 0 reads as null; for any other reference its text is
    // loaded from the BLOB file.
    if (!IsMemo(layout)) return ReadField(layout, record, table_);
    MemoRef ref = ReadMemoRef(layout, record);
    return ref.first_block == 0 ? Value() : Value(MemoText(ref));
}

std::string RowStore::MemoText(const MemoRef& ref) const {
    return ref.first_block == 0 ? std::string() : blobs_->Read(ref.first_block, ref.blob_id);
}

Record RowStore::Encode(const std::vector<Value>& row, Record base) const {
    const std::vector<FieldLayout>& fields = data_.Layout().fields;
    if (row.size() != fields.size()) throw std::invalid_argument("row with a wrong number of values");
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldLayout& field = fields[i];
        bool missing = false;
        if (IsMemo(field)) {
            // A memo counts as missing when it is null or empty text; either one is stored as a
            // null reference.
            missing = MemoBytes(field, row[i]).empty();
        } else if (field.def.type != FieldType::kAutoInc) {
            WriteField(field, row[i], base, table_);
            // The byte at the field's offset is the one this check treats as null. WriteField
            // stores empty text as null, so "" in a required text field is refused just like null.
            missing = base[field.offset] == 0;
        }
        if (missing && field.def.required) throw EEngineError(kValueRequired, {field.def.name, table_});
    }
    return base;
}

// Encodes into a throwaway fresh record, so it raises exactly the errors an insert would, without
// touching the files.
void RowStore::CheckRow(const std::vector<Value>& row) const { Encode(row, data_.NewRecord()); }

void RowStore::StoreMemos(const std::vector<Value>& row, Record& record) {
    const std::vector<FieldLayout>& fields = data_.Layout().fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!IsMemo(fields[i])) continue;
        const std::string& value = MemoBytes(fields[i], row[i]);
        MemoRef old = ReadMemoRef(fields[i], record);
        // The stored text is loaded and compared. For example, null over null compares "" with ""
        // and is skipped, so Free below only ever sees a non-null old reference.
        if (value == MemoText(old)) continue;
        MemoRef ref;
        if (value.empty()) {
            blobs_->Free(old.first_block, old.blob_id);
        } else {
            ref.blob_id = data_.NextBlobId();
            ref.first_block = blobs_->Write(old.first_block, old.blob_id, value, ref.blob_id);
        }
        // After a free, `ref` keeps its zeros, which WriteMemoRef stores as null.
        WriteMemoRef(fields[i], ref, record);
    }
}

Record RowStore::NewRowRecord(const std::vector<Value>& row) const { return Encode(row, data_.NewRecord()); }

uint32_t RowStore::InsertRow(std::vector<Value>& row, std::optional<int32_t> counter) {
    return InsertRecord(NewRowRecord(row), row, counter);
}

uint32_t RowStore::InsertRecord(Record record, std::vector<Value>& row, std::optional<int32_t> counter) {
    StoreMemos(row, record);
    uint32_t slot = data_.AddRecord(record, counter);
    // The counter is read from the record after AddRecord and copied into every auto-increment
    // field of `row`.
    int32_t assigned = GetI32(&record[kRecordCounterOffset]);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].type == FieldType::kAutoInc) row[i] = assigned;
    }
    return slot;
}

void RowStore::UpdateRow(uint32_t slot, const std::vector<Value>& row) {
    // Encoding over the stored record keeps its counter bytes and its old memo references, which
    // StoreMemos compares against.
    Record record = Encode(row, data_.ReadRecord(slot));
    StoreMemos(row, record);
    data_.RewriteRecord(slot, record);
}

void RowStore::DeleteRow(uint32_t slot) {
    Record record = data_.ReadRecord(slot);
    for (const FieldLayout& field : data_.Layout().fields) {
        if (!IsMemo(field)) continue;
        MemoRef ref = ReadMemoRef(field, record);
        // The memo references are read before FreeSlot, while the record still holds them.
        if (ref.first_block != 0) blobs_->Free(ref.first_block, ref.blob_id);
    }
    data_.FreeSlot(slot);
}

int32_t RowStore::CounterOf(uint32_t slot) const {
    return GetI32(&data_.ReadRecord(slot)[kRecordCounterOffset]);
}

void RowStore::Reload() {
    data_.Reload();
    // `fields_` is rebuilt from the re-read layout so that Fields() agrees with the headers.
    fields_ = DefsOf(data_.Layout());
    if (blobs_) blobs_->Reload();
}

}  // namespace engine
