#pragma once
// An open table shared by all its cursors: the rows (data and BLOB files) and the index
// file kept in step with them. Every change checks first, then writes, so a refused change
// (duplicate key, missing value) leaves nothing behind. Outside a transaction each change is
// committed on its own; inside one, a failed write rolls the whole transaction back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/record_codec.h"
#include "engine/schema.h"
#include "engine/value.h"

namespace engine {

class Storage;
class RowStore;
class IndexFile;
class KeyCodec;
struct DataFileStamp;

using Row = std::vector<Value>;

class Table {
public:
    // Hooks into the database that owns the table's storage.
    struct Host {
        Storage& storage;
        std::function<bool()> in_transaction;
        std::function<void()> abort_transaction;  // rolls back after a failed write
    };

    // Opens the table's files; rebuilds the index file when it is missing, stale or not
    // ours, from the definitions it holds or else from `held_indexes`.
    Table(Host host, std::string name, const std::vector<IndexDef>* held_indexes);
    // Writes the files of a new table (the caller has checked that it does not exist).
    static void Create(Storage& storage, const std::string& name, const TableDefinition& definition);
    static std::string DataFileName(const std::string& table) { return table + ".DAT"; }
    static std::string IndexFileName(const std::string& table) { return table + ".IDX"; }
    static std::string BlobFileName(const std::string& table) { return table + ".BLB"; }
    ~Table();

    const std::string& Name() const { return name_; }
    const std::vector<FieldDef>& Fields() const;
    const std::vector<IndexDef>& Indexes() const;
    int IndexNumber(const std::string& name) const;  // -1 when there is none of that name
    int FieldNumber(std::string_view name) const;    // -1 when there is none of that name
    // Raised by every change, so cursors know when a cached row may be stale.
    uint64_t Version() const { return version_; }

    // Index entries: the row's encoded key for the index, then its slot number.
    std::string EncodeKey(int index, const std::vector<Value>& leading) const;
    static uint32_t SlotOf(std::string_view entry);

    std::optional<std::string> First(int index) const;
    std::optional<std::string> Last(int index) const;
    std::optional<std::string> LowerBound(int index, std::string_view key) const;
    std::optional<std::string> After(int index, std::string_view key) const;   // first entry > key
    std::optional<std::string> Before(int index, std::string_view key) const;
    uint64_t Count(int index) const;
    uint64_t Rank(int index, std::string_view key) const;
    std::optional<std::string> At(int index, uint64_t rank) const;

    Row ReadRow(uint32_t slot) const;
    // ReadRow in two steps, for readers that need a few fields (RowStore::ReadRecord).
    void ReadRecord(uint32_t slot, Record& out) const;
    Value ReadValue(const Record& record, int field) const;
    // Writes a new row; auto-increment fields of `row` receive their values. Returns the
    // row's entry in the index `index` (which names its slot), as the cursor that posted
    // it stands on that entry next.
    std::string Insert(Row& row, int index);
    // Replaces the row in a slot; its auto-increment value stays what it was, and the
    // auto-increment fields of `row` receive it. Returns the row's entry in `index`.
    std::string Update(uint32_t slot, Row& row, int index);
    void Delete(uint32_t slot);

    // Re-reads everything cached from the files (after the database rolled back).
    void Reload();

private:
    // Refuses a row that would repeat the key of another row in a unique index.
    void CheckUnique(const Row& row, std::optional<uint32_t> own_slot) const;
    // Runs a change: committed at once outside a transaction; any failure after the first
    // write rolls back (the whole transaction, when one is open) before it passes on.
    template <typename Change>
    void Apply(Change change);
    DataFileStamp Stamp() const;
    void OpenIndex(const std::vector<IndexDef>* held_indexes);
    void RebuildIndex(const std::vector<IndexDef>& indexes);

    // Field names compare without regard to ASCII case.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    void NumberFields();

    Host host_;
    std::string name_;
    std::unordered_map<std::string, int, NameHash, NameEqual> field_numbers_;
    std::unique_ptr<RowStore> rows_;
    std::unique_ptr<IndexFile> index_;
    std::vector<KeyCodec> keys_;  // one per index, in the index file's order
    uint64_t version_ = 0;
};

}  // namespace engine
