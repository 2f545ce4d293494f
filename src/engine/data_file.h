#pragma once
// The data file (".DAT") of a table: a 127-byte header, the field descriptors
// (field_layout.h), then record slots numbered from 1. Slots freed by deleted rows form a
// chain through their link bytes, the slot freed last at its head, and are reused head
// first before the file grows. Every header write raises the change counter and stamps
// the time; one row operation writes the header at most once.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/field_layout.h"
#include "engine/record_codec.h"
#include "engine/schema.h"

namespace engine {

class StoredFile;

inline constexpr size_t kDataHeaderSize = 127;
inline constexpr uint32_t kDefaultBlobBlockSize = 512;
// The one file generation this engine reads and writes: the byte at this offset holds 5.
inline constexpr size_t kDataFormatMarkOffset = 8;
inline constexpr uint8_t kDataFormat = 5;
// The user version: major then minor, each an unsigned 16-bit number.
inline constexpr size_t kDataUserVersionOffset = 107;

// The header as last read or written.
struct DataHeader {
    int32_t change_counter = 0;
    uint32_t blob_block_size = 0;  // as stored: 0 means 512
    int32_t free_slot = 0;         // head of the free-slot chain, 0 when empty
    int32_t slots_plus_one = 1;    // record slots in the file plus 1
    int32_t last_counter = 0;      // the last auto-increment value handed out
    uint16_t record_size = 0;
    uint16_t field_count = 0;
    uint16_t blob_field_count = 0;
    // Local time of the last header write as days since 30 December 1899, minus 693594
    // (so a present-day value is negative).
    double write_time = 0;
    std::string description;  // UTF-8
    bool description_cut = false;  // read unchecked from a length byte over 50
    uint16_t language_id = 0;
    uint16_t sort_id = 0;
    UserVersion user_version;
    int32_t last_blob_id = 0;

    uint32_t BlobBlockSize() const {
        return blob_block_size == 0 ? kDefaultBlobBlockSize : blob_block_size;
    }
};

class DataFile {
public:
    // Writes a new data file holding no rows, replacing whatever `file` held. Checks first,
    // writes nothing when refused: the field limits of LayOut, EEngineError 9498 for a BLOB
    // block size from 1 to 63, 10498 for an encrypted table (this engine writes none), 15878
    // for a language id other than 0 (the only language installed);
    // std::invalid_argument for a description over 50 characters or outside the code page.
    static DataFile Create(StoredFile& file, const std::vector<FieldDef>& fields,
                           const TableSettings& settings);
    // Reads header and descriptors. EEngineError 12035 for a format mark other than 5, 10498
    // for an encrypted table, 8961 for a file too short or a header or descriptors that
    // contradict each other or the file's size.
    explicit DataFile(StoredFile& file);

    // Re-reads header and descriptors (after the storage rolled back).
    void Reload();

    const DataHeader& Header() const { return header_; }
    const RecordLayout& Layout() const { return layout_; }
    TableSettings Settings() const;
    const std::string& TableName() const;

    uint32_t SlotCount() const { return static_cast<uint32_t>(header_.slots_plus_one - 1); }
    // Whether slot 1..SlotCount() holds a row (else it is free). 8962 for a state byte
    // that is neither.
    bool HoldsRow(uint32_t slot) const;
    // The bytes of a slot holding a row: 8962 when it does not. The second form reads into
    // `out`, reusing its storage.
    Record ReadRecord(uint32_t slot) const;
    void ReadRecord(uint32_t slot, Record& out) const;
    // An all-null record for a new row.
    Record NewRecord() const;

    // Takes the next BLOB id (after the largest int32, 1 again); written with the next
    // header write.
    int32_t NextBlobId();
    // Stores a new row: takes the head of the free-slot chain or else a new slot at the end,
    // and the table's next counter value (after the largest int32, 1 again) at offset 5 of
    // `record` — or, given `counter`, that value, the table's counter left as it is (a
    // rewritten table keeps its rows' counters). Writes record and header; returns the slot.
    // A header counter found below a stored row's (a damaged header) is first raised to it,
    // so no value is handed out twice.
    uint32_t AddRecord(Record& record, std::optional<int32_t> counter = std::nullopt);
    // Rewrites the record of a slot holding a row (its state, slot number and counter are
    // kept); writes the header when a BLOB id was taken since the last header write.
    void RewriteRecord(uint32_t slot, Record record);
    // Marks a row's slot free and puts it at the head of the free-slot chain.
    void FreeSlot(uint32_t slot);

    // Sets the last counter value handed out and writes the header.
    void SetLastCounter(int32_t value);
    // The highest counter value a row holds (record offset 5), 0 when no row holds one above 0.
    int32_t HighestCounter() const;

    // For repair, which must read headers that contradict themselves or the file: the
    // header's fields as stored, unchecked (a description over 50 characters cut to 50).
    // 8961 for a file shorter than a header, 10498 for an encrypted table.
    static DataHeader ReadHeaderUnchecked(const StoredFile& file);
    // For repair: writes `header` with the format mark 5 as every header write does (change
    // counter raised, time stamped).
    static void WriteHeaderUnchecked(StoredFile& file, DataHeader header);
    // For repair: a slot's bytes whatever its state, and overwriting them as given.
    Record ReadSlot(uint32_t slot) const;
    void WriteSlot(uint32_t slot, const Record& record);
    // For repair, once every slot's state byte is 0 or 1: links the free slots into a new
    // chain, lowest slot first, and writes the header. Returns whether the old chain was
    // sound: it stayed inside the file, ran through free slots only, each once, and ended.
    // (A free slot missing from it was merely not reusable.)
    bool RelinkFreeSlots();

private:
    uint64_t SlotOffset(uint32_t slot) const;
    void CheckSlot(uint32_t slot) const;
    void WriteRecord(uint32_t slot, const Record& record);
    void WriteHeader();

    StoredFile* file_;
    DataHeader header_;
    RecordLayout layout_;
    bool header_changed_ = false;  // in memory, not yet written
    bool counter_checked_ = false;  // the header's counter is known to be above every row's
};

}  // namespace engine
