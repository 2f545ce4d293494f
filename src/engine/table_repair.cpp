#include "engine/table_repair.h"

#include <optional>
#include <set>
#include <stdexcept>

#include "engine/blob_file.h"
#include "engine/bytes.h"
#include "engine/data_file.h"
#include "engine/engine_error.h"
#include "engine/field_layout.h"
#include "engine/record_codec.h"
#include "engine/row_store.h"
#include "engine/storage.h"
#include "engine/table.h"
#include "engine/table_reindex.h"

namespace engine {
namespace {

constexpr uint8_t kSlotHoldsRow = 0;
constexpr uint8_t kSlotFree = 1;

// One repair (or check) of one table. Every fix is made through the storage; a check's
// fixes are rolled back afterwards, so the log of a check equals that of a repair.
class Repair {
public:
    Repair(Storage& storage, const std::string& table, bool check_only)
        : storage_(storage), table_(table), check_only_(check_only) {}

    void Run(const std::vector<IndexDef>& held_indexes);
    void Cleanup();  // closes and removes a BLOB file the run created, when it is not kept
    std::vector<std::string>& Log() { return log_; }

private:
    struct MemoCopy {
        uint32_t slot;
        const FieldLayout* field;
        std::string value;
    };

    void Found(const std::string& damage) { log_.push_back(check_only_ ? damage : damage + ", error fixed"); }
    [[noreturn]] void Corrupt() const { throw EEngineError(kHeaderCorrupt, {table_}); }
    RecordLayout CheckDataFile(StoredFile& file);
    void CheckBlobFile(StoredFile& file, uint32_t block_size);
    void CheckSlot(uint32_t slot, const RecordLayout& layout);
    void CheckRowValues(uint32_t slot, const RecordLayout& layout, Record& record, bool& changed);
    void RebuildIndexes(const std::vector<IndexDef>& held_indexes);

    Storage& storage_;
    std::string table_;
    bool check_only_;
    std::vector<std::string> log_;
    StoredFile* created_blob_file_ = nullptr;
    std::optional<DataFile> data_;
    std::optional<BlobFile> blobs_;
    std::set<int32_t> used_blocks_;
    std::vector<MemoCopy> copies_;
};

RecordLayout Repair::CheckDataFile(StoredFile& file) {
    DataHeader header = DataFile::ReadHeaderUnchecked(file);
    if (header.field_count < 1 || header.field_count > kMaxFields) Corrupt();
    const uint64_t slots_start = kDataHeaderSize + uint64_t{header.field_count} * kDescriptorSize;
    if (file.Size() < slots_start) Corrupt();
    std::vector<uint8_t> descriptors(slots_start - kDataHeaderSize);
    file.Read(kDataHeaderSize, descriptors.data(), descriptors.size());
    RecordLayout layout = DecodeDescriptors(descriptors.data(), header.field_count, table_);
    const uint64_t record_size = layout.record_size;

    if (header.record_size != record_size) {
        Found("Record size in table header not correct");
        header.record_size = layout.record_size;
    }
    const uint64_t slots = (file.Size() - slots_start) / record_size;
    if ((file.Size() - slots_start) % record_size != 0) {
        Found("Physical records not aligned on even record size boundaries");
        file.Truncate(slots_start + slots * record_size);
    }
    if (slots >= INT32_MAX) Corrupt();
    if (header.slots_plus_one != static_cast<int32_t>(slots + 1)) {
        Found("Physical record count not correct");
        header.slots_plus_one = static_cast<int32_t>(slots + 1);
    }
    if (header.free_slot < 0 || header.free_slot > static_cast<int32_t>(slots)) {
        Found("Invalid next free record pointer");
        header.free_slot = 0;
    }
    if (header.blob_field_count != layout.blob_fields) {
        Found("Invalid BLOB field count in table header");
        header.blob_field_count = static_cast<uint16_t>(layout.blob_fields);
    }
    DataFile::WriteHeaderUnchecked(file, header);
    return layout;
}

void Repair::CheckBlobFile(StoredFile& file, uint32_t block_size) {
    if (file.Size() < kBlobHeaderSize) {
        Found("Invalid BLOB file header");
        BlobFile::Create(file, block_size);
        return;
    }
    BlobFile::Header header = BlobFile::ReadHeaderUnchecked(file);
    const uint64_t area = file.Size() - kBlobHeaderSize;
    const uint64_t blocks = area / block_size;
    if (area % block_size != 0) {
        Found("BLOB blocks not aligned on even block size boundaries");
        file.Truncate(kBlobHeaderSize + blocks * block_size);
    }
    if (blocks >= INT32_MAX) throw EEngineError(kBlobBlocksCorrupt, {table_});
    if (header.blocks_plus_one != static_cast<int32_t>(blocks + 1)) {
        Found("Physical BLOB block count not correct");
        header.blocks_plus_one = static_cast<int32_t>(blocks + 1);
    }
    if (header.free_block < 0 || header.free_block > static_cast<int32_t>(blocks)) {
        Found("Invalid free BLOB block pointer in header");
        header.free_block = 0;
    }
    BlobFile::WriteHeaderUnchecked(file, header);
}

void Repair::CheckSlot(uint32_t slot, const RecordLayout& layout) {
    Record record = data_->ReadSlot(slot);
    const std::string where = " in slot " + std::to_string(slot);
    bool changed = false;
    uint8_t& state = record[kRecordStateOffset];
    const bool numbered = GetU32(&record[kRecordLinkOffset]) == slot;
    if (state != kSlotHoldsRow && state != kSlotFree) {
        Found("Invalid record state" + where);
        state = numbered ? kSlotHoldsRow : kSlotFree;
        changed = true;
    }
    if (state == kSlotHoldsRow) {
        if (!numbered) {
            Found("Invalid record number" + where);
            PutU32(&record[kRecordLinkOffset], slot);
            changed = true;
        }
        CheckRowValues(slot, layout, record, changed);
    }
    if (changed) data_->WriteSlot(slot, record);
}

void Repair::CheckRowValues(uint32_t slot, const RecordLayout& layout, Record& record, bool& changed) {
    const std::string where = " of slot " + std::to_string(slot);
    for (const FieldLayout& field : layout.fields) {
        const std::string in_field = " in field '" + field.def.name + "'" + where;
        if (field.def.type == FieldType::kAutoInc) continue;
        if (field.def.type != FieldType::kMemo) {
            try {
                ReadField(field, record, table_);
            } catch (const EEngineError&) {
                Found("Invalid value" + in_field);
                WriteField(field, Value(), record, table_);
                changed = true;
            }
            continue;
        }
        MemoRef ref = ReadMemoRef(field, record);
        if (ref.first_block == 0) continue;
        std::vector<int32_t> blocks;
        try {
            blocks = blobs_->ChainBlocks(ref.first_block, ref.blob_id);
        } catch (const EEngineError&) {
            Found("Broken BLOB chain" + in_field);
            WriteMemoRef(field, {}, record);
            changed = true;
            continue;
        }
        bool shared = false;
        for (int32_t block : blocks) shared = shared || used_blocks_.count(block) > 0;
        if (shared) {
            Found("Shared BLOB blocks" + in_field);
            copies_.push_back({slot, &field, blobs_->Read(ref.first_block, ref.blob_id)});
            WriteMemoRef(field, {}, record);  // until the copy is stored
            changed = true;
            continue;
        }
        used_blocks_.insert(blocks.begin(), blocks.end());
    }
}

void Repair::Run(const std::vector<IndexDef>& held_indexes) {
    StoredFile& data_file = storage_.OpenFile(Table::DataFileName(table_), table_, false);
    RecordLayout layout = CheckDataFile(data_file);
    data_.emplace(data_file);  // what the checks leave unfixed makes this fail
    if (layout.blob_fields > 0) {
        std::string name = Table::BlobFileName(table_);
        bool existed = storage_.Fs().Exists(storage_.PathOf(name));
        StoredFile& blob_file = storage_.OpenFile(name, table_, true);
        if (!existed) created_blob_file_ = &blob_file;
        CheckBlobFile(blob_file, data_->Header().BlobBlockSize());
        blobs_.emplace(blob_file, data_->Header().BlobBlockSize());
    }
    for (uint32_t slot = 1; slot <= data_->SlotCount(); ++slot) CheckSlot(slot, layout);
    if (!data_->RelinkFreeSlots()) Found("Free record chain not correct");
    if (blobs_) {
        if (!blobs_->RelinkFreeBlocks(used_blocks_)) Found("Free BLOB block chain not correct");
        for (const MemoCopy& copy : copies_) {
            MemoRef ref;
            ref.blob_id = data_->NextBlobId();
            ref.first_block = blobs_->Write(0, 0, copy.value, ref.blob_id);
            Record record = data_->ReadRecord(copy.slot);
            WriteMemoRef(*copy.field, ref, record);
            data_->RewriteRecord(copy.slot, record);
        }
    }
    RebuildIndexes(held_indexes);
}

void Repair::RebuildIndexes(const std::vector<IndexDef>& held_indexes) {
    RowStore rows(storage_, table_);
    std::string name = Table::IndexFileName(table_);
    std::optional<IndexFileState> state;
    if (storage_.Fs().Exists(storage_.PathOf(name))) {
        state = IndexFile::Inspect(storage_.OpenFile(name, table_, false), StampOf(rows.Header()));
    }
    std::vector<IndexDef> indexes = held_indexes;
    if (state == IndexFileState::kUnusable) {
        if (indexes.empty()) {
            log_.push_back("Invalid index file header, no index definitions to rebuild it from");
            return;
        }
        Found("Invalid index file header");
    } else if (state && indexes.empty()) {
        indexes = IndexFile(storage_.OpenFile(name, table_, false)).Indexes();
    }
    for (const DuplicateKey& duplicate : RebuildIndexFile(storage_, rows, indexes)) {
        log_.push_back("Duplicate key in the index '" + duplicate.index + "' in slots " +
                       std::to_string(duplicate.first_slot) + " and " +
                       std::to_string(duplicate.slot) + ", both rows kept");
    }
}

void Repair::Cleanup() {
    if (!created_blob_file_) return;
    std::string name = created_blob_file_->Name();
    storage_.CloseFile(name);
    storage_.Fs().Remove(storage_.PathOf(name));
}

bool IsDiskError(const EEngineError& e) {
    return e.Code() == kReadError || e.Code() == kWriteError || e.Code() == kAccessDenied;
}

}  // namespace

RepairResult RepairTable(Storage& storage, const std::string& table,
                         const std::vector<IndexDef>& held_indexes, bool check_only) {
    if (storage.HasPendingWrites()) throw std::logic_error("repair needs a storage with no pending writes");
    Repair repair(storage, table, check_only);
    RepairResult result;
    try {
        repair.Run(held_indexes);
        result.success = true;
    } catch (const EEngineError& e) {
        storage.Rollback();
        repair.Cleanup();
        if (IsDiskError(e)) throw;
        repair.Log().push_back(e.what());
    }
    if (check_only && result.success) {
        storage.Rollback();
        repair.Cleanup();
    }
    result.log = std::move(repair.Log());
    return result;
}

}  // namespace engine
