/*
 * Serves one open table by pairing a RowStore for the rows with an IndexFile and one KeyCodec per
 * index. The constructor builds the row store, then the case-insensitive field-name map, then
 * opens the index file, rebuilding it when Inspect reports it stale or unusable. Reads walk index
 * entries (a key followed by a slot) and fetch rows by slot. Insert, Update and Delete check
 * uniqueness before any write, then run their writes through Apply. Apply refreshes the index
 * file's stamp, commits outside a transaction, and on failure rolls back and reloads.
 */
#include "engine/table.h"

#include <algorithm>

#include "engine/engine_error.h"
#include "engine/index_file.h"
#include "engine/key_codec.h"
#include "engine/row_store.h"
#include "engine/storage.h"
#include "engine/table_reindex.h"

namespace engine {
namespace {

// Only a to z are mapped, so bytes outside ASCII compare exactly and accented letters of differing
// case do not match.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
    // The size test comes first because this three-iterator std::equal would otherwise read past
    // the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

// The slot an index entry names, checked against the data file: an entry naming a slot the
// file does not have comes from a damaged index file.
uint32_t IndexedSlot(const RowStore& rows, uint32_t slot, const std::string& table) {
    // Slots run from 1 to SlotCount, so 0 is refused as well as any slot past the end.
    if (slot < 1 || slot > rows.SlotCount()) throw EEngineError(kIndexPagesCorrupt, {table});
    return slot;
}

}  // namespace

// Must agree with NameEqual: names equal under AsciiUpper must hash alike. OR-ing 0x20 sends 'A'
// and 'a' to the same byte; the extra pairs it merges, such as '@' and '`', only add collisions
// that NameEqual then separates.
size_t Table::NameHash::operator()(std::string_view name) const {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Setting bit 5 folds the case of ASCII letters (and merges a few other pairs).
    for (char c : name) hash = (hash ^ (static_cast<uint8_t>(c) | 0x20u)) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

bool Table::NameEqual::operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }

Table::Table(Host host, std::string name, const std::vector<IndexDef>* held_indexes)
    : host_(host), name_(std::move(name)) {
    // Order matters: NumberFields reads the fields from rows_, and OpenIndex builds each KeyCodec
    // from those same fields.
    rows_ = std::make_unique<RowStore>(host_.storage, name_);
    NumberFields();
    OpenIndex(held_indexes);
}

Table::~Table() = default;

void Table::Create(Storage& storage, const std::string& name, const TableDefinition& definition) {
    // Each KeyCodec is built and discarded only for its checks, so an index that does not fit the
    // fields throws before any file is written.
    for (const IndexDef& index : definition.indexes) KeyCodec(definition.fields, index, name);
    RowStore::Create(storage, name, definition);
    // The data file is reopened so the new index file carries the stamp of the header just
    // written, the stamp OpenIndex later compares against.
    RowStore rows(storage, name);
    IndexFile::Create(storage.OpenFile(IndexFileName(name), name, true), definition.indexes,
                      StampOf(rows.Header()));
}

const std::vector<FieldDef>& Table::Fields() const { return rows_->Fields(); }
const std::vector<IndexDef>& Table::Indexes() const { return index_->Indexes(); }

// An empty name asks for the index marked primary, else index 0. Example: indexes {"ByName", "PK"
// primary} give 1 for "" and 0 for "byname". With none primary, "" gives 0; with no indexes, -1.
int Table::IndexNumber(const std::string& name) const {
    const auto& indexes = Indexes();
    for (size_t i = 0; i < indexes.size(); ++i) {
        bool primary_wanted = name.empty() && indexes[i].primary;
        if (primary_wanted || (!name.empty() && SameName(indexes[i].name, name))) return static_cast<int>(i);
    }
    return name.empty() && !indexes.empty() ? 0 : -1;
}

int Table::FieldNumber(std::string_view name) const {
    auto it = field_numbers_.find(name);
    return it == field_numbers_.end() ? -1 : it->second;
}

void Table::NumberFields() {
    field_numbers_.clear();
    const auto& fields = Fields();
    // emplace does not overwrite, so of two names differing only in case the earlier field keeps
    // the number.
    for (size_t i = 0; i < fields.size(); ++i) field_numbers_.emplace(fields[i].name, static_cast<int>(i));
}

DataFileStamp Table::Stamp() const { return StampOf(rows_->Header()); }

void Table::OpenIndex(const std::vector<IndexDef>* held_indexes) {
    StoredFile& file = host_.storage.OpenFile(IndexFileName(name_), name_, true);
    IndexFileState state = IndexFile::Inspect(file, Stamp());
    // A stale file is rebuilt from the definitions it still holds. An unusable one can only be
    // rebuilt from held_indexes; without them, opening fails.
    if (state == IndexFileState::kStale) {
        RebuildIndex(IndexFile(file).Indexes());
    } else if (state == IndexFileState::kUnusable) {
        if (!held_indexes) throw EEngineError(kIndexPagesCorrupt, {name_});
        RebuildIndex(*held_indexes);
    }
    // keys_ is filled in the index file's order, so keys_[i] encodes entries for index i
    // everywhere below.
    index_ = std::make_unique<IndexFile>(file);
    keys_.clear();
    for (const IndexDef& index : index_->Indexes()) keys_.emplace_back(Fields(), index, name_);
}

void Table::RebuildIndex(const std::vector<IndexDef>& indexes) {
    // Rows that share a unique key (left by another program) are kept and indexed both.
    RebuildIndexFile(host_.storage, *rows_, indexes);
    // Inside a transaction the rebuild stays pending with the transaction's other writes.
    if (!host_.in_transaction()) host_.storage.Commit();
}

std::string Table::EncodeKey(int index, const std::vector<Value>& leading) const {
    const KeyCodec& codec = keys_.at(static_cast<size_t>(index));
    // Fewer values than the index has fields encode a prefix key for searching. Extra values are
    // dropped; for a two-field index, {a, b, c} encodes {a, b}.
    if (leading.size() <= codec.FieldCount()) return codec.Encode(leading);
    return codec.Encode({leading.begin(), leading.begin() + static_cast<std::ptrdiff_t>(codec.FieldCount())});
}

uint32_t Table::SlotOf(std::string_view entry) { return EntrySlot(entry); }

// These forward the index number as a position in the index file. Each returns whole entries, from
// which SlotOf gives the row's slot.
std::optional<std::string> Table::First(int index) const { return index_->First(static_cast<size_t>(index)); }
std::optional<std::string> Table::Last(int index) const { return index_->Last(static_cast<size_t>(index)); }
std::optional<std::string> Table::LowerBound(int index, std::string_view key) const {
    return index_->LowerBound(static_cast<size_t>(index), key);
}
std::optional<std::string> Table::After(int index, std::string_view key) const {
    return index_->UpperBound(static_cast<size_t>(index), key);
}
std::optional<std::string> Table::Before(int index, std::string_view key) const {
    return index_->Before(static_cast<size_t>(index), key);
}
uint64_t Table::Count(int index) const { return index_->Count(static_cast<size_t>(index)); }
uint64_t Table::Rank(int index, std::string_view key) const {
    return index_->Rank(static_cast<size_t>(index), key);
}
std::optional<std::string> Table::At(int index, uint64_t rank) const {
    return index_->At(static_cast<size_t>(index), rank);
}

Row Table::ReadRow(uint32_t slot) const {
    // Slots come from index entries, so each is checked before the data file is read.
    return rows_->ReadRow(IndexedSlot(*rows_, slot, name_));
}

void Table::ReadRecord(uint32_t slot, Record& out) const {
    rows_->ReadRecord(IndexedSlot(*rows_, slot, name_), out);
}

Value Table::ReadValue(const Record& record, int field) const {
    return rows_->ReadValue(record, static_cast<size_t>(field));
}

void Table::CheckUnique(const Row& row, std::optional<uint32_t> own_slot) const {
    const auto& indexes = Indexes();
    for (size_t i = 0; i < indexes.size(); ++i) {
        // A primary index is held to uniqueness even when it is not marked unique.
        if (!indexes[i].unique && !indexes[i].primary) continue;
        // No row's key holds a null auto-increment value (a new row's, before it is posted).
        bool unassigned = std::ranges::any_of(keys_[i].FieldPositions(), [&](int f) {
            return Fields()[static_cast<size_t>(f)].type == FieldType::kAutoInc && row[static_cast<size_t>(f)].IsNull();
        });
        if (unassigned) continue;
        // own_slot is the row's own slot on Update, or 0 for a new row. Slots start at 1, so 0
        // stands for no stored row.
        if (index_->HasOtherEntry(i, keys_[i].EncodeRow(row), own_slot.value_or(0)))
            throw EEngineError(kDuplicateKey, {IndexDisplayName(indexes[i]), name_});
    }
}

template <typename Change>
void Table::Apply(Change change) {
    // Refused before version_ rises, so a read-only refusal leaves cursors' caches valid.
    if (host_.storage.ReadOnly())
        throw EEngineError(kAccessDenied, {name_}, "the folder was opened for reading only");
    // Raised before the change runs, so even a failed change marks cached rows stale.
    ++version_;
    try {
        change();
        // Bringing the index file's stamp up to the data file's new header keeps the next open
        // from seeing the index as stale and rebuilding it.
        index_->SetStamp(Stamp());
        if (!host_.in_transaction()) host_.storage.Commit();
    } catch (...) {
        if (host_.in_transaction()) {
            host_.abort_transaction();  // reloads every open table, this one included
        } else {
            // Outside a transaction only this table's pending writes are dropped, and Reload
            // discards what was cached from them.
            host_.storage.Rollback();
            Reload();
        }
        throw;
    }
}

std::string Table::Insert(Row& row, int index) {
    // The record is built before anything is written, so a row it refuses leaves the files
    // untouched.
    Record record = rows_->NewRowRecord(row);
    // The auto-increment value is not known yet; a unique index on it cannot clash.
    CheckUnique(row, std::nullopt);
    std::string posted;
    Apply([&] {
        // InsertRecord gives the auto-increment fields of row their values, so the entries below
        // are encoded from the completed row.
        uint32_t slot = rows_->InsertRecord(std::move(record), row);
        for (size_t i = 0; i < keys_.size(); ++i) {
            std::string entry = MakeEntry(keys_[i].EncodeRow(row), slot);
            index_->Insert(i, entry);
            // posted stays empty when index names no index of the table.
            if (i == static_cast<size_t>(index)) posted = std::move(entry);
        }
    });
    return posted;
}

std::string Table::Update(uint32_t slot, Row& row, int index) {
    rows_->CheckRow(row);
    // Auto-increment values are copied from the stored row, so they never change and the caller's
    // row gets them back.
    Row stored = ReadRow(slot);  // the row as it is now, whatever the caller saw
    for (size_t f = 0; f < Fields().size(); ++f)
        if (Fields()[f].type == FieldType::kAutoInc) row[f] = stored[f];
    CheckUnique(row, slot);
    std::string posted;
    Apply([&] {
        rows_->UpdateRow(slot, row);
        for (size_t i = 0; i < keys_.size(); ++i) {
            std::string before = MakeEntry(keys_[i].EncodeRow(stored), slot);
            std::string after = MakeEntry(keys_[i].EncodeRow(row), slot);
            // The slot is the same in both entries, so an unchanged key gives an identical entry
            // and needs no rewrite.
            if (before != after) {
                index_->Erase(i, before);
                index_->Insert(i, after);
            }
            // posted is the after entry even when the key did not change.
            if (i == static_cast<size_t>(index)) posted = std::move(after);
        }
    });
    return posted;
}

void Table::Delete(uint32_t slot) {
    // The stored row is read before any write, because the entries to erase must be rebuilt from
    // its current key values.
    Row stored = ReadRow(slot);
    Apply([&] {
        for (size_t i = 0; i < keys_.size(); ++i) index_->Erase(i, MakeEntry(keys_[i].EncodeRow(stored), slot));
        rows_->DeleteRow(slot);
    });
}

void Table::Reload() {
    ++version_;
    rows_->Reload();
    NumberFields();
    index_ = std::make_unique<IndexFile>(host_.storage.OpenFile(IndexFileName(name_), name_, true));
}

}  // namespace engine
