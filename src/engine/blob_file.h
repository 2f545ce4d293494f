#pragma once
// The BLOB file (".BLB") of a table with memo fields: a 512-byte header, then blocks of B
// bytes numbered from 1 (B is the table's BLOB block size). A block is an 18-byte header
// (previous and next block of the same value, data bytes used, the value's BLOB id, and in
// the first block the whole value's length) followed by B - 18 data bytes. A value fills a
// chain of blocks, all but the last full; blocks no value uses form the free chain, linked
// through their next-block field, the block freed last at its head. Values are byte strings,
// stored as given.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoredFile;

inline constexpr uint64_t kMaxBlobFileSize = 4'000'000'000;
inline constexpr uint64_t kBlobHeaderSize = 512;

class BlobFile {
public:
    // Writes the header of a file holding no blocks, replacing whatever `file` held.
    static BlobFile Create(StoredFile& file, uint32_t block_size);
    // Reads the header: EEngineError 12035 for a format mark other than 5, 8961 for a file
    // too short or a header that contradicts the file's size.
    BlobFile(StoredFile& file, uint32_t block_size);

    void Reload();  // re-reads the header (after the storage rolled back)

    int32_t ChangeCounter() const { return change_counter_; }
    int32_t FreeBlock() const { return free_block_; }
    int32_t BlockCount() const { return blocks_plus_one_ - 1; }

    // The value whose chain starts at `first_block` and carries `blob_id`. EEngineError 8708
    // for a block of another id, 8963 for a block number outside the file, a used count over
    // the block's data size or a chain that comes back to a block, 8711 for a chain that ends
    // before the value's length.
    std::string Read(int32_t first_block, int32_t blob_id) const;

    // Stores `value` under `blob_id` in the blocks of the value at (old_first, old_id) — 0: none
    // — in order, then in blocks from the head of the free chain, then in new blocks at the
    // end; blocks left over go to the free chain. Returns the first block (0 for an empty
    // value). EEngineError 9479 when the file would grow beyond 4,000,000,000 bytes; the
    // errors of Read for a damaged old chain or free chain.
    int32_t Write(int32_t old_first, int32_t old_id, std::string_view value, int32_t blob_id);

    // Puts the blocks of the value at (first_block, blob_id) on the free chain, in order.
    void Free(int32_t first_block, int32_t blob_id);

    // The blocks of the value at (first_block, blob_id), in chain order; Read's errors.
    std::vector<int32_t> ChainBlocks(int32_t first_block, int32_t blob_id) const;

    // The header's fields.
    struct Header {
        int32_t change_counter = 0;
        int32_t free_block = 0;       // head of the free chain, 0 when empty
        int32_t blocks_plus_one = 1;  // blocks in the file plus 1
        uint8_t format_mark = 5;      // the file generation; this engine reads only 5
    };
    // For repair, which must read headers that contradict the file: the fields as stored,
    // unchecked. 8961 for a file shorter than the header.
    static Header ReadHeaderUnchecked(const StoredFile& file);
    // For repair: writes `header` with the format mark 5, its change counter raised.
    static void WriteHeaderUnchecked(StoredFile& file, Header header);
    // For repair: puts every block not in `used` on a new free chain, lowest block first,
    // and writes the header. Returns whether the old chain was sound: it stayed inside the
    // file, ran through unused blocks only, each once, and ended.
    bool RelinkFreeBlocks(const std::set<int32_t>& used);

private:
    struct Chain {
        std::vector<int32_t> blocks;
        std::string data;
    };
    Chain Walk(int32_t first_block, int32_t blob_id) const;
    uint64_t BlockOffset(int32_t block) const;
    bool InFile(int32_t block) const { return block >= 1 && block < blocks_plus_one_; }
    int32_t TakeBlock(const std::vector<int32_t>& chain);
    void FreeBlocks(const std::vector<int32_t>& blocks);
    void WriteFreeBlock(int32_t block, int32_t next);
    void WriteHeader();
    uint32_t DataSize() const { return block_size_ - kBlockHeaderSize; }

    static constexpr uint32_t kBlockHeaderSize = 18;

    StoredFile* file_;
    uint32_t block_size_;
    int32_t change_counter_ = 0;
    int32_t free_block_ = 0;
    int32_t blocks_plus_one_ = 1;
};

}  // namespace engine
