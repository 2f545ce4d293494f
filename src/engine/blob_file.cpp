/*
 * Stores byte-string values as linked chains of fixed-size blocks after a 512-byte header, and
 * reuses freed blocks through a free chain. A BlobFile keeps the header's change counter,
 * free-chain head and block count in memory: Reload loads and checks them, and each of Write, Free
 * and RelinkFreeBlocks ends with WriteHeader, which raises the counter and stores them. Walk
 * follows one value's chain, checks bounds, cycles and blob ids, and serves Read, ChainBlocks,
 * Write and Free. Write reuses the old chain's blocks in order, takes further ones through
 * TakeBlock, and puts leftover old blocks on the free chain.
 */
#include "engine/blob_file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_set>

#include "engine/bytes.h"
#include "engine/engine_error.h"
#include "engine/storage.h"

namespace engine {
namespace {

constexpr uint64_t kHeaderSize = kBlobHeaderSize;
// Header offsets.
constexpr size_t kChangeCounter = 0;
// The header fields are: a 4-byte counter at 0, a 1-byte format mark at 4, the 4-byte free head at
// 5, the 4-byte block count plus one at 9, and a 1-byte flag at 13. Together they make up 14
// bytes.
constexpr size_t kFormatMark = 4;
constexpr size_t kFreeBlock = 5;
constexpr size_t kBlocksPlusOne = 9;
constexpr size_t kHeaderChanged = 13;
constexpr size_t kHeaderFieldsSize = 14;
constexpr uint8_t kFormat = 5;
// Block header offsets.
constexpr size_t kPrev = 0;
// The block header holds prev (4 bytes) at 0, next (4) at 4, used (2) at 8, blob id (4) at 10 and
// length (4) at 14. These end at byte 18, which is kBlockHeaderSize.
constexpr size_t kNext = 4;
constexpr size_t kUsed = 8;
constexpr size_t kBlobId = 10;
constexpr size_t kLength = 14;

// The addition goes through uint32_t, so INT32_MAX wraps to INT32_MIN instead of overflowing a
// signed value.
int32_t Raised(int32_t change_counter) {
    return static_cast<int32_t>(static_cast<uint32_t>(change_counter) + 1);
}

// Writes the header's fields as given.
void WriteHeaderFields(StoredFile& file, const BlobFile::Header& header) {
    // Only the first 14 bytes are rewritten, and the flag at 13 is always written as 0. The rest
    // of the 512-byte header stays as it was.
    uint8_t h[kHeaderFieldsSize] = {};
    PutI32(h + kChangeCounter, header.change_counter);
    h[kFormatMark] = kFormat;
    PutI32(h + kFreeBlock, header.free_block);
    PutI32(h + kBlocksPlusOne, header.blocks_plus_one);
    h[kHeaderChanged] = 0;
    file.Write(0, h, sizeof h);
}

}  // namespace

BlobFile BlobFile::Create(StoredFile& file, uint32_t block_size) {
    // Create leaves the file as exactly one zeroed 512-byte header with counter 1, free head 0 and
    // blocks_plus_one 1, which means no blocks.
    file.Truncate(0);
    std::vector<uint8_t> header(kHeaderSize, 0);
    PutI32(&header[kChangeCounter], 1);
    header[kFormatMark] = kFormat;
    PutI32(&header[kBlocksPlusOne], 1);
    file.Write(0, header.data(), header.size());
    return BlobFile(file, block_size);
}

BlobFile::BlobFile(StoredFile& file, uint32_t block_size) : file_(&file), block_size_(block_size) {
    Reload();
}

void BlobFile::Reload() {
    const std::string& table = file_->TableName();
    if (file_->Size() < kHeaderSize) throw EEngineError(kHeaderCorrupt, {table});
    uint8_t h[kHeaderFieldsSize];
    file_->Read(0, h, sizeof h);
    if (h[kFormatMark] != kFormat) throw EEngineError(kWrongVersion, {table});
    int32_t free_block = GetI32(h + kFreeBlock);
    int32_t blocks_plus_one = GetI32(h + kBlocksPlusOne);
    // With block size 1024 and blocks_plus_one 3, the file must hold at least 512 + 2*1024 = 2560
    // bytes; a longer file is accepted. The free head must be 0 or an existing block.
    if (blocks_plus_one < 1 || free_block < 0 || free_block >= blocks_plus_one ||
        kHeaderSize + uint64_t(blocks_plus_one - 1) * block_size_ > file_->Size()) {
        throw EEngineError(kHeaderCorrupt, {table});
    }
    // Members change only after every check passes, so a throwing Reload keeps the previous
    // values.
    change_counter_ = GetI32(h + kChangeCounter);
    free_block_ = free_block;
    blocks_plus_one_ = blocks_plus_one;
}

uint64_t BlobFile::BlockOffset(int32_t block) const {
    // Block 1 starts right after the header. With block size 1024, block 3 lies at 512 + 2*1024 =
    // 2560.
    return kHeaderSize + uint64_t(block - 1) * block_size_;
}

BlobFile::Chain BlobFile::Walk(int32_t first_block, int32_t blob_id) const {
    const std::string& table = file_->TableName();
    Chain chain;
    // A block met twice means the chain runs in a circle. Most values take a few blocks, which
    // a look along the chain checks without building a set.
    constexpr size_t kShortChain = 32;
    std::unordered_set<int32_t> seen;
    // For the first 32 blocks a linear scan is used. After that, the set is filled once from the
    // chain so far, and each insert doubles as the check.
    auto met_before = [&](int32_t block) {
        if (chain.blocks.size() < kShortChain)
            return std::find(chain.blocks.begin(), chain.blocks.end(), block) != chain.blocks.end();
        if (seen.empty()) seen.insert(chain.blocks.begin(), chain.blocks.end());
        return !seen.insert(block).second;
    };
    uint64_t length = 0;
    for (int32_t block = first_block;;) {
        if (!InFile(block) || met_before(block)) {
            throw EEngineError(kBlobBlocksCorrupt, {table});
        }
        uint8_t h[kBlockHeaderSize];
        file_->Read(BlockOffset(block), h, sizeof h);
        if (GetI32(h + kBlobId) != blob_id) throw EEngineError(kRecordChanged, {table});
        uint32_t used = GetU16(h + kUsed);
        if (used > DataSize()) throw EEngineError(kBlobBlocksCorrupt, {table});
        if (chain.blocks.empty()) {
            length = GetU32(h + kLength);
            // The length comes from the first block only. The reserve is capped at the file size,
            // so a damaged length cannot force a huge allocation.
            chain.data.reserve(static_cast<size_t>(std::min<uint64_t>(length, file_->Size())));
        }
        // With 494 data bytes per block and length 1000, the blocks take 494, 494 and 12 bytes. A
        // length of 0 takes nothing and returns after the first block.
        size_t take = static_cast<size_t>(std::min<uint64_t>(used, length - chain.data.size()));
        size_t at = chain.data.size();
        chain.data.resize(at + take);
        file_->Read(BlockOffset(block) + kBlockHeaderSize, chain.data.data() + at, take);
        chain.blocks.push_back(block);
        // Once the length is reached the chain ends here, whatever the next field holds.
        if (chain.data.size() == length) return chain;
        block = GetI32(h + kNext);
        if (block == 0) throw EEngineError(kEndOfBlob, {table});
    }
}

std::string BlobFile::Read(int32_t first_block, int32_t blob_id) const {
    return Walk(first_block, blob_id).data;
}

int32_t BlobFile::TakeBlock(const std::vector<int32_t>& chain) {
    if (free_block_ == 0) {
        int32_t block = blocks_plus_one_;
        // A new block gets the number blocks_plus_one_. It is counted only in memory here; the
        // file grows when Write stores its bytes.
        if (block == INT32_MAX || BlockOffset(block) + block_size_ > kMaxBlobFileSize) {
            throw EEngineError(kTableFull, {file_->TableName()});
        }
        ++blocks_plus_one_;
        return block;
    }
    int32_t block = free_block_;
    uint8_t next_bytes[4];
    file_->Read(BlockOffset(block) + kNext, next_bytes, sizeof next_bytes);
    int32_t next = GetI32(next_bytes);
    // A free chain that leads into the chain being built runs in a circle.
    if ((next != 0 && !InFile(next)) || std::find(chain.begin(), chain.end(), block) != chain.end()) {
        throw EEngineError(kBlobBlocksCorrupt, {file_->TableName()});
    }
    free_block_ = next;
    return block;
}

int32_t BlobFile::Write(int32_t old_first, int32_t old_id, std::string_view value, int32_t blob_id) {
    // A value longer than this could not be recorded in the 4-byte length field.
    if (value.size() > UINT32_MAX) throw EEngineError(kTableFull, {file_->TableName()});
    // Walking the old chain checks it, and throws before anything is taken or written.
    std::vector<int32_t> old = old_first == 0 ? std::vector<int32_t>{} : Walk(old_first, old_id).blocks;
    // This is a rounded-up division: 1000 bytes at 494 per block need 3 blocks. An empty value
    // needs 0, which returns 0 and frees every old block.
    size_t needed = (value.size() + DataSize() - 1) / DataSize();
    size_t reused = std::min(needed, old.size());
    std::vector<int32_t> chain(old.begin(), old.begin() + reused);
    // Blocks are taken before anything is written, so a refusal leaves file and header as
    // they were.
    const int32_t free_before = free_block_, blocks_before = blocks_plus_one_;
    try {
        while (chain.size() < needed) chain.push_back(TakeBlock(chain));
    } catch (...) {
        // TakeBlock only reads the file, so restoring these two fields undoes every block it
        // handed out.
        free_block_ = free_before;
        blocks_plus_one_ = blocks_before;
        throw;
    }

    // The blocks are laid out in memory first; blocks whose numbers follow one another (new
    // blocks at the end, mostly) go to the file in one write.
    // Every byte is set below: the 18 header bytes, the data, zeros after the last data.
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(chain.size() * block_size_);
    for (size_t i = 0; i < chain.size(); ++i) {
        uint8_t* block = bytes.get() + i * block_size_;
        std::string_view part = value.substr(i * DataSize(), DataSize());
        PutI32(block + kPrev, i == 0 ? 0 : chain[i - 1]);
        PutI32(block + kNext, i + 1 == chain.size() ? 0 : chain[i + 1]);
        PutU16(block + kUsed, static_cast<uint16_t>(part.size()));
        PutI32(block + kBlobId, blob_id);
        // Only the first block carries the value's length; the others store 0.
        PutU32(block + kLength, i == 0 ? static_cast<uint32_t>(value.size()) : 0);
        std::memcpy(block + kBlockHeaderSize, part.data(), part.size());
        std::memset(block + kBlockHeaderSize + part.size(), 0, DataSize() - part.size());
    }
    // A chain of 7, 8, 9, 3 goes out in two writes: blocks 7 to 9 together, then block 3.
    for (size_t first = 0, end = 0; first < chain.size(); first = end) {
        for (end = first + 1; end < chain.size() && chain[end] == chain[end - 1] + 1;) ++end;
        file_->Write(BlockOffset(chain[first]), bytes.get() + first * block_size_,
                     (end - first) * block_size_);
    }
    // Leftover old blocks go to the free chain only after the new data has been written.
    FreeBlocks({old.begin() + reused, old.end()});
    WriteHeader();
    return chain.empty() ? 0 : chain.front();
}

void BlobFile::Free(int32_t first_block, int32_t blob_id) {
    FreeBlocks(Walk(first_block, blob_id).blocks);
    WriteHeader();
}

void BlobFile::FreeBlocks(const std::vector<int32_t>& blocks) {
    for (int32_t block : blocks) {
        // Each block is pushed on the head. Freeing 4 then 5 with head 9 links 4 to 9 and 5 to 4,
        // leaving 5 as the head.
        WriteFreeBlock(block, free_block_);
        free_block_ = block;
    }
}

void BlobFile::WriteFreeBlock(int32_t block, int32_t next) {
    // Only the header is zeroed, apart from next; the block's data bytes are left as they were.
    uint8_t h[kBlockHeaderSize] = {};
    PutI32(h + kNext, next);
    file_->Write(BlockOffset(block), h, sizeof h);
}

void BlobFile::WriteHeader() {
    change_counter_ = Raised(change_counter_);
    WriteHeaderFields(*file_, {change_counter_, free_block_, blocks_plus_one_});
}

std::vector<int32_t> BlobFile::ChainBlocks(int32_t first_block, int32_t blob_id) const {
    return Walk(first_block, blob_id).blocks;
}

BlobFile::Header BlobFile::ReadHeaderUnchecked(const StoredFile& file) {
    if (file.Size() < kHeaderSize) throw EEngineError(kHeaderCorrupt, {file.TableName()});
    uint8_t h[kHeaderFieldsSize];
    file.Read(0, h, sizeof h);
    // The format mark is returned as stored, without comparing it to 5.
    return {GetI32(h + kChangeCounter), GetI32(h + kFreeBlock), GetI32(h + kBlocksPlusOne), h[kFormatMark]};
}

void BlobFile::WriteHeaderUnchecked(StoredFile& file, Header header) {
    // The header is taken by value, so raising its counter does not change the caller's copy.
    header.change_counter = Raised(header.change_counter);
    WriteHeaderFields(file, header);
}

bool BlobFile::RelinkFreeBlocks(const std::set<int32_t>& used) {
    std::set<int32_t> seen;
    bool sound = true;
    // This loop only judges the old chain. It stops at the first block that lies outside the file,
    // is used, or repeats.
    for (int32_t block = free_block_; block != 0;) {
        sound = InFile(block) && !used.count(block) && seen.insert(block).second;
        if (!sound) break;
        uint8_t next[4];
        file_->Read(BlockOffset(block) + kNext, next, sizeof next);
        block = GetI32(next);
    }
    int32_t next = 0;  // the chain is built from its end, so the lowest block comes first
    // Counting down puts the lowest block at the head. With blocks_plus_one 6 and used {2, 4}, the
    // new chain is 1 to 3 to 5, with head 1.
    for (int32_t block = blocks_plus_one_ - 1; block >= 1; --block) {
        if (used.count(block)) continue;
        WriteFreeBlock(block, next);
        next = block;
    }
    free_block_ = next;
    WriteHeader();
    return sound;
}

}  // namespace engine
