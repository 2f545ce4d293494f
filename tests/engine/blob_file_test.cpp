/*
 * Tests how the memo values of the Journal table's rows are stored in its BLOB file. The file is a
 * 512-byte header followed by 512-byte blocks, and each block opens with an 18-byte header. The
 * fixture writes memos through RowStore and then reads the raw bytes back: the file header through
 * HeaderI32, a block header through At, and the row's reference in the data file through Ref. The
 * tests cover how blocks chain, how released blocks join a free chain and are reused first, when a
 * value takes a new id, and which error code each kind of damage to a chain or to the file header
 * raises.
 */
#include "engine/blob_file.h"

#include <gtest/gtest.h>

#include "engine/bytes.h"
#include "engine/engine_error.h"
#include "engine/row_store.h"
#include "sample_tables.h"

namespace engine {
namespace {

// The header of a BLOB block as stored.
struct Block {
    // prev and next are block numbers, with 0 ending the chain in either direction. used counts
    // the data bytes in this block. length is the whole value's size, and the tests show it only
    // in a chain's first block; the later blocks hold 0.
    int32_t prev, next;
    uint16_t used;
    int32_t id;
    uint32_t length;
    friend bool operator==(const Block&, const Block&) = default;
};

// Lets gtest print a mismatched header as named fields rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Block& b) {
    return out << "{prev " << b.prev << ", next " << b.next << ", used " << b.used << ", id "
               << b.id << ", length " << b.length << "}";
}

// The Journal table (512-byte blocks) with memo values in its rows.
struct BlobFileTest : ::testing::Test {
    testing::MemoryFolder folder;
    // The lambda creates the table files and then opens them. It relies on folder being declared,
    // and so built, before journal.
    RowStore journal = [this] {
        RowStore::Create(folder.storage, "Journal", testing::Journal());
        return RowStore(folder.storage, "Journal");
    }();
    // Declared after journal so that Journal.BLB already exists when it is opened without create.
    StoredFile& blb = folder.storage.OpenFile("Journal.BLB", "Journal", false);

    uint32_t Insert(const std::string& memo) {
        // An empty string is stored as a null Value, so no blocks are taken for it.
        std::vector<Value> row{1, Date{730000}, memo.empty() ? Value() : Value(memo)};
        return journal.InsertRow(row);
    }
    // Only the memo differs from the inserted row, so any change seen in the BLOB file comes from
    // the memo alone.
    void SetMemo(uint32_t slot, const Value& memo) { journal.UpdateRow(slot, {1, Date{730000}, memo}); }
    Value Memo(uint32_t slot) { return journal.ReadRow(slot)[2]; }

    // File header fields used by the tests: offset 0 is a counter, 4 is a one-byte mark, 5 is the
    // free-chain head and 9 is the block count plus one.
    int32_t HeaderI32(uint64_t offset) {
        uint8_t b[4];
        blb.Read(offset, b, 4);
        return GetI32(b);
    }
    Block At(int32_t block) {
        uint8_t b[18];
        // Block n starts at 512 + (n-1)*512, so block 3 is at 1536. The header bytes are prev 0-3,
        // next 4-7, used 8-9, id 10-13 and length 14-17.
        blb.Read(512 + uint64_t(block - 1) * 512, b, sizeof b);
        return {GetI32(b), GetI32(b + 4), GetU16(b + 8), GetI32(b + 10), GetU32(b + 14)};
    }
    // Writes a field of a block header (the used count is 2 bytes, the others 4).
    void PokeBlock(int32_t block, size_t offset, int32_t value) {
        uint8_t b[4];
        PutI32(b, value);
        // At offset 8 only 2 bytes are written, so the id field that follows is left untouched.
        blb.Write(512 + uint64_t(block - 1) * 512 + offset, b, offset == 8 ? 2 : 4);
    }
    // The memo reference of a slot: first block and BLOB id.
    std::pair<int32_t, int32_t> Ref(uint32_t slot) {
        // The offset skips the 127-byte data-file header and the three 768-byte field descriptors,
        // then moves to the slot (28 bytes each) and to byte 19 within it. For slot 1 that is
        // 127+2304+19 = 2450.
        uint8_t b[9];
        folder.storage.OpenFile("Journal.DAT", "Journal", false)
            .Read(127 + 768 * 3 + uint64_t(slot - 1) * 28 + 19, b, sizeof b);
        // Byte 0 is a null indicator. When it is 0 the block is reported as -1, and the last 4
        // bytes hold the BLOB id.
        return {b[0] ? GetI32(b + 1) : -1, GetI32(b + 5)};
    }
    std::vector<int32_t> FreeChain() {
        std::vector<int32_t> chain;
        // The walk stops at 10 entries so that a chain which loops cannot hang the test.
        for (int32_t b = HeaderI32(5); b != 0 && chain.size() < 10; b = At(b).next) chain.push_back(b);
        return chain;
    }
};

std::string Pattern(size_t n, char seed) {
    std::string s(n, '\0');
    // The bytes cycle through 61 values from seed, so Pattern(3,'a') is "abc" and the byte at i =
    // 61 is seed again.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i % 61);
    return s;
}

TEST_F(BlobFileTest, NewFileIsAHeaderOnly) {
    EXPECT_EQ(blb.Size(), 512u);
    uint8_t mark;
    blb.Read(4, &mark, 1);
    EXPECT_EQ(mark, 5);
    EXPECT_EQ(HeaderI32(5), 0);  // free chain
    EXPECT_EQ(HeaderI32(9), 1);  // blocks + 1
    EXPECT_EQ(journal.Header().blob_block_size, 512u);
}

TEST_F(BlobFileTest, ThousandBytesFillThreeChainedBlocks) {
    std::string entry = Pattern(1000, 'a');
    uint32_t slot = Insert(entry);
    // Each block carries 512 - 18 = 494 data bytes, so 1000 bytes fill 494 + 494 + 12 across three
    // blocks. The file is then 512 + 3*512 = 2048 bytes and the count at offset 9 is 4.
    EXPECT_EQ(blb.Size(), 2048u);
    EXPECT_EQ(HeaderI32(9), 4);
    EXPECT_EQ(At(1), (Block{0, 2, 494, 1, 1000}));
    EXPECT_EQ(At(2), (Block{1, 3, 494, 1, 0}));
    EXPECT_EQ(At(3), (Block{2, 0, 12, 1, 0}));
    EXPECT_EQ(Ref(slot), std::make_pair(1, 1));
    EXPECT_EQ(journal.Header().last_blob_id, 1);
    EXPECT_EQ(Memo(slot), Value(entry));
}

TEST_F(BlobFileTest, ShorteningFreesTheTailAndGrowthTakesFreeBlocksFirst) {
    uint32_t first = Insert(Pattern(1000, 'a'));
    SetMemo(first, Pattern(100, 'b'));
    // Block 1 is kept for the shorter value. Blocks 3 and 2 go on the free chain, with 3 at its
    // head.
    EXPECT_EQ(At(1), (Block{0, 0, 100, 2, 100}));  // a changed value takes a new id
    EXPECT_EQ(Ref(first), std::make_pair(1, 2));
    EXPECT_EQ(FreeChain(), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(Memo(first), Value(Pattern(100, 'b')));

    // The new value takes the free blocks in chain order, first 3 and then 2, and appends block 4
    // for its last 12 bytes. The chain is then empty and the file has grown by one block.
    uint32_t second = Insert(Pattern(1000, 'c'));
    EXPECT_EQ(Ref(second), std::make_pair(3, 3));
    EXPECT_EQ(At(3), (Block{0, 2, 494, 3, 1000}));
    EXPECT_EQ(At(2), (Block{3, 4, 494, 3, 0}));
    EXPECT_EQ(At(4), (Block{2, 0, 12, 3, 0}));
    EXPECT_EQ(HeaderI32(5), 0);
    EXPECT_EQ(blb.Size(), 512u + 4 * 512);
    EXPECT_EQ(Memo(second), Value(Pattern(1000, 'c')));
    EXPECT_EQ(Memo(first), Value(Pattern(100, 'b')));
}

TEST_F(BlobFileTest, UnchangedValueKeepsItsBlocksAndId) {
    uint32_t slot = Insert(Pattern(600, 'a'));
    // The offset-0 counter is read so the test can show that an unchanged value leaves the file
    // header alone.
    int32_t counter = HeaderI32(0);
    SetMemo(slot, Pattern(600, 'a'));
    EXPECT_EQ(Ref(slot), std::make_pair(1, 1));
    EXPECT_EQ(HeaderI32(0), counter);
    EXPECT_EQ(journal.Header().last_blob_id, 1);
}

TEST_F(BlobFileTest, NullAndDeletedValuesGiveTheirBlocksBack) {
    uint32_t a = Insert(Pattern(600, 'a'));  // blocks 1, 2
    uint32_t b = Insert(Pattern(600, 'b'));  // blocks 3, 4
    SetMemo(a, Value());
    EXPECT_EQ(Ref(a).first, -1);  // null indicator 0
    EXPECT_TRUE(Memo(a).IsNull());
    // Freeing a's chain 1→2 leaves 2 at the head of the free chain.
    EXPECT_EQ(FreeChain(), (std::vector<int32_t>{2, 1}));
    journal.DeleteRow(b);
    // Deleting the row frees b's blocks 3 and 4 in the same way, putting 4 and 3 ahead of 2 and 1.
    EXPECT_EQ(FreeChain(), (std::vector<int32_t>{4, 3, 2, 1}));
    SetMemo(a, "");  // an empty value has no blocks
    EXPECT_TRUE(Memo(a).IsNull());
    // Still 4 blocks plus one, since the empty value appended nothing.
    EXPECT_EQ(HeaderI32(9), 5);
}

TEST_F(BlobFileTest, ReadingChecksTheChain) {
    struct Case {
        const char* what;
        int32_t block;
        size_t offset;
        int32_t value;
        int code;
    } cases[] = {
        {"block of another value", 2, 10, 99, 8708},
        {"next block beyond the file", 1, 4, 4, 8963},
        {"negative next block", 1, 4, -2, 8963},
        {"chain back to its start", 2, 4, 1, 8963},
        {"used count beyond the block", 2, 8, 495, 8963},
        {"chain ends before the length", 2, 4, 0, 8711},
    };
    // The table is created again for each case, so the damage from one case never reaches the
    // next.
    for (const auto& c : cases) {
        RowStore::Create(folder.storage, "Journal", testing::Journal());
        journal = RowStore(folder.storage, "Journal");
        uint32_t slot = Insert(Pattern(1000, 'a'));  // blocks 1, 2, 3
        // Damages one header field of the fresh three-block chain, and the read that follows must
        // raise the case's code.
        PokeBlock(c.block, c.offset, c.value);
        try {
            Memo(slot);
            ADD_FAILURE() << c.what;
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.what;
        }
    }
}

TEST_F(BlobFileTest, ReadingFindsALongChainThatComesBack) {
    // A value of 41 blocks: past the first 32 the walk keeps the blocks it met in a set.
    uint32_t slot = Insert(Pattern(20000, 'a'));
    EXPECT_EQ(Memo(slot), Value(Pattern(20000, 'a')));
    // Pointing block 38 back at block 3 makes the walk revisit blocks it has already met, and the
    // read must raise an error rather than loop.
    PokeBlock(38, 4, 3);
    try {
        Memo(slot);
        ADD_FAILURE() << "a chain running in a circle was read";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), 8963);
    }
}

TEST_F(BlobFileTest, OpeningRefusesADamagedHeader) {
    Insert(Pattern(1000, 'a'));
    struct Case {
        size_t offset;
        int32_t value;
        int code;
    } cases[] = {{4, 4, 12035}, {9, 5, 8961}, {9, 0, 8961}, {5, 4, 8961}, {5, -1, 8961}};
    for (const auto& c : cases) {
        uint8_t saved[4], b[4];
        blb.Read(c.offset, saved, 4);
        PutI32(b, c.value);
        // The mark is a single byte, so only one byte is written there.
        blb.Write(c.offset, b, c.offset == 4 ? 1 : 4);
        try {
            // Opening a RowStore reads the BLOB file header, so the damage is reported by this
            // constructor.
            RowStore reopened(folder.storage, "Journal");
            ADD_FAILURE() << c.offset;
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.offset;
        }
        // Puts the saved bytes back, so each case damages an otherwise sound header.
        blb.Write(c.offset, saved, 4);
    }
}

}  // namespace
}  // namespace engine
