#pragma once
// The index file (".IDX") of a table: every index of the table (the primary index and up to
// 32 secondary ones), each a counted B+tree of entries (key_codec.h), and a header naming the
// indexes and carrying a stamp of the data file it was last brought in step with. A file
// whose stamp differs from the data file's, or that is missing, foreign or damaged, is
// rebuilt from the rows; a fresh file is used as it is, without reading any row. The
// layout is described at the top of index_file.cpp.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/btree.h"
#include "engine/schema.h"
#include "engine/storage.h"
#include "engine/value.h"

namespace engine {

// What identifies the state of a data file: numbers from its header that change with
// every write to it. Times compare bit for bit.
struct DataFileStamp {
    int32_t change_counter = 0;
    int32_t slot_count = 0;
    int32_t last_autoinc = 0;
    double write_time = 0;
    friend bool operator==(const DataFileStamp& a, const DataFileStamp& b);
};

enum class IndexFileState {
    kFresh,     // ours, sound, and stamped with the data file's stamp
    kStale,     // ours and sound, but stamped otherwise: its definitions hold, its entries not
    kUnusable,  // empty, foreign, of another format version or with a damaged header
};

class IndexFile {
  public:
    static constexpr size_t kMaxIndexes = 33;  // the primary index and 32 secondary ones

    // Replaces whatever the file held by a header and an empty tree per index. Throws
    // EEngineError 9487 for more than kMaxIndexes indexes.
    static void Create(StoredFile& file, const std::vector<IndexDef>& indexes,
                       const DataFileStamp& stamp);

    // Calls its argument once for every row of the table: slot and values in field order.
    using RowSink = std::function<void(uint32_t slot, const std::vector<Value>& row)>;
    // Creates the file anew and fills every index from the rows `scan` hands out, sorting the
    // entries and loading each tree in one pass (O(n log n)). The key errors of KeyCodec
    // apply. A unique index takes rows with equal keys as they come.
    static void Rebuild(StoredFile& file, const std::vector<FieldDef>& fields,
                        const std::vector<IndexDef>& indexes, const DataFileStamp& stamp,
                        const std::function<void(const RowSink&)>& scan);

    // Judges the file by its header alone.
    static IndexFileState Inspect(const StoredFile& file, const DataFileStamp& stamp);

    // Opens a file whose header is sound; EEngineError 8965 otherwise. The header is held in
    // memory: after the storage rolls back, open the file anew.
    explicit IndexFile(StoredFile& file);
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    const std::vector<IndexDef>& Indexes() const { return indexes_; }
    const DataFileStamp& Stamp() const { return stamp_; }
    void SetStamp(const DataFileStamp& stamp);

    // `index` is a position in Indexes(); entries are built by MakeEntry. Insert returns
    // false when the entry is present already, Erase when it is absent.
    bool Insert(size_t index, std::string_view entry);
    bool Erase(size_t index, std::string_view entry);

    std::optional<std::string> First(size_t index) const { return Tree(index).First(); }
    std::optional<std::string> Last(size_t index) const { return Tree(index).Last(); }
    // First entry >= key, first entry > key, last entry < key; a key may be partial.
    std::optional<std::string> LowerBound(size_t index, std::string_view key) const {
        return Tree(index).LowerBound(key);
    }
    std::optional<std::string> UpperBound(size_t index, std::string_view key) const {
        return Tree(index).UpperBound(key);
    }
    std::optional<std::string> Before(size_t index, std::string_view key) const {
        return Tree(index).Before(key);
    }
    uint64_t Count(size_t index) const { return Tree(index).Count(); }
    uint64_t Rank(size_t index, std::string_view key) const { return Tree(index).Rank(key); }
    std::optional<std::string> At(size_t index, uint64_t rank) const {
        return Tree(index).At(rank);
    }

    // Whether the index holds an entry with this full key for a row other than `slot`: a
    // post that would break a unique index (EEngineError 9729 with IndexDisplayName).
    bool HasOtherEntry(size_t index, std::string_view key, uint32_t slot) const;

  private:
    struct Header;
    static std::optional<Header> ReadHeader(const StoredFile& file);
    IndexFile(StoredFile& file, Header header);
    const Btree& Tree(size_t index) const { return trees_.at(index); }
    void WriteHeader();

    StoredFile& file_;
    std::vector<uint8_t> header_;  // the header pages as read or last written
    // The CRC of the header's part that never changes, and what appends it to another.
    unsigned long fixed_crc_;
    unsigned long fixed_append_;
    std::vector<IndexDef> indexes_;
    DataFileStamp stamp_;
    PagePool pool_;
    std::vector<Btree> trees_;
};

}  // namespace engine
