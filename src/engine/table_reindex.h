#pragma once
// Writing a closed table's index file afresh from its rows, for restructure and repair.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/index_file.h"
#include "engine/schema.h"

namespace engine {

class RowStore;
class Storage;
struct DataHeader;

// The stamp an index file in step with a data file of this header carries.
DataFileStamp StampOf(const DataHeader& header);

// A row whose key in a unique index equals that of an earlier row.
struct DuplicateKey {
    std::string index;    // the index's display name ("Primary" for the primary index)
    uint32_t first_slot;  // the earliest row with the key
    uint32_t slot;        // the later row
};

// Replaces the table's index file by one holding `indexes`,
// filled from every row and stamped with the data file's present state. Rows with equal
// keys in a unique index all go into it (the index takes them as they come); they are
// returned, so the caller can refuse or report them. KeyCodec's errors for an index that
// does not fit the fields; the rows' read errors.
std::vector<DuplicateKey> RebuildIndexFile(Storage& storage, const RowStore& rows,
                                           const std::vector<IndexDef>& indexes);

}  // namespace engine
