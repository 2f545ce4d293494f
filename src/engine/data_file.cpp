/*
 * Reads, checks and writes a table's data file: a fixed header, the field descriptors, then
 * fixed-size record slots. Create writes descriptors and header, and the constructor reads them
 * back through Reload, which checks the header against itself and against the file's size. The row
 * operations (AddRecord, RewriteRecord, FreeSlot) write slot bytes and then the header through
 * WriteHeader. WriteHeader re-reads the stored header bytes, raises the change counter, stamps the
 * time and lays the in-memory header over them. The repair entry points skip some or all of these
 * checks and read or write raw slot bytes.
 */
#include "engine/data_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "engine/bytes.h"
#include "engine/codepage.h"
#include "engine/day_number.h"
#include "engine/engine_error.h"
#include "engine/storage.h"

namespace engine {
namespace {

// Header offsets.
constexpr size_t kChangeCounter = 0;
constexpr size_t kBlobBlockSize = 4;
constexpr size_t kFormatMark = kDataFormatMarkOffset;
constexpr size_t kFreeSlot = 9;
constexpr size_t kSlotsPlusOne = 13;
constexpr size_t kLastCounter = 17;
constexpr size_t kRecordSize = 21;
constexpr size_t kFieldCount = 23;
constexpr size_t kBlobFieldCount = 25;
constexpr size_t kWriteTime = 27;
constexpr size_t kDescription = 35;  // length byte and up to 50 characters
constexpr size_t kEncrypted = 86;
constexpr size_t kLanguageId = 103;
constexpr size_t kSortId = 105;
constexpr size_t kUserMajor = kDataUserVersionOffset;
constexpr size_t kUserMinor = kDataUserVersionOffset + 2;
constexpr size_t kHeaderChanged = 111;
constexpr size_t kLastBlobId = 112;
constexpr size_t kMarker = 116;  // 32700, then 0 at 120, with every header write
constexpr size_t kMarkerZero = 120;

constexpr uint8_t kFormat = kDataFormat;
constexpr int32_t kMarkerValue = 32700;
constexpr size_t kMaxDescription = 50;
constexpr uint32_t kMinBlobBlockSize = 64;
constexpr uint32_t kMaxBlobBlockSize = 65535;
// A slot's state byte is either of these two values; HoldsRow and ReadRecord treat any other value
// as kRecordBuffersCorrupt.
constexpr uint8_t kSlotHoldsRow = 0;
constexpr uint8_t kSlotFree = 1;
constexpr int64_t kDayNumberOf30Dec1899 = 693594;

// Counters of the file run 1 .. INT32_MAX, then start again at 1.
int32_t NextInCycle(int32_t value) { return value >= INT32_MAX || value < 0 ? 1 : value + 1; }

// The day number of the local date minus the epoch's day number gives whole days since 30 December
// 1899, and the seconds give the day's fraction (18:00 gives 64800 / 86400 = 0.75). 693594 is then
// taken off once more, as DataHeader::write_time describes.
double LocalHeaderTime(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    int64_t day = DayNumberOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    double fraction = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
    return static_cast<double>(day - kDayNumberOf30Dec1899) + fraction -
           static_cast<double>(kDayNumberOf30Dec1899);
}

// Every header write stamps the time, a row insert included: the local time is worked out
// once a second, not for every row.
double HeaderTimeNow() {
    // Each thread keeps its own cache, and -1 makes the first call in a thread compute the time.
    thread_local std::time_t last_second = -1;
    thread_local double last_time = 0;
    std::time_t now = std::time(nullptr);
    if (now != last_second) {
        last_time = LocalHeaderTime(now);
        last_second = now;
    }
    return last_time;
}

using HeaderBytes = std::array<uint8_t, kDataHeaderSize>;

HeaderBytes ReadHeaderBytes(const StoredFile& file) {
    HeaderBytes bytes{};
    // The length is checked first, so a file shorter than a header is reported as corrupt before
    // any read.
    if (file.Size() < kDataHeaderSize) throw EEngineError(kHeaderCorrupt, {file.TableName()});
    file.Read(0, bytes.data(), bytes.size());
    return bytes;
}

// The fields as stored; the description's length cut to what the header holds.
DataHeader DecodeUnchecked(const HeaderBytes& b) {
    DataHeader h;
    h.change_counter = GetI32(&b[kChangeCounter]);
    h.blob_block_size = GetU32(&b[kBlobBlockSize]);
    h.free_slot = GetI32(&b[kFreeSlot]);
    h.slots_plus_one = GetI32(&b[kSlotsPlusOne]);
    h.last_counter = GetI32(&b[kLastCounter]);
    h.record_size = GetU16(&b[kRecordSize]);
    h.field_count = GetU16(&b[kFieldCount]);
    h.blob_field_count = GetU16(&b[kBlobFieldCount]);
    h.write_time = GetF64(&b[kWriteTime]);
    // The raw length byte is kept for two uses: cutting the text to 50 characters and setting
    // description_cut.
    size_t description_length = b[kDescription];
    h.language_id = GetU16(&b[kLanguageId]);
    h.sort_id = GetU16(&b[kSortId]);
    h.user_version = {GetU16(&b[kUserMajor]), GetU16(&b[kUserMinor])};
    h.last_blob_id = GetI32(&b[kLastBlobId]);
    h.description = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(&b[kDescription + 1]),
                                             std::min(description_length, kMaxDescription)));
    h.description_cut = description_length > kMaxDescription;
    return h;
}

DataHeader DecodeHeader(const HeaderBytes& b, const std::string& table) {
    // These two checks run before any field is decoded, so a file of another format or an
    // encrypted file reports that error rather than kHeaderCorrupt.
    if (b[kFormatMark] != kFormat) throw EEngineError(kWrongVersion, {table});
    if (b[kEncrypted] != 0) throw EEngineError(kPasswordRequired, {table});
    DataHeader h = DecodeUnchecked(b);
    size_t description_length = b[kDescription];
    // A stored 0 stands for the default of 512; any other size must lie in 64..65535.
    bool block_size_ok = h.blob_block_size == 0 || (h.blob_block_size >= kMinBlobBlockSize &&
                                                     h.blob_block_size <= kMaxBlobBlockSize);
    // free_slot must be 0 (no free slot) or a slot number below slots_plus_one, so the chain's
    // head always names an existing slot.
    if (description_length > kMaxDescription || h.field_count < 1 || h.field_count > kMaxFields ||
        h.blob_field_count > kMaxBlobFields || !block_size_ok || h.slots_plus_one < 1 ||
        h.free_slot < 0 || h.free_slot >= h.slots_plus_one) {
        throw EEngineError(kHeaderCorrupt, {table});
    }
    return h;
}

// Lays the header's fields over the bytes last read, so bytes this engine does not use
// keep their values.
void EncodeHeader(const DataHeader& h, HeaderBytes& b) {
    PutI32(&b[kChangeCounter], h.change_counter);
    PutU32(&b[kBlobBlockSize], h.blob_block_size);
    b[kFormatMark] = kFormat;
    PutI32(&b[kFreeSlot], h.free_slot);
    PutI32(&b[kSlotsPlusOne], h.slots_plus_one);
    PutI32(&b[kLastCounter], h.last_counter);
    PutU16(&b[kRecordSize], h.record_size);
    PutU16(&b[kFieldCount], h.field_count);
    PutU16(&b[kBlobFieldCount], h.blob_field_count);
    PutF64(&b[kWriteTime], h.write_time);
    // value() throws std::bad_optional_access when the text has no form in the code page.
    std::string description = Utf8ToCp1252(h.description).value();  // checked on creation
    // The whole length byte plus the 50 characters is zeroed, so a shorter description leaves no
    // bytes of a longer earlier one.
    std::fill(&b[kDescription], &b[kDescription] + 1 + kMaxDescription, uint8_t{0});
    b[kDescription] = static_cast<uint8_t>(description.size());
    std::copy(description.begin(), description.end(), &b[kDescription + 1]);
    b[kEncrypted] = 0;
    PutU16(&b[kLanguageId], h.language_id);
    PutU16(&b[kSortId], h.sort_id);
    PutU16(&b[kUserMajor], h.user_version.major);
    PutU16(&b[kUserMinor], h.user_version.minor);
    b[kHeaderChanged] = 0;
    PutI32(&b[kLastBlobId], h.last_blob_id);
    PutI32(&b[kMarker], kMarkerValue);
    PutI32(&b[kMarkerZero], 0);
}

// A header write: raises the change counter and stamps the time.
void WriteHeaderTo(StoredFile& file, DataHeader& header) {
    // Starting from the stored bytes keeps the header bytes that EncodeHeader does not set.
    HeaderBytes bytes = ReadHeaderBytes(file);
    // The increment is done in uint32_t so wrapping is defined: INT32_MAX + 1 becomes INT32_MIN.
    header.change_counter = static_cast<int32_t>(static_cast<uint32_t>(header.change_counter) + 1);
    header.write_time = HeaderTimeNow();
    EncodeHeader(header, bytes);
    file.Write(0, bytes.data(), bytes.size());
}

}  // namespace

DataFile DataFile::Create(StoredFile& file, const std::vector<FieldDef>& fields,
                          const TableSettings& settings) {
    const std::string& table = file.TableName();
    // Every refusal throws before Truncate, so a refused creation leaves the file as it was.
    RecordLayout layout = LayOut(fields, table);
    if (settings.blob_block_size != 0 && settings.blob_block_size < kMinBlobBlockSize) {
        throw EEngineError(kBlobFieldsOrBlockSize, {table});
    }
    if (settings.encrypted) throw EEngineError(kPasswordRequired, {table});
    if (settings.language_id != 0) throw EEngineError(kLanguageDriverMissing, {table});
    std::optional<std::string> description = Utf8ToCp1252(settings.description);
    if (!description || description->size() > kMaxDescription) {
        throw std::invalid_argument("table description over 50 characters or outside the code page");
    }
    DataHeader header;
    header.blob_block_size = settings.blob_block_size;
    header.record_size = layout.record_size;
    header.field_count = static_cast<uint16_t>(layout.fields.size());
    header.blob_field_count = static_cast<uint16_t>(layout.blob_fields);
    header.description = settings.description;
    header.language_id = settings.language_id;
    header.sort_id = settings.sort_id;
    header.user_version = settings.user_version;

    file.Truncate(0);
    std::vector<uint8_t> descriptors = EncodeDescriptors(layout);
    file.Write(kDataHeaderSize, descriptors.data(), descriptors.size());
    // No earlier header exists to lay fields over, so encoding starts from zeroed bytes and the
    // change counter is set to 1 directly.
    HeaderBytes bytes{};
    header.change_counter = 1;
    header.write_time = HeaderTimeNow();
    EncodeHeader(header, bytes);
    file.Write(0, bytes.data(), bytes.size());
    // The constructor reads back and checks the header just written.
    return DataFile(file);
}

DataFile::DataFile(StoredFile& file) : file_(&file) { Reload(); }

void DataFile::Reload() {
    const std::string& table = TableName();
    DataHeader header = DecodeHeader(ReadHeaderBytes(*file_), table);
    // 64-bit arithmetic, because up to INT32_MAX slots times a record size of up to 65535 bytes
    // overflows 32 bits.
    uint64_t descriptors_end = kDataHeaderSize + uint64_t{header.field_count} * kDescriptorSize;
    uint64_t slots_end = descriptors_end + uint64_t(header.slots_plus_one - 1) * header.record_size;
    // A file longer than the last slot is accepted; only a shorter one counts as corrupt.
    if (file_->Size() < slots_end) throw EEngineError(kHeaderCorrupt, {table});
    std::vector<uint8_t> descriptors(descriptors_end - kDataHeaderSize);
    file_->Read(kDataHeaderSize, descriptors.data(), descriptors.size());
    layout_ = DecodeDescriptors(descriptors.data(), header.field_count, header.record_size,
                                header.blob_field_count, table);
    // header_ and layout_ change only after decoding and every check have succeeded, so a throw
    // leaves the previous state in place.
    header_ = header;
    header_changed_ = false;
    // Resetting counter_checked_ makes the next auto-increment rescan the rows of the reloaded
    // file.
    counter_checked_ = false;
}

TableSettings DataFile::Settings() const {
    TableSettings s;
    s.language_id = header_.language_id;
    s.sort_id = header_.sort_id;
    s.user_version = header_.user_version;
    s.blob_block_size = static_cast<uint16_t>(header_.BlobBlockSize());
    s.description = header_.description;
    return s;
}

const std::string& DataFile::TableName() const { return file_->TableName(); }

uint64_t DataFile::SlotOffset(uint32_t slot) const {
    // Slot 1 begins right after the descriptors. With 3 fields and 20-byte records, slot 2 begins
    // at 127 + 3 * kDescriptorSize + 20.
    return kDataHeaderSize + uint64_t{header_.field_count} * kDescriptorSize +
           uint64_t{slot - 1} * header_.record_size;
}

void DataFile::CheckSlot(uint32_t slot) const {
    if (slot < 1 || slot > SlotCount()) throw std::out_of_range("no such record slot");
}

bool DataFile::HoldsRow(uint32_t slot) const {
    CheckSlot(slot);
    uint8_t state = 0;
    file_->Read(SlotOffset(slot) + kRecordStateOffset, &state, 1);
    if (state != kSlotHoldsRow && state != kSlotFree) {
        throw EEngineError(kRecordBuffersCorrupt, {TableName()});
    }
    return state == kSlotHoldsRow;
}

Record DataFile::ReadRecord(uint32_t slot) const {
    Record record;
    ReadRecord(slot, record);
    return record;
}

void DataFile::ReadRecord(uint32_t slot, Record& out) const {
    CheckSlot(slot);
    out.resize(header_.record_size);
    file_->Read(SlotOffset(slot), out.data(), out.size());
    // The state byte as HoldsRow judges it, read with the rest of the slot.
    uint8_t state = out[kRecordStateOffset];
    if (state != kSlotHoldsRow && state != kSlotFree)
        throw EEngineError(kRecordBuffersCorrupt, {TableName()});
    // A free slot here means the row was deleted, reported as kRecordChanged rather than as
    // damage.
    if (state != kSlotHoldsRow) throw EEngineError(kRecordChanged, {TableName()});
    // The link bytes of a slot that holds a row contain its own slot number, so any other value is
    // damage.
    if (GetU32(&out[kRecordLinkOffset]) != slot) {
        throw EEngineError(kRecordBuffersCorrupt, {TableName()});
    }
}

Record DataFile::NewRecord() const { return Record(header_.record_size, 0); }

int32_t DataFile::NextBlobId() {
    // This changes only the in-memory header; header_changed_ makes the next RewriteRecord or
    // header write store it.
    header_.last_blob_id = NextInCycle(header_.last_blob_id);
    header_changed_ = true;
    return header_.last_blob_id;
}

uint32_t DataFile::AddRecord(Record& record, std::optional<int32_t> counter) {
    // Changes go to a copy, so if a check or read below throws, header_ is left untouched.
    DataHeader next = header_;
    uint32_t slot = 0;
    if (header_.free_slot != 0) {
        slot = static_cast<uint32_t>(header_.free_slot);
        uint8_t head[5];
        file_->Read(SlotOffset(slot), head, sizeof head);
        int32_t link = GetI32(head + kRecordLinkOffset);
        // The head's link must be 0 (end of chain) or an existing slot, and the head itself must
        // be free.
        if (head[kRecordStateOffset] != kSlotFree || link < 0 || link >= header_.slots_plus_one) {
            throw EEngineError(kRecordBuffersCorrupt, {TableName()});
        }
        next.free_slot = link;
    } else {
        // A slot count of INT32_MAX - 1 is the limit, so slots_plus_one cannot overflow.
        if (header_.slots_plus_one == INT32_MAX) throw EEngineError(kTableFull, {TableName()});
        slot = static_cast<uint32_t>(header_.slots_plus_one);
        next.slots_plus_one = header_.slots_plus_one + 1;
    }
    if (!counter) {
        // Only the first auto-increment since loading scans every row. A header counter of 7 with
        // a stored row holding 10 becomes 10, and then NextInCycle gives 11.
        if (!counter_checked_) next.last_counter = std::max(next.last_counter, HighestCounter());
        counter_checked_ = true;
        next.last_counter = NextInCycle(next.last_counter);
    }
    // The state, the slot's own number as its link, and the counter are set in the caller's record
    // before it is written.
    record[kRecordStateOffset] = kSlotHoldsRow;
    PutU32(&record[kRecordLinkOffset], slot);
    PutI32(&record[kRecordCounterOffset], counter.value_or(next.last_counter));
    header_ = next;
    WriteRecord(slot, record);
    WriteHeader();
    return slot;
}

void DataFile::RewriteRecord(uint32_t slot, Record record) {
    Record stored = ReadRecord(slot);
    // The bytes before kRecordFieldsOffset (state, link and counter) come from the stored record,
    // so a caller cannot change them.
    std::copy(stored.begin(), stored.begin() + kRecordFieldsOffset, record.begin());
    WriteRecord(slot, record);
    if (header_changed_) WriteHeader();
}

void DataFile::FreeSlot(uint32_t slot) {
    // ReadRecord throws for a free slot, so freeing a slot twice is refused before anything is
    // written.
    ReadRecord(slot);  // must hold a row
    uint8_t head[5];
    // Only the state and link bytes are written; the rest of the old row stays in the slot.
    head[kRecordStateOffset] = kSlotFree;
    PutI32(head + kRecordLinkOffset, header_.free_slot);
    file_->Write(SlotOffset(slot), head, sizeof head);
    // The chain runs newest first: freeing 4 and then 9 makes 9 the head, 9 links to 4, and 4
    // links to the head before that.
    header_.free_slot = static_cast<int32_t>(slot);
    WriteHeader();
}

void DataFile::WriteRecord(uint32_t slot, const Record& record) {
    if (record.size() != header_.record_size) throw std::invalid_argument("record of wrong size");
    file_->Write(SlotOffset(slot), record.data(), record.size());
}

void DataFile::WriteHeader() {
    WriteHeaderTo(*file_, header_);
    header_changed_ = false;
}

DataHeader DataFile::ReadHeaderUnchecked(const StoredFile& file) {
    HeaderBytes bytes = ReadHeaderBytes(file);
    // Even the unchecked read refuses an encrypted table.
    if (bytes[kEncrypted] != 0) throw EEngineError(kPasswordRequired, {file.TableName()});
    return DecodeUnchecked(bytes);
}

void DataFile::WriteHeaderUnchecked(StoredFile& file, DataHeader header) {
    WriteHeaderTo(file, header);
}

void DataFile::SetLastCounter(int32_t value) {
    header_.last_counter = value;
    WriteHeader();
}

int32_t DataFile::HighestCounter() const {
    int32_t highest = 0;
    uint8_t head[kRecordFieldsOffset];
    // Only each slot's prefix is read. A slot whose state byte is neither value is skipped rather
    // than reported.
    for (uint32_t slot = 1; slot <= SlotCount(); ++slot) {
        file_->Read(SlotOffset(slot), head, sizeof head);
        if (head[kRecordStateOffset] == kSlotHoldsRow)
            highest = std::max(highest, GetI32(head + kRecordCounterOffset));
    }
    return highest;
}

Record DataFile::ReadSlot(uint32_t slot) const {
    CheckSlot(slot);
    Record record(header_.record_size);
    file_->Read(SlotOffset(slot), record.data(), record.size());
    return record;
}

void DataFile::WriteSlot(uint32_t slot, const Record& record) {
    CheckSlot(slot);
    WriteRecord(slot, record);
}

bool DataFile::RelinkFreeSlots() {
    // seen is indexed by slot number; a slot met twice marks a cycle, and the walk stops there.
    std::vector<bool> seen(SlotCount() + 1, false);
    bool sound = true;
    for (int32_t link = header_.free_slot; link != 0;) {
        auto slot = static_cast<uint32_t>(link);
        // HoldsRow throws on a state byte that is neither value, which is why repair fixes state
        // bytes before calling this.
        sound = link > 0 && slot <= SlotCount() && !seen[slot] && !HoldsRow(slot);
        if (!sound) break;
        seen[slot] = true;
        link = GetI32(&ReadSlot(slot)[kRecordLinkOffset]);
    }
    int32_t next = 0;  // the chain is built from its end, so the lowest slot comes first
    // The loop ends after slot 1 and never runs when there are no slots.
    for (uint32_t slot = SlotCount(); slot >= 1; --slot) {
        if (HoldsRow(slot)) continue;
        uint8_t link[4];
        PutI32(link, next);
        // Only the link bytes are rewritten; each slot's state byte stays free.
        file_->Write(SlotOffset(slot) + kRecordLinkOffset, link, sizeof link);
        next = static_cast<int32_t>(slot);
    }
    header_.free_slot = next;
    WriteHeader();
    // The new chain is written whether or not the old chain was sound.
    return sound;
}

}  // namespace engine
