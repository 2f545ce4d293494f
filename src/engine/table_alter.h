#pragma once
// Restructuring a closed table: rewriting its files to new field and index definitions and
// new header settings while keeping every row. No Table may be open on the table meanwhile.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/schema.h"
#include "engine/value.h"

namespace engine {

class Storage;

struct AlterOptions {
    int32_t autoinc_value = 0;  // the table's counter afterwards: the last value handed out
    bool keep_backup = false;   // copy the old files to ".DBK", ".IBK" and ".BBK" first
};

// Gives a row being rewritten its new values; the row holds one value per field of the new
// definition, in its order, and is stored as the fill leaves it.
using RowFill = std::function<void(std::vector<Value>& row)>;

// Rewrites `table` to `definition`. Each new field takes the values of the old field of the
// same name (compared without regard to case); text is cut to a smaller size; a field new
// by name holds null in every row. Every row keeps its counter (record offset 5), so
// auto-increment keys never change; memo values are kept; the header's settings are those of
// `definition`; the table's counter is set to `options.autoinc_value`. A `fill`, when given,
// then sets values of each row, so that new fields are filled in by the same change that adds
// them. The index file is written afresh from the definition's indexes.
//
// All writes go through `storage` as one pending change for the caller to commit, so a crash
// leaves either the old table or the new one. Rows are compacted into slots 1..n. Throws,
// before writing anything: the limit errors of creating a table from `definition`
// (DataFile::Create), the key errors of an index that does not fit the fields (KeyCodec), 10000 naming a field whose type differs from the old field of its
// name, 9732 naming a new required field when the table has rows, and the old table's read
// errors (a damaged table is repaired first). A failure after writing began leaves partial
// pending writes for the caller to roll back: 9729 naming a unique index that two rows'
// keys share, 9487 for too many indexes, a full disk.
void AlterTable(Storage& storage, const std::string& table, const TableDefinition& definition,
                const AlterOptions& options, const RowFill& fill = nullptr);

// A closed table's definition: fields and settings from its data file, indexes from its
// index file when that can be read (else none). The data file's open errors.
TableDefinition ReadDefinition(Storage& storage, const std::string& table);

}  // namespace engine
