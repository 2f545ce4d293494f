/*
 * Rewrites a closed table in place: every live row and its counter are read from the old data
 * file, and new fields are matched to old ones by case-folded name. The old files' bytes are
 * optionally captured for backups. Then the data file is recreated, the backups written, the rows
 * reinserted in slot order, and the index file rebuilt. Checks that need no writing (index fit,
 * field types, required new fields) run before RowStore::Create. ReadDefinition assembles a closed
 * table's definition from its data file and, when readable, its index file.
 */
#include "engine/table_alter.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/codepage.h"
#include "engine/engine_error.h"
#include "engine/key_codec.h"
#include "engine/row_store.h"
#include "engine/storage.h"
#include "engine/table.h"
#include "engine/table_reindex.h"

namespace engine {
namespace {

// A table's files and the names their backups take.
struct TableFile {
    std::string (*name)(const std::string& table);
    const char* backup_extension;
};
// Backups are named table plus extension, e.g. "ORDERS" gives "ORDERS.DBK" for the data file.
const TableFile kTableFiles[] = {{Table::DataFileName, ".DBK"},
                                 {Table::IndexFileName, ".IBK"},
                                 {Table::BlobFileName, ".BBK"}};

std::string FoldedName(const std::string& utf8) {
    // Names are folded through code page 1252, so accented letters also match regardless of case.
    // A name with no such form is uppercased from its UTF-8 bytes.
    std::string name = Utf8ToCp1252(utf8).value_or(utf8);
    Cp1252ToUpper(name);
    return name;
}

struct OldRow {
    int32_t counter;
    std::vector<Value> values;
};

std::vector<OldRow> ReadRows(const RowStore& rows) {
    std::vector<OldRow> out;
    for (uint32_t slot = 1; slot <= rows.SlotCount(); ++slot) {
        // Only slots holding rows are kept, each with its counter, so auto-increment values
        // survive the rewrite.
        if (rows.HoldsRow(slot)) out.push_back({rows.CounterOf(slot), rows.ReadRow(slot)});
    }
    return out;
}

// For each new field, the number of the old field of its name, or nullopt for a new field.
std::vector<std::optional<size_t>> MatchFields(const std::vector<FieldDef>& old_fields,
                                               const std::vector<FieldDef>& new_fields,
                                               bool has_rows, const std::string& table) {
    std::vector<std::optional<size_t>> sources;
    for (const FieldDef& field : new_fields) {
        std::optional<size_t> source;
        // The first old field whose folded name matches wins.
        for (size_t i = 0; i < old_fields.size() && !source; ++i) {
            if (FoldedName(old_fields[i].name) == FoldedName(field.name)) source = i;
        }
        // A type change is refused even when the table has no rows.
        if (source && old_fields[*source].type != field.type) {
            throw EEngineError(kInvalidFieldDefinition, {field.name, table});
        }
        // A new required field is allowed only on an empty table, since existing rows would get
        // null.
        if (!source && field.required && has_rows) {
            throw EEngineError(kValueRequired, {field.name, table});
        }
        sources.push_back(source);
    }
    return sources;
}

// The bytes of the table's files that exist, each with its backup's name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> ReadBackups(Storage& storage,
                                                                      const std::string& table) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> backups;
    for (const TableFile& file : kTableFiles) {
        std::string name = file.name(table);
        // Missing files are skipped, so a table without a blob file gets no ".BBK" backup.
        if (!storage.Fs().Exists(storage.PathOf(name))) continue;
        const StoredFile& stored = storage.OpenFile(name, table, false);
        std::vector<uint8_t> bytes(stored.Size());
        stored.Read(0, bytes.data(), bytes.size());
        backups.emplace_back(table + file.backup_extension, std::move(bytes));
    }
    return backups;
}

}  // namespace

void AlterTable(Storage& storage, const std::string& table, const TableDefinition& definition,
                const AlterOptions& options, const RowFill& fill) {
    for (const IndexDef& index : definition.indexes) KeyCodec(definition.fields, index, table);
    std::vector<OldRow> rows;
    std::vector<std::optional<size_t>> sources;
    {
        RowStore old(storage, table);
        rows = ReadRows(old);
        sources = MatchFields(old.Fields(), definition.fields, !rows.empty(), table);
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> backups;
    // Backups and the blob file's existence are captured now, before Create overwrites the files.
    if (options.keep_backup) backups = ReadBackups(storage, table);
    std::string blob_name = Table::BlobFileName(table);
    bool had_blob_file = storage.Fs().Exists(storage.PathOf(blob_name));

    RowStore::Create(storage, table, definition);  // checks the definition before writing
    for (const auto& [name, bytes] : backups) {
        StoredFile& backup = storage.OpenFile(name, table, true);
        // Truncating first keeps a larger earlier backup from leaving its tail behind.
        backup.Truncate(0);
        backup.Write(0, bytes.data(), bytes.size());
    }
    RowStore altered(storage, table);
    bool has_memos = false;
    for (const FieldDef& field : definition.fields) has_memos = has_memos || field.type == FieldType::kMemo;
    // With no memo field left, an existing blob file is emptied.
    if (had_blob_file && !has_memos) storage.OpenFile(blob_name, table, false).Truncate(0);

    for (OldRow& row : rows) {
        std::vector<Value> values;
        for (const std::optional<size_t>& source : sources) {
            // Values are moved out of the old row; a field with no old source gets a null Value.
            values.push_back(source ? std::move(row.values[*source]) : Value());
        }
        if (fill) fill(values);
        altered.InsertRow(values, row.counter);
    }
    // Set after all inserts, so this value replaces whatever counter the reinserted rows left.
    altered.SetLastCounter(options.autoinc_value);
    std::vector<DuplicateKey> duplicates = RebuildIndexFile(storage, altered, definition.indexes);
    // Only the first duplicate is reported, and the writes made so far remain pending.
    if (!duplicates.empty()) throw EEngineError(kDuplicateKey, {duplicates.front().index, table});
}

TableDefinition ReadDefinition(Storage& storage, const std::string& table) {
    RowStore rows(storage, table);
    TableDefinition definition{rows.Fields(), {}, rows.Settings()};
    std::string index_name = Table::IndexFileName(table);
    if (storage.Fs().Exists(storage.PathOf(index_name))) {
        StoredFile& file = storage.OpenFile(index_name, table, false);
        // A stale index file still gives its definitions; only an unusable one yields none.
        if (IndexFile::Inspect(file, StampOf(rows.Header())) != IndexFileState::kUnusable) {
            definition.indexes = IndexFile(file).Indexes();
        }
    }
    return definition;
}

}  // namespace engine
