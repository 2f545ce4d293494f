// Commit protocol (one disk sync per commit):
// 1. Every page changed since the last commit, with each touched file's new size, is
//    appended to the journal as one record: header, payload, CRC-32 of both.
// 2. The journal is synced; the commit is durable from here on.
// 3. The pages stay in memory as committed pages; the table files are not touched.
// 4. A checkpoint (journal grown past a limit, or the database closing) writes committed
//    pages into their files, syncs them, then empties the journal under a new salt.
// Recovery replays every whole record of the current salt, in order, then checkpoints.
// Replaying is idempotent, so a crash during recovery or a checkpoint only repeats it.

#include "engine/storage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/engine_error.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'P', 'N', 'T', 'R', 'Y', 'J', 'N', 'L'};
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kJournalHeaderSize = 16;  // magic, version, salt
constexpr size_t kRecordHeaderSize = 16;   // record mark, salt, payload length, CRC
constexpr uint32_t kRecordMark = 0x43524543;  // "CERC"
constexpr uint64_t kCheckpointBytes = 16u << 20;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// Reads little-endian numbers and strings from a record, refusing to run past its end.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    uint64_t Number(int width) {
        if (!Has(static_cast<size_t>(width))) return 0;
        uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= uint64_t{static_cast<uint8_t>(bytes_[pos_ + static_cast<size_t>(i)])} << (8 * i);
        pos_ += static_cast<size_t>(width);
        return v;
    }
    std::string Bytes(size_t n) {
        if (!Has(n)) return {};
        std::string out = bytes_.substr(pos_, n);
        pos_ += n;
        return out;
    }

private:
    bool Has(size_t n) {
        if (bytes_.size() - pos_ < n) ok_ = false;
        return ok_;
    }
    const std::string& bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

uint32_t Crc(const std::string& bytes) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

uint32_t NewSalt(uint32_t old) {
    std::random_device random;
    uint32_t salt;
    do salt = random(); while (salt == old || salt == 0);
    return salt;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// StoredFile

StoredFile::StoredFile(std::string name, std::string path, std::string table_name,
                       std::unique_ptr<File> file)
    : name_(std::move(name)), path_(std::move(path)), table_name_(std::move(table_name)),
      file_(std::move(file)) {
    try {
        size_ = committed_size_ = file_->Size();
    } catch (const std::system_error&) {
        Fail(kReadError);
    }
}

void StoredFile::Fail(int code) const { throw EEngineError(code, {table_name_}); }

StoredFile::Page& StoredFile::LoadPage(uint64_t page_no) const {
    auto it = pages_.find(page_no);
    if (it != pages_.end()) return it->second;
    const uint64_t offset = page_no * kPageSize;
    Page page;
    auto committed = committed_pages_.find(page_no);
    if (committed != committed_pages_.end()) {
        page.bytes = committed->second;
    } else {
        page.bytes.assign(kPageSize, 0);
        if (offset < committed_cut_) {
            size_t want = static_cast<size_t>(std::min<uint64_t>(kPageSize, committed_cut_ - offset));
            try {
                file_->ReadAt(offset, page.bytes.data(), want);  // short only past the disk's end
            } catch (const std::system_error&) {
                Fail(kReadError);
            }
        }
    }
    if (cut_ < offset + kPageSize) {
        size_t keep = cut_ > offset ? static_cast<size_t>(cut_ - offset) : 0;
        std::fill(page.bytes.begin() + static_cast<std::ptrdiff_t>(keep), page.bytes.end(), 0);
    }
    return pages_.emplace(page_no, std::move(page)).first->second;
}

void StoredFile::Read(uint64_t offset, void* out, size_t n) const {
    if (offset > size_ || n > size_ - offset) Fail(kReadError);
    auto* dst = static_cast<uint8_t*>(out);
    while (n > 0) {
        uint64_t page_no = offset / kPageSize;
        size_t within = static_cast<size_t>(offset % kPageSize);
        size_t take = std::min(n, kPageSize - within);
        std::memcpy(dst, LoadPage(page_no).bytes.data() + within, take);
        dst += take;
        offset += take;
        n -= take;
    }
}

void StoredFile::Write(uint64_t offset, const void* data, size_t n) {
    const auto* src = static_cast<const uint8_t*>(data);
    uint64_t end = offset + n;
    while (n > 0) {
        uint64_t page_no = offset / kPageSize;
        size_t within = static_cast<size_t>(offset % kPageSize);
        size_t take = std::min(n, kPageSize - within);
        Page& page = LoadPage(page_no);
        std::memcpy(page.bytes.data() + within, src, take);
        page.dirty = true;
        src += take;
        offset += take;
        n -= take;
    }
    size_ = std::max(size_, end);
}

void StoredFile::Truncate(uint64_t size) {
    if (size >= size_) {
        size_ = size;
        return;
    }
    uint64_t first_gone = (size + kPageSize - 1) / kPageSize;
    pages_.erase(pages_.lower_bound(first_gone), pages_.end());
    if (size % kPageSize != 0) {
        Page& page = LoadPage(size / kPageSize);
        std::fill(page.bytes.begin() + static_cast<std::ptrdiff_t>(size % kPageSize),
                  page.bytes.end(), 0);
        page.dirty = true;
    }
    size_ = size;
    cut_ = std::min(cut_, size);
}

bool StoredFile::HasPendingWrites() const {
    return size_ != committed_size_ || cut_ != kNoCut ||
           std::any_of(pages_.begin(), pages_.end(),
                       [](const auto& entry) { return entry.second.dirty; });
}

void StoredFile::MarkCommitted() {
    if (cut_ != kNoCut) {
        committed_pages_.erase(committed_pages_.lower_bound(cut_ / kPageSize), committed_pages_.end());
        committed_cut_ = std::min(committed_cut_, cut_);
    }
    for (auto& [page_no, page] : pages_) {
        if (!page.dirty) continue;
        page.dirty = false;
        committed_pages_[page_no] = page.bytes;
    }
    committed_size_ = size_;
    cut_ = kNoCut;
}

void StoredFile::Forget() {
    std::erase_if(pages_, [](const auto& entry) { return entry.second.dirty; });
    if (cut_ != kNoCut) pages_.clear();  // clean pages past the cut were dropped or zeroed
    size_ = committed_size_;
    cut_ = kNoCut;
}

void StoredFile::WriteBack() {
    try {
        if (committed_pages_.empty() && committed_cut_ == kNoCut && file_->Size() == committed_size_)
            return;
        if (committed_cut_ != kNoCut && file_->Size() > committed_cut_) file_->Truncate(committed_cut_);
        for (const auto& [page_no, bytes] : committed_pages_) {
            uint64_t offset = page_no * kPageSize;
            if (offset >= committed_size_) continue;
            size_t length = static_cast<size_t>(std::min<uint64_t>(kPageSize, committed_size_ - offset));
            file_->WriteAt(offset, bytes.data(), length);
        }
        if (file_->Size() != committed_size_) file_->Truncate(committed_size_);
        file_->Sync();
    } catch (const std::system_error&) {
        Fail(kWriteError);
    }
    committed_pages_.clear();
    committed_cut_ = kNoCut;
}

// ---------------------------------------------------------------------------------------
// Storage

Storage::Storage(FileSystem& fs, std::string directory) : fs_(fs), directory_(std::move(directory)) {
    std::string path = PathOf(kJournalName);
    try {
        journal_ = fs_.Open(path, true);
    } catch (const std::system_error&) {
        throw EEngineError(kAccessDenied, {kJournalName});
    }
    Recover();
}

Storage::~Storage() {
    try {
        Checkpoint();
    } catch (const EEngineError&) {
        // The journal still holds every commit; the next opening replays it.
    }
}

StoredFile& Storage::OpenFile(const std::string& name, const std::string& table_name, bool create) {
    auto it = files_.find(name);
    if (it != files_.end()) return *it->second;
    std::string path = PathOf(name);
    std::unique_ptr<File> file;
    try {
        file = fs_.Open(path, create);
    } catch (const std::system_error& e) {
        int code = e.code() == std::errc::no_such_file_or_directory ? kTableDoesNotExist
                 : e.code() == std::errc::permission_denied     ? kAccessDenied
                                                                : kReadError;
        throw EEngineError(code, {table_name});
    }
    auto stored = std::unique_ptr<StoredFile>(new StoredFile(name, path, table_name, std::move(file)));
    return *files_.emplace(name, std::move(stored)).first->second;
}

void Storage::CloseFile(const std::string& name) {
    auto it = files_.find(name);
    if (it == files_.end()) return;
    it->second->Forget();
    it->second->WriteBack();
    files_.erase(it);
}

bool Storage::HasPendingWrites() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const auto& entry) { return entry.second->HasPendingWrites(); });
}

// Payload: per touched file its name, zero-from mark, size and changed pages.
std::string Storage::EncodeCommit() const {
    std::string payload;
    for (const auto& [name, file] : files_) {
        if (!file->HasPendingWrites()) continue;
        PutU32(payload, static_cast<uint32_t>(name.size()));
        payload += name;
        PutU64(payload, file->cut_);
        PutU64(payload, file->size_);
        std::vector<uint64_t> dirty;
        for (const auto& [page_no, page] : file->pages_)
            if (page.dirty && page_no * StoredFile::kPageSize < file->size_) dirty.push_back(page_no);
        PutU32(payload, static_cast<uint32_t>(dirty.size()));
        for (uint64_t page_no : dirty) {
            PutU64(payload, page_no);
            const auto& bytes = file->pages_.at(page_no).bytes;
            payload.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    return payload;
}

void Storage::Commit() {
    if (!HasPendingWrites()) return;
    std::string payload = EncodeCommit();
    std::string record;
    PutU32(record, kRecordMark);
    PutU32(record, salt_);
    PutU64(record, payload.size());
    record += payload;
    PutU32(record, Crc(record));
    try {
        journal_->WriteAt(journal_end_, record.data(), record.size());
        journal_->Sync();
        ++sync_count_;
    } catch (const std::system_error&) {
        // The record is incomplete or not durable; the next commit overwrites it.
        const auto& first = *std::find_if(files_.begin(), files_.end(), [](const auto& entry) {
            return entry.second->HasPendingWrites();
        });
        throw EEngineError(kWriteError, {first.second->TableName()});
    }
    journal_end_ += record.size();
    for (auto& [name, file] : files_) file->MarkCommitted();
    if (journal_end_ > kCheckpointBytes) Checkpoint();
}

void Storage::Rollback() {
    for (auto& [name, file] : files_) file->Forget();
}

void Storage::Checkpoint() {
    if (journal_end_ <= kJournalHeaderSize) return;
    for (auto& [name, file] : files_) file->WriteBack();
    ResetJournal();
}

void Storage::ResetJournal() {
    salt_ = NewSalt(salt_);
    std::string header(kMagic, sizeof kMagic);
    PutU32(header, kFormatVersion);
    PutU32(header, salt_);
    try {
        journal_->WriteAt(0, header.data(), header.size());
        journal_->Truncate(kJournalHeaderSize);
        journal_->Sync();
        ++sync_count_;
    } catch (const std::system_error&) {
        throw EEngineError(kWriteError, {kJournalName});
    }
    journal_end_ = kJournalHeaderSize;
}

void Storage::Recover() {
    std::string header(kJournalHeaderSize, '\0');
    size_t got = 0;
    uint64_t journal_size = 0;
    try {
        journal_size = journal_->Size();
        got = journal_->ReadAt(0, header.data(), header.size());
    } catch (const std::system_error&) {
        throw EEngineError(kReadError, {kJournalName});
    }
    bool ours = got == kJournalHeaderSize && std::memcmp(header.data(), kMagic, sizeof kMagic) == 0;
    Reader fields(header);
    fields.Bytes(sizeof kMagic);
    ours = ours && fields.Number(4) == kFormatVersion;
    salt_ = static_cast<uint32_t>(fields.Number(4));
    journal_end_ = kJournalHeaderSize;
    if (ours) {
        while (journal_end_ + kRecordHeaderSize + 4 <= journal_size) {
            std::string head(kRecordHeaderSize, '\0');
            try {
                journal_->ReadAt(journal_end_, head.data(), head.size());
            } catch (const std::system_error&) {
                break;
            }
            Reader r(head);
            if (r.Number(4) != kRecordMark || r.Number(4) != salt_) break;
            uint64_t length = r.Number(8);
            if (length > journal_size - journal_end_ - kRecordHeaderSize - 4) break;
            std::string record = head + std::string(length + 4, '\0');
            try {
                if (journal_->ReadAt(journal_end_ + kRecordHeaderSize, record.data() + kRecordHeaderSize,
                                     length + 4) != length + 4)
                    break;
            } catch (const std::system_error&) {
                break;
            }
            std::string crc_bytes = record.substr(record.size() - 4);
            record.resize(record.size() - 4);
            if (Reader(crc_bytes).Number(4) != Crc(record)) break;
            ApplyRecord(record.substr(kRecordHeaderSize));
            journal_end_ += kRecordHeaderSize + length + 4;
        }
    }
    // Everything replayed is now committed in memory; write it back and start afresh.
    for (auto& [name, file] : files_) file->WriteBack();
    files_.clear();
    ResetJournal();
}

void Storage::ApplyRecord(const std::string& payload) {
    Reader r(payload);
    while (r.Ok() && !r.AtEnd()) {
        std::string name = r.Bytes(static_cast<size_t>(r.Number(4)));
        uint64_t cut = r.Number(8);
        uint64_t size = r.Number(8);
        uint64_t pages = r.Number(4);
        if (!r.Ok() || name.empty() || name.find('/') != std::string::npos) break;
        StoredFile& file = OpenFile(name, name, true);
        file.Truncate(cut);
        for (uint64_t i = 0; i < pages && r.Ok(); ++i) {
            uint64_t page_no = r.Number(8);
            std::string bytes = r.Bytes(StoredFile::kPageSize);
            if (!r.Ok() || page_no * StoredFile::kPageSize >= size) break;
            size_t length = static_cast<size_t>(std::min<uint64_t>(StoredFile::kPageSize,
                                                                   size - page_no * StoredFile::kPageSize));
            file.Write(page_no * StoredFile::kPageSize, bytes.data(), length);
        }
        file.Truncate(size);
        file.MarkCommitted();
    }
}

}  // namespace engine
