/*
 * Checks and repairs a closed table. Every fix is a pending write in the storage. Repair::Run
 * first settles the data file's header against the descriptors and slots, then the BLOB file's
 * header. It then checks each slot in order while gathering the memo blocks in use and the highest
 * row counter, relinks both free chains, stores copies of memos whose blocks were shared, and
 * rebuilds the index file. RepairTable rolls the writes back after a check or a failure. After a
 * repair that found damage, it copies the files still on disk to a backup folder and leaves the
 * writes pending for the caller.
 */
#include "engine/table_repair.h"

#include <algorithm>
#include <ctime>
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

// The descriptors follow the fixed header, one per field; slot 1 starts right after the last one.
uint64_t SlotsStart(size_t field_count) { return kDataHeaderSize + uint64_t{field_count} * kDescriptorSize; }

// Whether every whole slot from `start` on, at `record_size` bytes a slot, reads as a slot:
// state 1 (free), or state 0 with its own number. `exact`: and no partial slot is left over.
bool SlotsFit(const StoredFile& file, uint64_t start, uint64_t record_size, bool& exact) {
    // A file too short for the header and descriptors, or a record size too small to reach the
    // field area, fits no reading.
    if (file.Size() < start || record_size < kRecordFieldsOffset) return false;
    const uint64_t slots = (file.Size() - start) / record_size;
    exact = (file.Size() - start) % record_size == 0;
    // Only the bytes before the counter are read; the state byte and the number field are all the
    // test looks at.
    uint8_t head[kRecordCounterOffset];
    // With no whole slot the loop does not run, so a file ending at the descriptors fits any
    // record size.
    for (uint64_t k = 1; k <= slots; ++k) {
        file.Read(start + (k - 1) * record_size, head, sizeof head);
        // A row's number field holds its own 1-based slot number, so a sound row in slot 3 carries
        // 3. A free slot's number field is not tested.
        bool row = head[kRecordStateOffset] == kSlotHoldsRow && GetU32(head + kRecordLinkOffset) == k;
        if (!row && head[kRecordStateOffset] != kSlotFree) return false;
    }
    return true;
}

// The folder a repair keeps a table's old files in: Backups/repair-YYYYMMDD-HHMMSS in the
// data folder, with "-2", "-3", ... when that one already holds files of the table.
std::string BackupFolder(Storage& storage, const std::vector<std::string>& names) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "repair-%Y%m%d-%H%M%S", &local);
    const std::string base = storage.PathOf("Backups") + "/" + stamp;
    // Suffixes start at -2, and a folder is passed over only when it already holds one of the
    // table's file names. With no names, the first folder is taken.
    for (int n = 1;; ++n) {
        std::string folder = n == 1 ? base : base + "-" + std::to_string(n);
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& name) { return storage.Fs().Exists(folder + "/" + name); }))
            return folder;
    }
}

// Copies the table's files as they are on the disk (the storage holds no commit they lack)
// into a new backup folder, each synced; returns the folder.
std::string KeepOriginals(Storage& storage, const std::string& table) {
    FileSystem& fs = storage.Fs();
    std::vector<std::string> names;
    // Only the files that exist are copied; a table without memo fields has no BLOB file to keep.
    for (const std::string& name : {Table::DataFileName(table), Table::IndexFileName(table), Table::BlobFileName(table)})
        if (fs.Exists(storage.PathOf(name))) names.push_back(name);
    const std::string folder = BackupFolder(storage, names);
    try {
        fs.CreateDirectories(folder);
        std::vector<char> buffer(1 << 16);
        for (const std::string& name : names) {
            std::unique_ptr<File> from = fs.OpenForReading(storage.PathOf(name));
            std::unique_ptr<File> to = fs.Open(folder + "/" + name, true);
            // Truncating makes the copy exactly as long as the data written into it.
            to->Truncate(0);
            // Copies in 64 KiB pieces until a read returns nothing.
            for (uint64_t offset = 0;;) {
                size_t got = from->ReadAt(offset, buffer.data(), buffer.size());
                if (got == 0) break;
                to->WriteAt(offset, buffer.data(), got);
                offset += got;
            }
            to->Sync();
        }
    } catch (const std::system_error& e) {
        std::string detail = "the table's files could not be copied to '" + folder + "' before the repair";
        if (IsDiskFull(e)) detail = "the disk is full; " + detail;
        throw EEngineError(kWriteError, {table}, detail + ", so nothing was changed");
    }
    return folder;
}

// One repair (or check) of one table. Every fix is made through the storage; a check's
// fixes are rolled back afterwards, so the log of a check equals that of a repair.
class Repair {
public:
    Repair(Storage& storage, const std::string& table, bool check_only)
        : storage_(storage), table_(table), check_only_(check_only) {}

    void Run(const std::vector<IndexDef>& held_indexes);
    // Any log line counts, including the duplicate-key and missing-definitions lines, which fix
    // nothing. So those alone also make a repair back up the table's files.
    bool FoundDamage() const { return !log_.empty(); }
    void Cleanup();  // closes and removes a BLOB file the run created, when it is not kept
    std::vector<std::string>& Log() { return log_; }

private:
    struct MemoCopy {
        uint32_t slot;
        const FieldLayout* field;
        std::string value;
    };

    // Only a repair's lines get the fixed suffix; a check makes the same fixes but logs them bare,
    // since they are rolled back.
    void Found(const std::string& damage) { log_.push_back(check_only_ ? damage : damage + ", error fixed"); }
    [[noreturn]] void Corrupt() const { throw EEngineError(kHeaderCorrupt, {table_}); }
    RecordLayout CheckDataFile(StoredFile& file);
    std::optional<RecordLayout> ReadingOf(const StoredFile& file, const DataHeader& header, bool& agrees) const;
    void CheckBlobFile(StoredFile& file, uint32_t block_size);
    void CheckSlot(uint32_t slot, const RecordLayout& layout);
    void CheckRowValues(uint32_t slot, const RecordLayout& layout, Record& record, bool& changed);
    void RebuildIndexes(const std::vector<IndexDef>& held_indexes);

    Storage& storage_;
    std::string table_;
    bool check_only_;
    std::vector<std::string> log_;
    // Set only when the BLOB file did not exist before this run opened it, so Cleanup removes
    // nothing that was already there.
    StoredFile* created_blob_file_ = nullptr;
    std::optional<DataFile> data_;
    std::optional<BlobFile> blobs_;
    // Blocks of memo chains claimed by rows checked so far. They decide which later chains are
    // shared, and they are the blocks kept out of the rebuilt free-block chain.
    std::set<int32_t> used_blocks_;
    // Values of shared memos. They are written back only after the free-block chain has been
    // rebuilt from used_blocks_.
    std::vector<MemoCopy> copies_;
    int32_t highest_counter_ = 0;  // of the rows checked so far
};

// The field layout the data file's evidence supports, judged as a whole. The header's own
// reading (its field count's descriptors decode and give its record size: `agrees`) is taken
// when its slots are valid. Otherwise the readings that fit are those of a field count whose
// descriptors decode and whose record size makes the rest of the file slots with valid state
// bytes and slot numbers; among several, one without a partial slot at the end wins, then one
// keeping the header's field count or record size. One reading left is taken; else the
// header's own when it agrees (its damage lies in the slots), else none.
std::optional<RecordLayout> Repair::ReadingOf(const StoredFile& file, const DataHeader& header, bool& agrees) const {
    // The number of whole descriptors after the header, capped at kMaxFields, bounds every field
    // count tried.
    const uint64_t room = file.Size() > kDataHeaderSize ? (file.Size() - kDataHeaderSize) / kDescriptorSize : 0;
    const int most = static_cast<int>(std::min<uint64_t>(room, kMaxFields));
    std::vector<uint8_t> descriptors(static_cast<size_t>(most) * kDescriptorSize);
    file.Read(kDataHeaderSize, descriptors.data(), descriptors.size());
    // A field count whose descriptors do not decode yields no reading instead of an error.
    auto decode = [&](int count) -> std::optional<RecordLayout> {
        try {
            return DecodeDescriptors(descriptors.data(), count, table_);
        } catch (const EEngineError&) {
            return std::nullopt;
        }
    };
    agrees = false;
    std::optional<RecordLayout> own;
    if (header.field_count >= 1 && header.field_count <= most) {
        own = decode(header.field_count);
        agrees = own && own->record_size == header.record_size;
        bool exact = false;
        // The header's reading wins at once when it agrees and its slots are valid. A partial slot
        // at the end does not count against it, since CheckDataFile cuts it.
        if (agrees && SlotsFit(file, SlotsStart(own->fields.size()), own->record_size, exact)) return own;
    }
    // The header's reading stays as the fallback only when it agrees with its own record size.
    if (!agrees) own.reset();
    // The descriptors that decode are a prefix: a field that does not decode spoils every
    // count that includes it.
    int decodable = 0;
    // Binary search for the largest count that decodes, relying on the prefix rule. With 8
    // descriptors of which the first 5 decode, it tries 4 (decodes), 6 (fails), then 5 (decodes),
    // and settles on 5.
    for (int low = 1, high = most; low <= high;) {
        int middle = low + (high - low) / 2;
        if (decode(middle)) {
            decodable = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (decodable == 0) return own;
    // Decoded once; every smaller count's fields are the first fields of this layout.
    const RecordLayout all = *decode(decodable);
    struct Candidate {
        int count;
        bool exact;
        bool keeps_header;
    };
    std::vector<Candidate> fitting;
    // The record size is built up field by field: a non-auto-increment field adds one byte plus
    // its data bytes, and an auto-increment field adds nothing.
    uint64_t record_size = kRecordFieldsOffset;
    for (int count = 1; count <= decodable; ++count) {
        const FieldLayout& field = all.fields[static_cast<size_t>(count - 1)];
        if (field.def.type != FieldType::kAutoInc) record_size += 1 + field.data_bytes;
        bool exact = false;
        if (!SlotsFit(file, SlotsStart(static_cast<size_t>(count)), record_size, exact)) continue;
        fitting.push_back({count, exact, count == header.field_count || record_size == header.record_size});
    }
    // A filter that would leave nothing is skipped. Candidates 3 and 5, neither exact and only 3
    // keeping the header, pass the first filter unchanged and narrow to 3 at the second.
    auto narrow = [&](auto keep) {
        std::vector<Candidate> kept;
        std::copy_if(fitting.begin(), fitting.end(), std::back_inserter(kept), keep);
        if (!kept.empty()) fitting = kept;
    };
    narrow([](const Candidate& c) { return c.exact; });
    narrow([](const Candidate& c) { return c.keeps_header; });
    // No fitting count, or a tie left after both filters, falls back to the header's own agreeing
    // reading, or to none, which CheckDataFile refuses.
    if (fitting.size() != 1) return own;
    return decode(fitting.front().count);
}

RecordLayout Repair::CheckDataFile(StoredFile& file) {
    // Read without checks, since any header field may be the damage being looked for.
    DataHeader header = DataFile::ReadHeaderUnchecked(file);
    uint8_t mark = 0;
    file.Read(kDataFormatMarkOffset, &mark, 1);
    bool agrees = false;
    std::optional<RecordLayout> reading = ReadingOf(file, header, agrees);
    if (!reading) {
        throw EEngineError(kHeaderCorrupt, {table_},
                           "its field count, record size and field descriptors disagree and no reading of "
                           "them fits the record slots, so nothing was changed");
    }
    const RecordLayout layout = *reading;
    const uint64_t slots_start = SlotsStart(layout.fields.size());
    const uint64_t record_size = layout.record_size;
    if (file.Size() < slots_start) Corrupt();
    if (mark != kDataFormat) {
        // Another generation's file is not this engine's to rewrite: the mark is taken for
        // damage only when everything else reads as a mark-5 table.
        bool exact = false;
        // The mark is blamed only when the header's own field count and record size were the
        // reading taken and every slot is valid.
        bool header_taken = agrees && header.field_count == layout.fields.size();
        if (!header_taken || !SlotsFit(file, slots_start, record_size, exact))
            throw EEngineError(kWrongVersion, {table_}, "its format mark is " + std::to_string(mark) +
                                                            " and the rest of it does not read as a table of mark 5, "
                                                            "so nothing was changed");
        Found("Invalid format mark in table header");
    }
    if (header.field_count != layout.fields.size()) {
        Found("Field count in table header not correct");
        header.field_count = static_cast<uint16_t>(layout.fields.size());
    }
    if (header.record_size != record_size) {
        Found("Record size in table header not correct");
        header.record_size = layout.record_size;
    }
    // Whole slots only: with a record size of 100 and 250 bytes after the descriptors, 2 slots
    // remain and the last 50 bytes are cut.
    const uint64_t slots = (file.Size() - slots_start) / record_size;
    if ((file.Size() - slots_start) % record_size != 0) {
        Found("Physical records not aligned on even record size boundaries");
        file.Truncate(slots_start + slots * record_size);
    }
    // The slot count must fit the header's signed 32-bit fields.
    if (slots >= INT32_MAX) Corrupt();
    // The header stores the slot count plus one: 2 slots give 3.
    if (header.slots_plus_one != static_cast<int32_t>(slots + 1)) {
        Found("Physical record count not correct");
        header.slots_plus_one = static_cast<int32_t>(slots + 1);
    }
    // A head of 0 means no free slot; a head above the last slot points outside the file.
    if (header.free_slot < 0 || header.free_slot > static_cast<int32_t>(slots)) {
        Found("Invalid next free record pointer");
        header.free_slot = 0;
    }
    if (header.blob_field_count != layout.blob_fields) {
        Found("Invalid BLOB field count in table header");
        header.blob_field_count = static_cast<uint16_t>(layout.blob_fields);
    }
    // Only logged here; the unchecked read has already cut the description, and the write below
    // stores it cut.
    if (header.description_cut) Found("Description in table header too long");  // written cut
    // Written even when nothing was found, so the header on disk is the one DataFile opens next.
    DataFile::WriteHeaderUnchecked(file, header);
    return layout;
}

void Repair::CheckBlobFile(StoredFile& file, uint32_t block_size) {
    if (file.Size() < kBlobHeaderSize) {
        Found("Invalid BLOB file header");
        // A file too short for a header is created afresh with the data header's block size, and
        // its blocks are not checked.
        BlobFile::Create(file, block_size);
        return;
    }
    BlobFile::Header header = BlobFile::ReadHeaderUnchecked(file);
    if (header.format_mark != kDataFormat) Found("Invalid format mark in BLOB file header");
    const uint64_t area = file.Size() - kBlobHeaderSize;
    // As with slots, a trailing partial block is cut and the header's block count is set to the
    // whole blocks plus one.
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
    // A reference into the record, so a state fix is written back with the slot.
    uint8_t& state = record[kRecordStateOffset];
    // Taken before the state is fixed, because it decides the fix: state 7 with the number field
    // equal to the slot keeps a row, any other number frees the slot.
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
        // Only rows add to the highest counter; free slots are passed over.
        highest_counter_ = std::max(highest_counter_, GetI32(&record[kRecordCounterOffset]));
    }
    // Slots that passed every check are not rewritten.
    if (changed) data_->WriteSlot(slot, record);
}

void Repair::CheckRowValues(uint32_t slot, const RecordLayout& layout, Record& record, bool& changed) {
    const std::string where = " of slot " + std::to_string(slot);
    for (const FieldLayout& field : layout.fields) {
        const std::string in_field = " in field '" + field.def.name + "'" + where;
        // Auto-increment fields take no room in the record, so there is no value to check.
        if (field.def.type == FieldType::kAutoInc) continue;
        if (field.def.type != FieldType::kMemo) {
            if (!HoldsSoundValue(field, record)) {
                Found("Invalid value" + in_field);
                WriteField(field, Value(), record, table_);
                changed = true;
            }
            continue;
        }
        MemoRef ref = ReadMemoRef(field, record);
        // A first block of 0 means the memo holds nothing in the BLOB file.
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
        // Slots are checked in order, so the earlier row keeps the blocks. The later row's chain
        // is not added to used_blocks_, so those blocks stay counted once.
        for (int32_t block : blocks) shared = shared || used_blocks_.count(block) > 0;
        if (shared) {
            Found("Shared BLOB blocks" + in_field);
            // The value is read before the reference is cleared, so the row loses no text; Run
            // stores it in new blocks.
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
        // Checked before opening, since the open below may create the file.
        bool existed = storage_.Fs().Exists(storage_.PathOf(name));
        StoredFile& blob_file = storage_.OpenFile(name, table_, true);
        if (!existed) created_blob_file_ = &blob_file;
        // The block size comes from the data header as just repaired.
        CheckBlobFile(blob_file, data_->Header().BlobBlockSize());
        blobs_.emplace(blob_file, data_->Header().BlobBlockSize());
    }
    for (uint32_t slot = 1; slot <= data_->SlotCount(); ++slot) CheckSlot(slot, layout);
    // The free-slot chain is rebuilt in every run; only a false result is logged.
    if (!data_->RelinkFreeSlots()) Found("Free record chain not correct");
    if (data_->Header().last_counter < highest_counter_) {
        Found("Auto-increment value in table header below a stored value");
        // Every later auto-increment value is then above any a row holds.
        data_->SetLastCounter(highest_counter_);
    }
    if (blobs_) {
        if (!blobs_->RelinkFreeBlocks(used_blocks_)) Found("Free BLOB block chain not correct");
        for (const MemoCopy& copy : copies_) {
            MemoRef ref;
            // Each copy gets a new BLOB id and is written as a new value, then its row's reference
            // is pointed at it.
            ref.blob_id = data_->NextBlobId();
            ref.first_block = blobs_->Write(0, 0, copy.value, ref.blob_id);
            Record record = data_->ReadRecord(copy.slot);
            WriteMemoRef(*copy.field, ref, record);
            data_->RewriteRecord(copy.slot, record);
        }
    }
    // Done last, so the index file is filled from the repaired rows and stamped with the final
    // data header.
    RebuildIndexes(held_indexes);
}

void Repair::RebuildIndexes(const std::vector<IndexDef>& held_indexes) {
    RowStore rows(storage_, table_);
    std::string name = Table::IndexFileName(table_);
    // Empty when the table has no index file.
    std::optional<IndexFileState> state;
    if (storage_.Fs().Exists(storage_.PathOf(name))) {
        state = IndexFile::Inspect(storage_.OpenFile(name, table_, false), StampOf(rows.Header()));
    }
    std::vector<IndexDef> indexes = held_indexes;
    if (state == IndexFileState::kUnusable) {
        if (indexes.empty()) {
            // Logged without Found, since nothing is fixed, yet it still counts as damage found.
            log_.push_back("Invalid index file header, no index definitions to rebuild it from");
            return;
        }
        Found("Invalid index file header");
    } else if (state && indexes.empty()) {
        indexes = IndexFile(storage_.OpenFile(name, table_, false)).Indexes();
    }
    // Duplicates are only logged; both rows stay in the table and in the index.
    for (const DuplicateKey& duplicate : RebuildIndexFile(storage_, rows, indexes)) {
        log_.push_back("Duplicate key in the index '" + duplicate.index + "' in slots " +
                       std::to_string(duplicate.first_slot) + " and " +
                       std::to_string(duplicate.slot) + ", both rows kept");
    }
}

void Repair::Cleanup() {
    if (!created_blob_file_) return;
    std::string name = created_blob_file_->Name();
    // Closed in the storage before its file is removed from the disk.
    storage_.CloseFile(name);
    storage_.Fs().Remove(storage_.PathOf(name));
}

bool IsDiskError(const EEngineError& e) {
    return e.Code() == kReadError || e.Code() == kWriteError || e.Code() == kAccessDenied;
}

}  // namespace

RepairResult RepairTable(Storage& storage, const std::string& table,
                         const std::vector<IndexDef>& held_indexes, bool check_only) {
    // Rolling back a failed or check-only run would discard the caller's writes too.
    if (storage.HasPendingWrites()) throw std::logic_error("repair needs a storage with no pending writes");
    if (!check_only) storage.Checkpoint();  // the files on the disk hold every commit
    Repair repair(storage, table, check_only);
    RepairResult result;
    try {
        repair.Run(held_indexes);
        // Run's writes are still pending, so the files on disk are the checkpointed originals, and
        // the copy keeps the table as it was before the repair.
        if (!check_only && repair.FoundDamage()) result.backup_folder = KeepOriginals(storage, table);
        result.success = true;
    } catch (const EEngineError& e) {
        // The storage is rolled back before the created BLOB file is closed and removed, so
        // nothing of the run remains.
        storage.Rollback();
        repair.Cleanup();
        // Disk errors reach the caller; any other engine error becomes the last log line, and
        // success stays false.
        if (IsDiskError(e)) throw;
        repair.Log().push_back(e.what());
    }
    if (check_only && result.success) {
        // A check rolls back even after success, so its fixes served only to make its log match a
        // repair's.
        storage.Rollback();
        repair.Cleanup();
    }
    result.log = std::move(repair.Log());
    return result;
}

}  // namespace engine
