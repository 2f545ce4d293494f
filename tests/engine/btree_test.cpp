/*
 * Checks the on-disk Btree of byte-string entries against a std::set used as the model. TreeFile
 * keeps a temporary directory holding T.IDX, whose page 0 is zeroed and stands for an owner's
 * header, together with a PagePool and the root page returned by Btree::CreateEmpty. Reopen
 * commits, then rebuilds the storage and the pool, handing over the pool's free-list head.
 * ExpectSameAs compares the tree with the model through forward and backward walks, bounds, ranks
 * and positions. The DamagedBtree tests poke bytes into committed pages and then run every
 * operation, accepting only success or kIndexPagesCorrupt, and roll back between cases.
 */
#include "engine/btree.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/bytes.h"
#include "engine/engine_error.h"
#include "temp_dir.h"

namespace engine {
namespace {

// A file whose page 0 stands for its owner's header, holding one tree.
struct TreeFile {
    // Members are destroyed in reverse order, so the pool goes before the storage whose file it
    // reads, and the directory goes last.
    testing::TempDir dir;
    std::unique_ptr<Storage> storage;
    StoredFile* file = nullptr;
    std::unique_ptr<PagePool> pool;
    uint32_t root = 0;

    TreeFile() {
        Open(true);
        // Gives the file its page 0 before the tree allocates any pages.
        file->Write(0, std::vector<uint8_t>(PagePool::kPageSize).data(), PagePool::kPageSize);
        root = Btree::CreateEmpty(*pool);
    }
    void Open(bool create) {
        // The free-list head is held by the pool, so it is read before the pool is dropped and
        // handed to the new one, which keeps the same free list across a reopen.
        uint32_t free_head = pool ? pool->FreeHead() : 0;
        // The pool is released before the storage, because it refers to a file that the storage
        // owns.
        pool.reset();
        storage.reset();
        storage = std::make_unique<Storage>(DefaultFileSystem(), dir.Path());
        file = &storage->OpenFile("T.IDX", "T", create);
        pool = std::make_unique<PagePool>(*file, 1, free_head);
    }
    void Reopen() {
        storage->Commit();
        Open(false);
    }
    // A fresh Btree view on the current pool and root. "ByName" is the name that appears in its
    // error messages.
    Btree Tree() { return Btree(*pool, root, "ByName"); }
    // Pages on the free list, following its links.
    size_t FreePages() const {
        size_t n = 0;
        // Each free page stores the next free page at byte 4, and 0 ends the list.
        for (uint32_t page = pool->FreeHead(); page != 0; ++n)
            page = GetU32(pool->Read(page).data() + 4);
        return n;
    }
};

// Entries of 1 to max_length bytes over a small alphabet with 0x00 and 0xFF, so that equal
// prefixes, embedded zeros and high bytes are common.
std::string RandomEntry(std::mt19937& random, size_t max_length) {
    static const char kAlphabet[] = {'\0', '\x01', 'A', 'B', 'a', '\x7f', '\x80', '\xff'};
    // The length is drawn from 1 to max_length, so an entry is never empty, which the tree would
    // refuse.
    std::string entry(std::uniform_int_distribution<size_t>(1, max_length)(random), '\0');
    for (char& c : entry) c = kAlphabet[random() % sizeof kAlphabet];
    return entry;
}

template <typename It>
std::optional<std::string> Opt(It it, It end) {
    // Turns a set iterator into the optional that the tree's queries return, with end becoming
    // nullopt.
    return it == end ? std::nullopt : std::optional(*it);
}

// Every query of the tree agrees with the model: the whole order, counts, ranks, and the
// neighbours of entries present and absent.
void ExpectSameAs(const Btree& tree, const std::set<std::string>& model, std::mt19937& random) {
    ASSERT_EQ(tree.Count(), model.size());
    std::vector<std::string> walked;
    // Moving to the UpperBound of the previous entry visits each entry once, only if UpperBound is
    // strictly greater than its key.
    for (auto entry = tree.First(); entry; entry = tree.UpperBound(*entry))
        walked.push_back(*entry);
    ASSERT_EQ(walked, std::vector<std::string>(model.begin(), model.end()));
    std::vector<std::string> backwards;
    for (auto entry = tree.Last(); entry; entry = tree.Before(*entry)) backwards.push_back(*entry);
    ASSERT_EQ(backwards, std::vector<std::string>(model.rbegin(), model.rend()));
    // Most probes are absent keys, which tests the bounds between entries as well as on them.
    for (int probe = 0; probe < 200; ++probe) {
        std::string key = RandomEntry(random, 40);
        auto lower = model.lower_bound(key);
        auto upper = model.upper_bound(key);
        EXPECT_EQ(tree.LowerBound(key), Opt(lower, model.end()));
        EXPECT_EQ(tree.UpperBound(key), Opt(upper, model.end()));
        // Before(key) must return the largest entry strictly below key, which is the model entry
        // just before lower_bound.
        EXPECT_EQ(tree.Before(key),
                  lower == model.begin() ? std::nullopt : std::optional(*std::prev(lower)));
        // The rank is the number of entries less than key. At that rank, At returns the
        // lower_bound entry, or nullopt when every entry is smaller.
        uint64_t rank = static_cast<uint64_t>(std::distance(model.begin(), lower));
        EXPECT_EQ(tree.Rank(key), rank);
        EXPECT_EQ(tree.At(rank), Opt(lower, model.end()));
    }
    // A step of 1 + n/50 samples about 50 ranks. For 3000 entries the step is 61.
    for (uint64_t rank = 0; rank < walked.size(); rank += 1 + walked.size() / 50) {
        EXPECT_EQ(tree.At(rank), walked[rank]);
        EXPECT_EQ(tree.Rank(walked[rank]), rank);
    }
    EXPECT_EQ(tree.At(walked.size()), std::nullopt);
}

TEST(Btree, RandomChangesMatchASetAndSurviveReopening) {
    TreeFile f;
    // The fixed seed makes every run take the same steps.
    std::mt19937 random(20240611);
    std::set<std::string> model;
    for (int step = 1; step <= 12000; ++step) {
        // Inserts win for the first half (many splits), erases for the second (joins).
        bool insert = static_cast<int>(random() % 100) < (step <= 6000 ? 70 : 25);
        // One entry in eight may reach kMaxEntrySize, and the rest stay within 60 bytes.
        std::string entry = RandomEntry(random, random() % 8 == 0 ? Btree::kMaxEntrySize : 60);
        // Three erases in four pick an entry that is present. The others use the fresh random
        // entry, which is usually absent and so must return false.
        if (!insert && !model.empty() && random() % 4 != 0) {
            entry = *std::next(model.begin(), static_cast<long>(random() % model.size()));
        }
        Btree tree = f.Tree();
        if (insert) {
            // Insert must report true exactly when the entry is new, just as set::insert does.
            ASSERT_EQ(tree.Insert(entry), model.insert(entry).second);
        } else {
            ASSERT_EQ(tree.Erase(entry), model.erase(entry) == 1);
        }
        // Every 2000 steps the tree is checked, committed, reopened and checked again.
        if (step % 2000 == 0) {
            ExpectSameAs(tree, model, random);
            f.Reopen();
            ExpectSameAs(f.Tree(), model, random);
        }
    }
    Btree tree = f.Tree();
    for (const std::string& entry : model) ASSERT_TRUE(tree.Erase(entry));
    ExpectSameAs(tree, {}, random);
    // Every page but the header and the root is back on the free list, and reused.
    EXPECT_EQ(f.FreePages(), f.pool->PageCount() - 2u);
    uint32_t pages = f.pool->PageCount();
    // These inserts must draw their pages from the free list, so the page count does not grow.
    for (int i = 0; i < 300; ++i) tree.Insert(RandomEntry(random, 200));
    EXPECT_EQ(f.pool->PageCount(), pages);
}

TEST(Btree, BulkLoadGivesTheSameTreeAsInserts) {
    std::mt19937 random(7);
    // Covers an empty load, a single entry, a small tree and a large one. One entry in five may be
    // up to 1000 bytes long.
    for (size_t n : {0, 1, 40, 3000}) {
        SCOPED_TRACE(n);
        std::set<std::string> model;
        while (model.size() < n) model.insert(RandomEntry(random, random() % 5 == 0 ? 1000 : 30));
        TreeFile f;
        Btree tree = f.Tree();
        // The set supplies the entries sorted and without duplicates.
        tree.BulkLoad({model.begin(), model.end()});
        ExpectSameAs(tree, model, random);
        // Changes after the load keep the tree sound.
        for (int i = 0; i < 1500; ++i) {
            std::string entry = RandomEntry(random, 30);
            if (i % 2 == 0) {
                // Even steps insert and odd steps erase an entry picked from the model, so that
                // erase must succeed.
                ASSERT_EQ(tree.Insert(entry), model.insert(entry).second);
            } else if (!model.empty()) {
                entry = *std::next(model.begin(), static_cast<long>(random() % model.size()));
                ASSERT_TRUE(tree.Erase(entry));
                model.erase(entry);
            }
        }
        ExpectSameAs(tree, model, random);
    }
}

TEST(Btree, RefusesEmptyAndOverlongEntries) {
    TreeFile f;
    Btree tree = f.Tree();
    // An entry of exactly kMaxEntrySize bytes is accepted. An empty one or one byte more is
    // refused with kInvalidKeySize, and the message names the tree.
    EXPECT_TRUE(tree.Insert(std::string(Btree::kMaxEntrySize, 'x')));
    for (const std::string& entry : {std::string(), std::string(Btree::kMaxEntrySize + 1, 'y')}) {
        try {
            tree.Insert(entry);
            ADD_FAILURE() << "accepted an entry of " << entry.size() << " bytes";
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), kInvalidKeySize);
            EXPECT_NE(std::string(e.what()).find("'ByName'"), std::string::npos);
        }
    }
}

// Runs every kind of read and a change over the whole tree.
void Walk(Btree& tree) {
    // The results are thrown away; only the exceptions raised by the damaged pages matter.
    for (auto entry = tree.First(); entry; entry = tree.UpperBound(*entry)) {
    }
    for (auto entry = tree.Last(); entry; entry = tree.Before(*entry)) {
    }
    uint64_t count = tree.Count();
    // A step of count/8 + 1 visits about eight ranks.
    for (uint64_t rank = 0; rank < count; rank += count / 8 + 1) tree.Rank(*tree.At(rank));
    // Inserting and then erasing a new entry runs the write paths over the damaged pages.
    tree.Insert("\x01new");
    tree.Erase("\x01new");
}

// Returns 0 for a walk without error. Exceptions that are not EEngineError still propagate.
int WalkCode(Btree& tree) {
    try {
        Walk(tree);
    } catch (const EEngineError& e) {
        return e.Code();
    }
    return 0;
}

class DamagedBtree : public ::testing::Test {
  protected:
    // The cases below poke the root at offset 8 as a child page and treat an empty root as an
    // interior node without cells. The commit makes this tree the state that Restore rolls back
    // to.
    void SetUp() override {
        std::mt19937 random(99);
        Btree tree = f.Tree();
        for (int i = 0; i < 1000; ++i) tree.Insert(RandomEntry(random, 40));
        f.storage->Commit();
    }
    void Poke(uint32_t page, size_t offset, std::vector<uint8_t> bytes) {
        // Page p starts at byte p * kPageSize of the file.
        f.file->Write(uint64_t{page} * PagePool::kPageSize + offset, bytes.data(), bytes.size());
    }
    // Forgets the damage and whatever the walk changed.
    void Restore() {
        // Rollback drops every write since the commit, including the pokes and any change the walk
        // made. A new pool is then built over the restored file.
        f.storage->Rollback();
        f.pool = std::make_unique<PagePool>(*f.file, 1, 0);
    }
    TreeFile f;
};

TEST_F(DamagedBtree, BrokenPagesRaiseIndexCorrupt) {
    uint8_t root_bytes[4];
    PutU32(root_bytes, f.root);
    // Byte 8 of the root holds its first child page, and the "child" cases replace exactly that
    // field.
    uint32_t first_child = GetU32(f.pool->Read(f.root).data() + 8);
    struct Case {
        const char* what;
        uint32_t page;
        size_t offset;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"unknown page kind", f.root, 0, {9}},
        {"root marked free", f.root, 0, {3}},
        {"cell count beyond the page", f.root, 2, {0xff, 0xff}},
        {"no cells in an interior node", f.root, 2, {0, 0}},
        {"child page past the end", f.root, 8, {0xf0, 0xff, 0xff, 0x0f}},
        {"child page 0", f.root, 8, {0, 0, 0, 0}},
        {"child is the root: a cycle",
         f.root,
         8,
         {root_bytes[0], root_bytes[1], root_bytes[2], root_bytes[3]}},
        {"cell length past the page", first_child, 8, {0xff, 0x0f}},
        {"empty leaf below the root", first_child, 2, {0, 0}},
        {"free page in the tree", first_child, 0, {3}},
    };
    // Each case damages one field, expects the walk to fail with kIndexPagesCorrupt, and restores
    // the file before the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Poke(c.page, c.offset, c.bytes);
        Btree tree = f.Tree();
        EXPECT_EQ(WalkCode(tree), kIndexPagesCorrupt);
        Restore();
    }
}

TEST_F(DamagedBtree, FlippedBytesNeverCrash) {
    std::mt19937 random(5);
    uint32_t pages = f.pool->PageCount();
    for (uint32_t page = 1; page < pages; ++page) {
        for (int flip = 0; flip < 6; ++flip) {
            // Three flips land in the first 24 bytes of the page, where the cases above show the
            // page kind, cell count, child and cell length, and three land anywhere in the page.
            size_t offset = flip < 3 ? random() % 24 : random() % PagePool::kPageSize;
            Poke(page, offset, {static_cast<uint8_t>(random())});
            Btree tree = f.Tree();
            int code = WalkCode(tree);
            // A flipped byte may leave the tree readable. Any other error code, or a crash, fails
            // the test.
            EXPECT_TRUE(code == 0 || code == kIndexPagesCorrupt) << code;
            Restore();
        }
    }
}

}  // namespace
}  // namespace engine
