/*
 * Tests IndexFile, a file of several indexes stored behind a header that records their definitions
 * and a stamp of the data file. Inspect judges the header against a stamp as fresh, stale or
 * unusable. Create writes an empty file, and Rebuild fills every index from rows passed to a sink.
 * Insert, Erase, walking, At, Rank and HasOtherEntry work on sorted entries, each made of an
 * encoded key followed by a row slot.
 */
#include "engine/index_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/key_codec.h"
#include "temp_dir.h"

namespace engine {
namespace {

// Players table: an auto-increment Id, a 30-character Name and a Born date.
const std::vector<FieldDef> kFields{
    {"Id", FieldType::kAutoInc}, {"Name", FieldType::kText, 30}, {"Born", FieldType::kDate}};
// A primary unique index on Id, a unique case-insensitive ByName on Name then Born, and a plain
// ByBorn.
const std::vector<IndexDef> kIndexes{{"", {"Id"}, true, true},
                                     {"ByName", {"Name", "Born"}, false, true, true},
                                     {"ByBorn", {"Born"}}};
// The stamp has four parts, and a change in any one of them makes the index file stale.
const DataFileStamp kStamp{7, 3, 2, -12.5};

bool SameDefinitions(const std::vector<IndexDef>& a, const std::vector<IndexDef>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const IndexDef& x, const IndexDef& y) {
            return x.name == y.name && x.fields == y.fields && x.primary == y.primary &&
                   x.unique == y.unique && x.case_insensitive == y.case_insensitive;
        });
}

// Opens Players.IDX inside a temporary folder, creating it on first use; Reopen commits and opens
// it again to check what persists.
struct IdxFile {
    testing::TempDir dir;
    std::unique_ptr<Storage> storage;
    StoredFile* file = nullptr;

    IdxFile() { Open(true); }
    void Open(bool create) {
        // The old Storage is destroyed before a new one is built on the same folder.
        storage.reset();
        storage = std::make_unique<Storage>(DefaultFileSystem(), dir.Path());
        file = &storage->OpenFile("Players.IDX", "Players", create);
    }
    void Reopen() {
        storage->Commit();
        Open(false);
    }
    // Writes raw bytes at an offset, to damage a header on purpose.
    void Poke(uint64_t offset, std::string bytes) {
        file->Write(offset, bytes.data(), bytes.size());
    }
};

// Lists one index in order, stepping from each entry to the first one above it, which visits every
// entry once because entries are distinct.
std::vector<std::string> Walk(const IndexFile& index_file, size_t index) {
    std::vector<std::string> entries;
    for (auto e = index_file.First(index); e; e = index_file.UpperBound(index, *e))
        entries.push_back(*e);
    return entries;
}

TEST(IndexFile, HeaderKeepsDefinitionsAndJudgesTheStamp) {
    IdxFile f;
    IndexFile::Create(*f.file, kIndexes, kStamp);
    f.Reopen();
    EXPECT_EQ(IndexFile::Inspect(*f.file, kStamp), IndexFileState::kFresh);
    const DataFileStamp others[] = {
        {8, 3, 2, -12.5}, {7, 4, 2, -12.5}, {7, 3, 1, -12.5}, {7, 3, 2, -12.25}};
    for (const DataFileStamp& other : others) {
        EXPECT_EQ(IndexFile::Inspect(*f.file, other), IndexFileState::kStale);
    }
    IndexFile index_file(*f.file);
    EXPECT_TRUE(SameDefinitions(index_file.Indexes(), kIndexes));
    for (size_t i = 0; i < kIndexes.size(); ++i) EXPECT_EQ(index_file.Count(i), 0u);

    DataFileStamp zero{0, 0, 0, 0.0};
    DataFileStamp minus_zero{0, 0, 0, -0.0};
    // Inspect tells -0.0 from 0.0, so the floating stamp part is compared by its bits, not by
    // numeric equality.
    index_file.SetStamp(minus_zero);
    f.Reopen();
    EXPECT_EQ(IndexFile::Inspect(*f.file, minus_zero), IndexFileState::kFresh);
    EXPECT_EQ(IndexFile::Inspect(*f.file, zero), IndexFileState::kStale);
}

TEST(IndexFile, ForeignOrDamagedHeadersAreUnusable) {
    struct Case {
        const char* what;
        uint64_t offset;
        std::string bytes;
    } cases[] = {
        {"another magic", 0, "NOTOURS!"},
        {"another format version", 8, std::string("\x02", 1)},
        {"more header pages than the file has", 12, std::string("\x09", 1)},
        {"a changed stamp byte without its checksum", 20, "\x55"},
        {"a changed index name", 46 + 4 + 1 + 2, "X"},
        {"a root past the end", 46, "\xff\xff"},
    };
    // Each case damages one spot of a fresh header. Inspect must report it unusable, and the
    // constructor must throw kIndexPagesCorrupt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdxFile f;
        IndexFile::Create(*f.file, kIndexes, kStamp);
        f.Poke(c.offset, c.bytes);
        EXPECT_EQ(IndexFile::Inspect(*f.file, kStamp), IndexFileState::kUnusable);
        try {
            IndexFile index_file(*f.file);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "opened";
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), kIndexPagesCorrupt);
        }
    }
    // A newly opened empty file, and one filled with 5000 foreign bytes, are also unusable.
    IdxFile empty;
    EXPECT_EQ(IndexFile::Inspect(*empty.file, kStamp), IndexFileState::kUnusable);
    empty.Poke(0, std::string(5000, 'x'));
    EXPECT_EQ(IndexFile::Inspect(*empty.file, kStamp), IndexFileState::kUnusable);
}

TEST(IndexFile, ManyIndexesAndLongDefinitionsSpanHeaderPages) {
    std::vector<IndexDef> indexes;
    for (int i = 0; i < 33; ++i) {
        // 33 indexes, each of 20 thirty-character field names, need more than one header page.
        indexes.push_back(
            {"Index" + std::to_string(i), std::vector<std::string>(20, std::string(30, 'F'))});
    }
    IdxFile f;
    IndexFile::Create(*f.file, indexes, kStamp);
    f.Reopen();
    EXPECT_EQ(IndexFile::Inspect(*f.file, kStamp), IndexFileState::kFresh);
    EXPECT_TRUE(SameDefinitions(IndexFile(*f.file).Indexes(), indexes));
    // One index more is refused with kIndexLimits.
    indexes.push_back({"OneTooMany", {"F"}});
    try {
        IndexFile::Create(*f.file, indexes, kStamp);
        ADD_FAILURE() << "created";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kIndexLimits);
    }
}

// Rows of the table above; Name repeats so that keys tie.
std::vector<std::vector<Value>> SomeRows(size_t n) {
    // Names differ in case and include a non-ASCII letter; with 6 names and 37 days, the (Name,
    // Born) pairs repeat every 222 rows, so ByName keys tie and are told apart only by the slot in
    // the entry.
    const char* names[] = {"adam", "ADAM", "Bob", "\u00c5sa", "ann", "Anna"};
    std::vector<std::vector<Value>> rows;
    for (size_t i = 0; i < n; ++i) {
        rows.push_back({static_cast<int32_t>(i + 1), names[i % 6],
                        Date{static_cast<int32_t>(700000 + i % 37)}});
    }
    return rows;
}

std::vector<std::string> ExpectedEntries(const std::vector<std::vector<Value>>& rows,
                                         size_t index) {
    KeyCodec codec(kFields, kIndexes[index], "Players");
    std::vector<std::string> entries;
    for (size_t slot = 0; slot < rows.size(); ++slot) {
        // Slots start at 1, matching the slots the rebuild below feeds to the sink.
        entries.push_back(MakeEntry(codec.EncodeRow(rows[slot]), static_cast<uint32_t>(slot + 1)));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(IndexFile, RebuildFillsEveryIndexFromTheRows) {
    IdxFile f;
    // The file starts out as 100000 bytes of junk that Rebuild must replace completely.
    f.Poke(0, std::string(100000, 'z'));  // a longer foreign file is replaced whole
    std::vector<std::vector<Value>> rows = SomeRows(3000);
    IndexFile::Rebuild(*f.file, kFields, kIndexes, kStamp, [&](const IndexFile::RowSink& sink) {
        for (size_t slot = 0; slot < rows.size(); ++slot)
            sink(static_cast<uint32_t>(slot + 1), rows[slot]);
    });
    f.Reopen();
    EXPECT_EQ(IndexFile::Inspect(*f.file, kStamp), IndexFileState::kFresh);
    IndexFile index_file(*f.file);
    for (size_t i = 0; i < kIndexes.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> expected = ExpectedEntries(rows, i);
        EXPECT_EQ(Walk(index_file, i), expected);
        EXPECT_EQ(index_file.Count(i), expected.size());
        // At finds an entry by position and Rank gives the position back for an entry.
        EXPECT_EQ(index_file.At(i, 1234), expected[1234]);
        EXPECT_EQ(index_file.Rank(i, expected[1234]), 1234u);
    }
}

TEST(IndexFile, ChangesPersistAndFreedPagesAreReusedAfterReopening) {
    IdxFile f;
    IndexFile::Create(*f.file, kIndexes, kStamp);
    std::vector<std::vector<Value>> rows = SomeRows(4000);
    std::vector<std::string> by_name = ExpectedEntries(rows, 1);
    {
        IndexFile index_file(*f.file);
        // Insert returns false for an entry already there, and Erase returns false for one that is
        // not.
        for (const std::string& entry : by_name) ASSERT_TRUE(index_file.Insert(1, entry));
        EXPECT_FALSE(index_file.Insert(1, by_name[5]));
        for (size_t i = 0; i < by_name.size(); i += 2) ASSERT_TRUE(index_file.Erase(1, by_name[i]));
        EXPECT_FALSE(index_file.Erase(1, by_name[0]));
        // Only index 1 was touched, so the other two stay empty.
        EXPECT_EQ(index_file.Count(0), 0u);
        EXPECT_EQ(index_file.Count(2), 0u);
    }
    f.Reopen();
    uint64_t size = f.file->Size();
    IndexFile index_file(*f.file);
    std::vector<std::string> odd;
    for (size_t i = 1; i < by_name.size(); i += 2) odd.push_back(by_name[i]);
    EXPECT_EQ(Walk(index_file, 1), odd);
    for (size_t i = 0; i < by_name.size(); i += 2) ASSERT_TRUE(index_file.Insert(1, by_name[i]));
    EXPECT_EQ(Walk(index_file, 1), by_name);
    // Reinserting the erased half after the reopen grows the file by at most two pages, since
    // pages freed by the erasures are used again.
    EXPECT_LE(f.file->Size(), size + 2 * PagePool::kPageSize);
}

TEST(IndexFile, TellsWhetherAnotherRowHoldsAKey) {
    IdxFile f;
    IndexFile::Create(*f.file, kIndexes, kStamp);
    IndexFile index_file(*f.file);
    KeyCodec codec(kFields, kIndexes[1], "Players");
    // ByName is case-insensitive, so "ADAM" and "adam" encode to the same key.
    auto key = [&](const char* name, int32_t day) { return codec.Encode({name, Date{day}}); };
    index_file.Insert(1, MakeEntry(key("adam", 5), 4));
    index_file.Insert(1, MakeEntry(key("adam", 50), 2));
    struct Case {
        std::string key;
        uint32_t slot;
        bool other;
    } cases[] = {
        {key("ADAM", 5), 4, false},  // the row itself
        {key("ADAM", 5), 9, true},   // case-insensitive: "ADAM" is "adam"
        {key("adam", 6), 9, false}, {key("ada", 5), 9, false}, {key("adam", 50), 4, true},
    };
    // HasOtherEntry is true when an entry with the key belongs to a slot other than the one given;
    // entries that differ in day or name length do not count.
    for (const Case& c : cases) EXPECT_EQ(index_file.HasOtherEntry(1, c.key, c.slot), c.other);
    // With the same key at slots 1 and 4, each slot sees the other.
    index_file.Insert(1, MakeEntry(key("adam", 5), 1));  // a duplicate left by a damaged index
    EXPECT_TRUE(index_file.HasOtherEntry(1, key("adam", 5), 1));
    EXPECT_TRUE(index_file.HasOtherEntry(1, key("adam", 5), 4));
}

}  // namespace
}  // namespace engine
