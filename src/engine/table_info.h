#pragma once
// What a table's files say about themselves, read without opening the table: the data
// file's header, the BLOB file's header and the index file's state. For tools that show a
// table's make-up (Database::Describe); nothing is written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/index_file.h"
#include "engine/schema.h"
#include "engine/value.h"

namespace engine {

// A header's time stamp: the local date and the seconds since its midnight.
struct HeaderTime {
    Date day;
    int seconds = 0;  // 0 to 86399
};

struct BlobFileInfo {
    uint32_t block_size = 0;
    int32_t block_count = 0;
    int32_t free_block = 0;  // head of the free-block chain, 0 when empty
    int32_t change_counter = 0;
};

struct IndexFileInfo {
    bool present = false;
    IndexFileState state = IndexFileState::kUnusable;
    std::vector<IndexDef> indexes;  // when the header can be read (fresh or stale)
    // Entries per index, in the order of `indexes`; only when fresh (else they may be old).
    std::vector<uint64_t> entries;
};

struct TableInfo {
    std::string name;
    uint8_t format_mark = 0;  // the file generation; the engine opens only mark 5
    TableSettings settings;   // description, language, sort order, user version, block size
    std::vector<FieldDef> fields;
    uint16_t record_size = 0;
    uint16_t blob_field_count = 0;
    int32_t change_counter = 0;
    std::optional<HeaderTime> last_write;  // absent when the stored time is not a date
    uint32_t slot_count = 0;
    uint32_t row_count = 0;    // slots holding a row
    int32_t free_slot = 0;     // head of the free-slot chain, 0 when empty
    int32_t last_autoinc = 0;  // the last auto-increment value handed out
    int32_t last_blob_id = 0;
    std::optional<BlobFileInfo> blob_file;  // tables with memo fields
    IndexFileInfo index_file;
};

}  // namespace engine
