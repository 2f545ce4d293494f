// Layout of the index file. Pages are 4096 bytes; multi-byte numbers are little-endian.
//
// Pages 0 to H - 1 hold the header (H is 1 unless the index definitions need more room):
//   0   8  magic "PNTRYIDX"
//   8   4  format version, 1
//   12  4  H, the number of header pages, 1 to 64
//   16  4  CRC-32 of the H header pages, computed with these four bytes zero
//   20  4  data file stamp: change counter (signed)
//   24  4  data file stamp: slot count (signed)
//   28  4  data file stamp: last auto-increment value (signed)
//   32  8  data file stamp: time of the last header write (IEEE double, compared bit for bit)
//   40  4  first page of the free-page list, 0 when the list is empty
//   44  2  number of indexes N, 0 to 33
//   46     N index descriptors, one after another:
//            4  root page of the index's tree
//            1  options: 1 primary, 2 unique, 4 case-insensitive
//            2  length of the index's name, then its bytes (empty for the primary index)
//            2  number of key fields, then for each: 2 bytes length, the field name's bytes
//   the rest of the header pages is zero.
// Every later page is a page of one index's B+tree or a free page (layout in btree.h). A
// tree's root page stays where Create put it, so only the stamp and the free-list head
// change in the header after creation; header writes touch the bytes before the
// descriptors only.

#include "engine/index_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/bytes.h"
#include "engine/engine_error.h"
#include "engine/key_codec.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'P', 'N', 'T', 'R', 'Y', 'I', 'D', 'X'};
constexpr uint32_t kFormatVersion = 1;
constexpr uint32_t kMaxHeaderPages = 64;
constexpr size_t kPage = PagePool::kPageSize;
constexpr size_t kCrcAt = 16;
constexpr size_t kStampAt = 20;
constexpr size_t kFreeHeadAt = 40;
constexpr size_t kCountAt = 44;
constexpr size_t kDescriptorsAt = 46;
constexpr uint8_t kPrimary = 1;
constexpr uint8_t kUnique = 2;
constexpr uint8_t kCaseInsensitive = 4;

// The CRC of the header's bytes from kDescriptorsAt on, which stay as Create wrote them.
uLong FixedPartCrc(const std::vector<uint8_t>& header) {
    return crc32(0L, header.data() + kDescriptorsAt, static_cast<uInt>(header.size() - kDescriptorsAt));
}

// The operator that appends FixedPartCrc to a CRC of the bytes before them.
uLong FixedPartAppend(const std::vector<uint8_t>& header) {
    return crc32_combine_gen(static_cast<z_off_t>(header.size() - kDescriptorsAt));
}

// The CRC of the header pages with the CRC's own bytes zero.
uint32_t Crc(const std::vector<uint8_t>& header, uLong fixed_crc, uLong fixed_append) {
    uint8_t fields[kDescriptorsAt];
    std::memcpy(fields, header.data(), kDescriptorsAt);
    PutU32(fields + kCrcAt, 0);
    return static_cast<uint32_t>(crc32_combine_op(crc32(0L, fields, kDescriptorsAt), fixed_crc, fixed_append));
}

uint32_t Crc(const std::vector<uint8_t>& header) {
    return Crc(header, FixedPartCrc(header), FixedPartAppend(header));
}

// Reads the descriptors field by field; any read past the header marks it bad.
class DescriptorReader {
  public:
    explicit DescriptorReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Good() const { return good_; }
    uint32_t Number(size_t size) {
        if (!Take(size)) return 0;
        const uint8_t* p = bytes_.data() + pos_ - size;
        return size == 1 ? p[0] : size == 2 ? GetU16(p) : GetU32(p);
    }
    std::string Text() {
        size_t length = Number(2);
        if (!Take(length)) return {};
        return {reinterpret_cast<const char*>(bytes_.data() + pos_ - length), length};
    }

  private:
    bool Take(size_t n) {
        good_ = good_ && bytes_.size() - pos_ >= n;
        if (good_) pos_ += n;
        return good_;
    }
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = kDescriptorsAt;
    bool good_ = true;
};

void PutStamp(uint8_t* p, const DataFileStamp& stamp) {
    PutI32(p, stamp.change_counter);
    PutI32(p + 4, stamp.slot_count);
    PutI32(p + 8, stamp.last_autoinc);
    PutF64(p + 12, stamp.write_time);
}

// The header pages of a new file: definitions, roots, stamp and an empty free list.
std::vector<uint8_t> NewHeader(const std::vector<IndexDef>& indexes,
                               const std::vector<uint32_t>& roots, const DataFileStamp& stamp) {
    std::vector<uint8_t> bytes(kDescriptorsAt);
    auto put = [&bytes](uint32_t value, size_t size) {
        for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto put_text = [&](const std::string& text) {
        put(static_cast<uint32_t>(text.size()), 2);
        bytes.insert(bytes.end(), text.begin(), text.end());
    };
    for (size_t i = 0; i < indexes.size(); ++i) {
        const IndexDef& index = indexes[i];
        put(roots[i], 4);
        put((index.primary ? kPrimary : 0) | (index.unique ? kUnique : 0) |
                (index.case_insensitive ? kCaseInsensitive : 0),
            1);
        put_text(index.name);
        put(static_cast<uint32_t>(index.fields.size()), 2);
        for (const std::string& field : index.fields) put_text(field);
    }
    uint32_t pages = static_cast<uint32_t>((bytes.size() + kPage - 1) / kPage);
    bytes.resize(pages * kPage);
    uint8_t* p = bytes.data();
    std::memcpy(p, kMagic, sizeof kMagic);
    PutU32(p + 8, kFormatVersion);
    PutU32(p + 12, pages);
    PutStamp(p + kStampAt, stamp);
    PutU16(p + kCountAt, static_cast<uint16_t>(indexes.size()));
    PutU32(p + kCrcAt, Crc(bytes));
    return bytes;
}

}  // namespace

bool operator==(const DataFileStamp& a, const DataFileStamp& b) {
    return a.change_counter == b.change_counter && a.slot_count == b.slot_count &&
           a.last_autoinc == b.last_autoinc &&
           std::bit_cast<uint64_t>(a.write_time) == std::bit_cast<uint64_t>(b.write_time);
}

struct IndexFile::Header {
    std::vector<uint8_t> bytes;
    DataFileStamp stamp;
    uint32_t pages = 0;
    uint32_t free_head = 0;
    std::vector<IndexDef> indexes;
    std::vector<uint32_t> roots;
};

// The header of a sound file of ours; nullopt for anything else.
std::optional<IndexFile::Header> IndexFile::ReadHeader(const StoredFile& file) {
    uint64_t file_pages = file.Size() / kPage;
    Header header;
    header.bytes.resize(kPage);
    if (file_pages == 0) return std::nullopt;
    file.Read(0, header.bytes.data(), kPage);
    const uint8_t* p = header.bytes.data();
    header.pages = GetU32(p + 12);
    if (std::memcmp(p, kMagic, sizeof kMagic) != 0 || GetU32(p + 8) != kFormatVersion ||
        header.pages == 0 || header.pages > kMaxHeaderPages || header.pages > file_pages) {
        return std::nullopt;
    }
    header.bytes.resize(header.pages * kPage);
    file.Read(kPage, header.bytes.data() + kPage, header.bytes.size() - kPage);
    p = header.bytes.data();
    if (GetU32(p + kCrcAt) != Crc(header.bytes)) return std::nullopt;
    header.stamp = {GetI32(p + kStampAt), GetI32(p + kStampAt + 4), GetI32(p + kStampAt + 8),
                    GetF64(p + kStampAt + 12)};
    header.free_head = GetU32(p + kFreeHeadAt);
    size_t count = GetU16(p + kCountAt);
    auto is_tree_page = [&](uint32_t page) { return page >= header.pages && page < file_pages; };
    if (count > IndexFile::kMaxIndexes ||
        (header.free_head != 0 && !is_tree_page(header.free_head))) {
        return std::nullopt;
    }
    DescriptorReader reader(header.bytes);
    for (size_t i = 0; i < count && reader.Good(); ++i) {
        uint32_t root = reader.Number(4);
        uint8_t options = static_cast<uint8_t>(reader.Number(1));
        IndexDef index;
        index.name = reader.Text();
        index.fields.resize(reader.Number(2));
        for (std::string& field : index.fields) field = reader.Text();
        index.primary = options & kPrimary;
        index.unique = options & kUnique;
        index.case_insensitive = options & kCaseInsensitive;
        if (!is_tree_page(root)) return std::nullopt;
        header.indexes.push_back(std::move(index));
        header.roots.push_back(root);
    }
    if (!reader.Good()) return std::nullopt;
    return header;
}

void IndexFile::Create(StoredFile& file, const std::vector<IndexDef>& indexes,
                       const DataFileStamp& stamp) {
    std::vector<uint32_t> roots(indexes.size());
    std::vector<uint8_t> header = NewHeader(indexes, roots, stamp);
    uint32_t pages = static_cast<uint32_t>(header.size() / kPage);
    if (indexes.size() > kMaxIndexes || pages > kMaxHeaderPages) {
        throw EEngineError(kIndexLimits, {file.TableName()});
    }
    file.Truncate(0);
    file.Write(0, header.data(), header.size());  // reserves the header pages
    PagePool pool(file, pages, 0);
    for (uint32_t& root : roots) root = Btree::CreateEmpty(pool);
    header = NewHeader(indexes, roots, stamp);
    file.Write(0, header.data(), header.size());
}

void IndexFile::Rebuild(StoredFile& file, const std::vector<FieldDef>& fields,
                        const std::vector<IndexDef>& indexes, const DataFileStamp& stamp,
                        const std::function<void(const RowSink&)>& scan) {
    std::vector<KeyCodec> codecs;
    for (const IndexDef& index : indexes) codecs.emplace_back(fields, index, file.TableName());
    std::vector<std::vector<std::string>> entries(indexes.size());
    scan([&](uint32_t slot, const std::vector<Value>& row) {
        for (size_t i = 0; i < codecs.size(); ++i) {
            entries[i].push_back(MakeEntry(codecs[i].EncodeRow(row), slot));
        }
    });
    Create(file, indexes, stamp);
    IndexFile index_file(file);
    for (size_t i = 0; i < indexes.size(); ++i) {
        std::sort(entries[i].begin(), entries[i].end());
        index_file.trees_[i].BulkLoad(entries[i]);
        entries[i] = {};
    }
}

IndexFileState IndexFile::Inspect(const StoredFile& file, const DataFileStamp& stamp) {
    std::optional<Header> header = ReadHeader(file);
    if (!header) return IndexFileState::kUnusable;
    return header->stamp == stamp ? IndexFileState::kFresh : IndexFileState::kStale;
}

IndexFile::IndexFile(StoredFile& file)
    : IndexFile(file, [&file] {
          std::optional<Header> header = ReadHeader(file);
          if (!header) throw EEngineError(kIndexPagesCorrupt, {file.TableName()});
          return std::move(*header);
      }()) {}

IndexFile::IndexFile(StoredFile& file, Header header)
    : file_(file),
      header_(std::move(header.bytes)),
      fixed_crc_(FixedPartCrc(header_)),
      fixed_append_(FixedPartAppend(header_)),
      indexes_(std::move(header.indexes)),
      stamp_(header.stamp),
      pool_(file, header.pages, header.free_head) {
    for (size_t i = 0; i < indexes_.size(); ++i) {
        trees_.emplace_back(pool_, header.roots[i], IndexDisplayName(indexes_[i]));
    }
}

void IndexFile::WriteHeader() {
    PutStamp(header_.data() + kStampAt, stamp_);
    PutU32(header_.data() + kFreeHeadAt, pool_.FreeHead());
    PutU32(header_.data() + kCrcAt, Crc(header_, fixed_crc_, fixed_append_));
    file_.Write(0, header_.data(), kDescriptorsAt);
}

void IndexFile::SetStamp(const DataFileStamp& stamp) {
    stamp_ = stamp;
    WriteHeader();
}

bool IndexFile::Insert(size_t index, std::string_view entry) {
    uint32_t free_head = pool_.FreeHead();
    bool inserted = trees_.at(index).Insert(entry);
    if (pool_.FreeHead() != free_head) WriteHeader();
    return inserted;
}

bool IndexFile::Erase(size_t index, std::string_view entry) {
    uint32_t free_head = pool_.FreeHead();
    bool erased = trees_.at(index).Erase(entry);
    if (pool_.FreeHead() != free_head) WriteHeader();
    return erased;
}

bool IndexFile::HasOtherEntry(size_t index, std::string_view key, uint32_t slot) const {
    // Entries of one full key are adjacent, ordered by slot; no other full key extends it.
    auto has_key = [key](std::string_view entry) {
        return entry.size() == key.size() + kSlotSize && entry.starts_with(key);
    };
    std::optional<std::string> entry = LowerBound(index, key);
    if (entry && has_key(*entry) && EntrySlot(*entry) == slot) entry = UpperBound(index, *entry);
    return entry && has_key(*entry) && EntrySlot(*entry) != slot;
}

}  // namespace engine
