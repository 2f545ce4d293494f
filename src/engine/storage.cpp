// Commit protocol (one disk sync per commit of ordinary size):
// 1. The changed bytes of every page changed since the last commit, with each touched
//    file's new size, go to the journal as one record: header, payload, CRC-32 of both.
// 2. The journal is synced; the commit is durable from here on.
// 3. The pages stay in memory as committed pages; the table files are not touched.
// 4. A checkpoint (journal grown past a limit, or the database closing) writes committed
//    pages into their files, syncs them, then restarts the journal under a new salt.
// Recovery replays every whole record of the current salt, in order, then checkpoints.
// Replaying is idempotent, so a crash during recovery or a checkpoint only repeats it.
// Besides the size limit, the database's owner asks for a checkpoint when the program is idle,
// so the table files alone are a whole table soon after each commit.
//
// A large commit (a bulk load, a rebuilt table) writes the pages that lie wholly past the
// committed end of their files only once, straight into the files:
// a. An ordinary record cutting each such file at its committed size goes to the journal,
//    synced. Replayed, it throws away whatever a crash left past that size.
// b. Those pages go into their files, which are synced.
// c. The commit's record, marked as direct, names for each such file the range its file now
//    holds, followed by the rest of the commit as in step 1; the journal is synced.
// Replaying a direct record reads those ranges back from the files. Until the next checkpoint
// the files change nowhere else (only a checkpoint writes to them, and it writes what the
// later records make of the range), so this too is idempotent.

#include "engine/storage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/bytes.h"
#include "engine/engine_error.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'P', 'N', 'T', 'R', 'Y', 'J', 'N', 'L'};
constexpr uint32_t kFormatVersion = 2;
constexpr size_t kJournalHeaderSize = 16;  // magic, version, salt
constexpr size_t kRecordHeaderSize = 16;   // record mark, salt, payload length, CRC
constexpr uint32_t kRecordMark = 0x43524543;  // "CERC"
constexpr uint32_t kDirectMark = 0x43524944;  // "DIRC": a record of a direct commit
constexpr uint64_t kCheckpointBytes = 16u << 20;
constexpr uint64_t kJournalChunk = 256u << 10;          // the journal grows by this much
constexpr uint64_t kKeptJournalBytes = 2 * kCheckpointBytes;  // a larger one shrinks when reset
constexpr size_t kWriteBackRun = 1u << 20;  // the most one write of a checkpoint carries

void AppendU32(std::string& out, uint32_t v) {
    uint8_t bytes[4];
    PutU32(bytes, v);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}
void AppendU64(std::string& out, uint64_t v) {
    uint8_t bytes[8];
    PutU64(bytes, v);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}
void AppendName(std::string& out, const std::string& name) {
    AppendU32(out, static_cast<uint32_t>(name.size()));
    out += name;
}

// Reads little-endian numbers and strings from a record, refusing to run past its end.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    // A number of 4 or 8 bytes.
    uint64_t Number(int width) {
        if (!Has(static_cast<size_t>(width))) return 0;
        const auto* at = reinterpret_cast<const uint8_t*>(bytes_.data() + pos_);
        pos_ += static_cast<size_t>(width);
        return width == 8 ? GetU64(at) : GetU32(at);
    }
    std::string Bytes(size_t n) {
        if (!Has(n)) return {};
        std::string out = bytes_.substr(pos_, n);
        pos_ += n;
        return out;
    }
    std::string Rest() const { return bytes_.substr(pos_); }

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

// A file that does not exist, standing in for one a reader would create: empty, and never
// written (a reader's storage writes nothing back).
class AbsentFile : public File {
public:
    size_t ReadAt(uint64_t, void*, size_t) override { return 0; }
    void WriteAt(uint64_t, const void*, size_t) override { Refuse(); }
    uint64_t Size() override { return 0; }
    void Truncate(uint64_t) override { Refuse(); }
    void Sync() override { Refuse(); }

private:
    [[noreturn]] static void Refuse() {
        throw std::system_error(std::make_error_code(std::errc::read_only_file_system));
    }
};

std::string DiskFullDetail(const std::string& path) {
    return "the disk is full; '" + path + "' could not be written";
}

uint32_t NewSalt(uint32_t old) {
    std::random_device random;
    uint32_t salt;
    do salt = random(); while (salt == old || salt == 0);
    return salt;
}

// Gathers pages bound for one file and writes those that follow one another in one call,
// up to kWriteBackRun bytes.
class RunWriter {
public:
    explicit RunWriter(File& file) : file_(file) {}
    void Add(uint64_t offset, const uint8_t* bytes, size_t n) {
        if (run_offset_ + run_.size() != offset || run_.size() >= kWriteBackRun) {
            Flush();
            run_offset_ = offset;
        }
        run_.insert(run_.end(), bytes, bytes + n);
    }
    // Writes what is gathered; call it before the writer goes.
    void Flush() {
        if (!run_.empty()) file_.WriteAt(run_offset_, run_.data(), run_.size());
        run_.clear();
    }

private:
    File& file_;
    std::vector<uint8_t> run_;
    uint64_t run_offset_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// StoredFile

StoredFile::StoredFile(std::string name, std::string path, std::string table_name,
                       std::unique_ptr<File> file)
    : name_(std::move(name)), path_(std::move(path)), table_name_(std::move(table_name)),
      file_(std::move(file)) {
    try {
        size_ = committed_size_ = disk_size_ = file_->Size();
    } catch (const std::system_error&) {
        Fail(kReadError);
    }
}

void StoredFile::Fail(int code) const { throw EEngineError(code, {table_name_}); }

void StoredFile::FailWriting(const std::system_error& e) const {
    if (IsDiskFull(e)) throw EEngineError(kWriteError, {table_name_}, DiskFullDetail(path_));
    Fail(kWriteError);
}

StoredFile::Page& StoredFile::LoadPage(uint64_t page_no) const {
    if (page_no < pages_.size() && pages_[page_no]) return *pages_[page_no];
    const uint64_t offset = page_no * kPageSize;
    auto page = std::make_unique<Page>();
    auto committed = committed_pages_.find(page_no);
    if (committed != committed_pages_.end()) {
        page->bytes = committed->second;
    } else {
        page->bytes.assign(kPageSize, 0);
        const uint64_t on_disk = std::min(committed_cut_, disk_size_);
        if (offset < on_disk) {
            size_t want = static_cast<size_t>(std::min<uint64_t>(kPageSize, on_disk - offset));
            try {
                file_->ReadAt(offset, page->bytes.data(), want);  // short only past the disk's end
            } catch (const std::system_error&) {
                Fail(kReadError);
            }
        }
    }
    if (cut_ < offset + kPageSize) {
        size_t keep = cut_ > offset ? static_cast<size_t>(cut_ - offset) : 0;
        std::fill(page->bytes.begin() + static_cast<std::ptrdiff_t>(keep), page->bytes.end(), 0);
    }
    if (page_no >= pages_.size()) pages_.resize(page_no + 1);
    pages_[page_no] = std::move(page);
    return *pages_[page_no];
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

void StoredFile::Patch(uint64_t page_no, size_t within, const uint8_t* src, size_t n) {
    Page& page = LoadPage(page_no);
    uint8_t* dst = page.bytes.data() + within;
    // The differing bytes lie in [first, last); compared eight bytes at a time where possible.
    constexpr size_t kWord = 8;
    size_t first = 0;
    while (first + kWord <= n && std::memcmp(src + first, dst + first, kWord) == 0) first += kWord;
    while (first < n && src[first] == dst[first]) ++first;
    if (first == n) return;
    size_t last = n;
    while (last - first >= kWord && std::memcmp(src + last - kWord, dst + last - kWord, kWord) == 0) last -= kWord;
    while (src[last - 1] == dst[last - 1]) --last;
    std::memcpy(dst + first, src + first, last - first);
    if (!page.Dirty()) dirty_pages_.push_back(page_no);
    page.MarkDirty(within + first, within + last);
}

void StoredFile::Page::MarkDirty(size_t begin, size_t end) {
    constexpr size_t kJoinGap = 16;  // what a range costs in the journal beyond its bytes
    std::array<Range, kMaxRanges + 1> all;
    size_t n = 0;
    bool placed = false;
    for (size_t i = 0; i < dirty_count; ++i) {
        if (!placed && begin < dirty[i].begin) {
            all[n++] = {begin, end};
            placed = true;
        }
        all[n++] = dirty[i];
    }
    if (!placed) all[n++] = {begin, end};
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (kept > 0 && all[i].begin <= all[kept - 1].end + kJoinGap) {
            all[kept - 1].end = std::max(all[kept - 1].end, all[i].end);
        } else {
            all[kept++] = all[i];
        }
    }
    if (kept > kMaxRanges) {  // one too many: join the two with the least between them
        size_t closest = 0;
        for (size_t i = 1; i + 1 < kept; ++i)
            if (all[i + 1].begin - all[i].end < all[closest + 1].begin - all[closest].end) closest = i;
        all[closest].end = all[closest + 1].end;
        std::copy(all.begin() + static_cast<std::ptrdiff_t>(closest) + 2, all.begin() + static_cast<std::ptrdiff_t>(kept),
                  all.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
        --kept;
    }
    std::copy(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), dirty.begin());
    dirty_count = kept;
}

void StoredFile::Write(uint64_t offset, const void* data, size_t n) {
    const auto* src = static_cast<const uint8_t*>(data);
    uint64_t end = offset + n;
    while (n > 0) {
        size_t within = static_cast<size_t>(offset % kPageSize);
        size_t take = std::min(n, kPageSize - within);
        Patch(offset / kPageSize, within, src, take);
        src += take;
        offset += take;
        n -= take;
    }
    size_ = std::max(size_, end);
}

// Forgets the cached pages from first_page_no on.
void StoredFile::DropPages(uint64_t first_page_no) {
    if (first_page_no < pages_.size()) pages_.resize(first_page_no);
    std::erase_if(dirty_pages_, [first_page_no](uint64_t page_no) { return page_no >= first_page_no; });
}

void StoredFile::Truncate(uint64_t size) {
    if (size >= size_) {
        size_ = size;
        return;
    }
    DropPages((size + kPageSize - 1) / kPageSize);
    if (size_t within = static_cast<size_t>(size % kPageSize); within != 0) {
        static const PageBytes kZeros(kPageSize, 0);
        Patch(size / kPageSize, within, kZeros.data(), kPageSize - within);
    }
    size_ = size;
    cut_ = std::min(cut_, size);
}

bool StoredFile::HasPendingWrites() const {
    return size_ != committed_size_ || cut_ != kNoCut || !dirty_pages_.empty();
}

void StoredFile::MarkCommitted(uint64_t first_direct_page, uint64_t disk_end) {
    if (cut_ != kNoCut) {
        // The page the cut lies in keeps its bytes before the cut (Truncate zeroed the rest).
        const uint64_t first_page_past = (cut_ + kPageSize - 1) / kPageSize;
        committed_pages_.erase(committed_pages_.lower_bound(first_page_past), committed_pages_.end());
        committed_cut_ = std::min(committed_cut_, cut_);
    }
    for (uint64_t page_no : dirty_pages_) {
        Page& page = *pages_[page_no];
        page.dirty_count = 0;
        if (page_no < first_direct_page) committed_pages_[page_no] = page.bytes;
    }
    dirty_pages_.clear();
    committed_size_ = size_;
    disk_size_ = std::max(disk_size_, disk_end);
    cut_ = kNoCut;
}

uint64_t StoredFile::FirstDirectPage() const {
    if (cut_ != kNoCut || committed_cut_ != kNoCut) return UINT64_MAX;
    return (committed_size_ + kPageSize - 1) / kPageSize;
}

uint64_t StoredFile::WriteDirect(uint64_t first_page) {
    std::vector<uint64_t> direct;
    for (uint64_t page_no : dirty_pages_)
        if (page_no >= first_page && page_no * kPageSize < size_) direct.push_back(page_no);
    std::sort(direct.begin(), direct.end());
    uint64_t end = 0;
    try {
        RunWriter writer(*file_);
        for (uint64_t page_no : direct) {
            uint64_t offset = page_no * kPageSize;
            size_t length = static_cast<size_t>(std::min<uint64_t>(kPageSize, size_ - offset));
            writer.Add(offset, pages_[page_no]->bytes.data(), length);
            end = offset + length;
        }
        writer.Flush();
        file_->Sync();
    } catch (const std::system_error& e) {
        FailWriting(e);
    }
    return end;
}

bool StoredFile::AbandonDirect() {
    try {
        if (file_->Size() > disk_size_) file_->Truncate(disk_size_);
        return true;
    } catch (const std::system_error&) {
        committed_cut_ = std::min(committed_cut_, disk_size_);  // the next write-back cuts there
        return false;
    }
}

void StoredFile::Forget() {
    if (cut_ != kNoCut) {
        pages_.clear();  // clean pages past the cut were dropped or zeroed
    } else {
        for (uint64_t page_no : dirty_pages_) pages_[page_no].reset();
    }
    dirty_pages_.clear();
    size_ = committed_size_;
    cut_ = kNoCut;
}

void StoredFile::WriteBack() {
    try {
        if (committed_pages_.empty() && committed_cut_ == kNoCut && file_->Size() == committed_size_)
            return;
        if (committed_cut_ != kNoCut && file_->Size() > committed_cut_) file_->Truncate(committed_cut_);
        RunWriter writer(*file_);
        for (const auto& [page_no, bytes] : committed_pages_) {
            uint64_t offset = page_no * kPageSize;
            if (offset >= committed_size_) continue;
            writer.Add(offset, bytes.data(), static_cast<size_t>(std::min<uint64_t>(kPageSize, committed_size_ - offset)));
        }
        writer.Flush();
        if (file_->Size() != committed_size_) file_->Truncate(committed_size_);
        file_->Sync();
    } catch (const std::system_error& e) {
        FailWriting(e);
    }
    committed_pages_.clear();
    committed_cut_ = kNoCut;
    disk_size_ = committed_size_;
}

// ---------------------------------------------------------------------------------------
// Storage

Storage::Storage(FileSystem& fs, std::string directory, Access access)
    : fs_(fs), directory_(std::move(directory)), access_(access) {
    std::string path = PathOf(kJournalName);
    try {
        if (!ReadOnly()) {
            journal_ = fs_.Open(path, true);
        } else if (fs_.Exists(path)) {
            journal_ = fs_.OpenForReading(path);
        }
    } catch (const std::system_error& e) {
        if (IsPermissionDenied(e))
            throw EEngineError(kAccessDenied, {kJournalName},
                               "no permission to create or change files in the folder '" + directory_ + "'");
        throw EEngineError(kAccessDenied, {kJournalName});
    }
    if (journal_) Recover();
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
    if (it != files_.end()) {
        it->second->table_name_ = table_name;  // a file replayed by a reader's recovery
        return *it->second;
    }
    std::string path = PathOf(name);
    std::unique_ptr<File> file;
    try {
        if (!ReadOnly()) {
            file = fs_.Open(path, create);
        } else if (create && !fs_.Exists(path)) {
            file = std::make_unique<AbsentFile>();
        } else {
            file = fs_.OpenForReading(path);
        }
    } catch (const std::system_error& e) {
        if (IsPermissionDenied(e)) {
            throw EEngineError(kAccessDenied, {table_name},
                               std::string("no permission to ") + (ReadOnly() ? "read" : "change") +
                                   " the file '" + path + "'");
        }
        int code = e.code() == std::errc::no_such_file_or_directory ? kTableDoesNotExist : kReadError;
        throw EEngineError(code, {table_name});
    }
    auto stored = std::unique_ptr<StoredFile>(new StoredFile(name, path, table_name, std::move(file)));
    return *files_.emplace(name, std::move(stored)).first->second;
}

void Storage::CloseFile(const std::string& name) {
    auto it = files_.find(name);
    if (it == files_.end()) return;
    it->second->Forget();
    if (ReadOnly()) return;  // its committed pages live only here
    it->second->WriteBack();
    files_.erase(it);
}

bool Storage::HasPendingWrites() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const auto& entry) { return entry.second->HasPendingWrites(); });
}

// The payload's size, at most.
size_t Storage::EncodedSize() const {
    size_t size = 0;
    for (const auto& [name, file] : files_) {
        size += 24 + name.size();
        for (uint64_t page_no : file->dirty_pages_) {
            const StoredFile::Page& page = *file->pages_[page_no];
            for (size_t i = 0; i < page.dirty_count; ++i) size += 16 + page.dirty[i].end - page.dirty[i].begin;
        }
    }
    return size;
}

// Payload: per touched file its name, zero-from mark, size and changed byte ranges, leaving
// out the pages written straight into the file.
void Storage::EncodeCommit(std::string& record, const std::vector<DirectRange>& direct) const {
    for (const auto& [name, file] : files_) {
        if (!file->HasPendingWrites()) continue;
        const DirectRange* written = FindDirect(direct, *file);
        const uint64_t first_direct_page = written ? written->first_page : UINT64_MAX;
        AppendName(record, name);
        AppendU64(record, file->cut_);
        AppendU64(record, file->size_);
        std::vector<uint64_t> dirty;
        for (uint64_t page_no : file->dirty_pages_)
            if (page_no * StoredFile::kPageSize < file->size_ && page_no < first_direct_page) dirty.push_back(page_no);
        std::sort(dirty.begin(), dirty.end());
        size_t ranges = 0;
        for (uint64_t page_no : dirty) ranges += file->pages_[page_no]->dirty_count;
        AppendU32(record, static_cast<uint32_t>(ranges));
        for (uint64_t page_no : dirty) {
            const StoredFile::Page& page = *file->pages_[page_no];
            for (size_t i = 0; i < page.dirty_count; ++i) {
                const StoredFile::Page::Range& range = page.dirty[i];
                AppendU64(record, page_no);
                AppendU32(record, static_cast<uint32_t>(range.begin));
                AppendU32(record, static_cast<uint32_t>(range.end - range.begin));
                record.append(reinterpret_cast<const char*>(page.bytes.data() + range.begin), range.end - range.begin);
            }
        }
    }
}

bool Storage::HasJournaledCommits() const { return journal_end_ > kJournalHeaderSize; }

const Storage::DirectRange* Storage::FindDirect(const std::vector<DirectRange>& direct, const StoredFile& file) {
    for (const DirectRange& range : direct)
        if (range.file == &file) return &range;
    return nullptr;
}

// The files whose pages past the committed end go straight into them, when those pages come
// to at least direct_write_bytes_ in all.
std::vector<Storage::DirectRange> Storage::PlanDirectWrites() const {
    std::vector<DirectRange> direct;
    uint64_t bytes = 0;
    for (const auto& [name, file] : files_) {
        const uint64_t first_page = file->FirstDirectPage();
        uint64_t file_bytes = 0;
        for (uint64_t page_no : file->dirty_pages_)
            if (page_no >= first_page) file_bytes += StoredFile::kPageSize;
        if (file_bytes == 0) continue;
        direct.push_back({file.get(), first_page});
        bytes += file_bytes;
    }
    if (bytes < direct_write_bytes_) direct.clear();
    return direct;
}

// A payload entry that cuts the file at its committed size, changing nothing else.
void Storage::EncodeCut(std::string& record, const StoredFile& file) {
    AppendName(record, file.Name());
    AppendU64(record, file.committed_size_);
    AppendU64(record, file.committed_size_);
    AppendU32(record, 0);
}

// Steps a and b of a direct commit.
void Storage::WriteDirect(std::vector<DirectRange>& direct) {
    std::string cuts = NewRecord(kRecordMark);
    for (const DirectRange& range : direct) EncodeCut(cuts, *range.file);
    AppendRecord(cuts, direct.front().file->TableName());
    for (DirectRange& range : direct) {
        range.disk_end = range.file->WriteDirect(range.first_page);
        ++sync_count_;
    }
}

// The commit's record: for a direct commit the ranges its files hold, then the payload.
std::string Storage::EncodeRecord(const std::vector<DirectRange>& direct) const {
    std::string record = NewRecord(direct.empty() ? kRecordMark : kDirectMark);
    record.reserve(record.size() + 4 + EncodedSize());
    if (!direct.empty()) {
        AppendU32(record, static_cast<uint32_t>(direct.size()));
        for (const DirectRange& range : direct) {
            AppendName(record, range.file->Name());
            AppendU64(record, range.first_page * StoredFile::kPageSize);
            AppendU64(record, range.file->Size());
        }
    }
    EncodeCommit(record, direct);
    return record;
}

void Storage::Commit() {
    if (!HasPendingWrites()) return;
    if (ReadOnly()) {
        for (auto& [name, file] : files_) file->MarkCommitted();
        return;
    }
    const auto& first = *std::find_if(files_.begin(), files_.end(), [](const auto& entry) {
        return entry.second->HasPendingWrites();
    });
    std::vector<DirectRange> direct = PlanDirectWrites();
    const uint64_t journal_end = journal_end_;
    const uint64_t journal_size = journal_size_;
    try {
        if (!direct.empty()) WriteDirect(direct);
        std::string record = EncodeRecord(direct);
        AppendRecord(record, first.second->TableName());
    } catch (const EEngineError&) {
        // A direct commit's file writes are cut off again and its cut record given back, so
        // that the journal and the files end where they did. Should the disk refuse to cut the
        // files, the cut record stays as a commit of its own: the next checkpoint, or the next
        // opening, cuts them.
        bool cut_off = true;
        for (const DirectRange& range : direct) cut_off = range.file->AbandonDirect() && cut_off;
        if (cut_off) GiveBackJournal(journal_end, journal_size);
        throw;
    }
    for (auto& [name, file] : files_) {
        if (const DirectRange* range = FindDirect(direct, *file)) {
            file->MarkCommitted(range->first_page, range->disk_end);
        } else {
            file->MarkCommitted();
        }
    }
    if (journal_end_ > kCheckpointBytes) Checkpoint();
}

void Storage::GiveBackJournal(uint64_t end, uint64_t size) {
    journal_end_ = end;
    if (journal_size_ == size) return;
    try {
        journal_->Truncate(size);
        journal_size_ = size;
    } catch (const std::system_error&) {
        // It stays longer; its size is not part of what it holds.
    }
}

std::string Storage::NewRecord(uint32_t mark) const {
    std::string record;
    AppendU32(record, mark);
    AppendU32(record, salt_);
    AppendU64(record, 0);  // the payload's length, set when the record is appended
    return record;
}

void Storage::AppendRecord(std::string& record, const std::string& table) {
    uint64_t payload_length = record.size() - kRecordHeaderSize;
    PutU64(reinterpret_cast<uint8_t*>(record.data() + 8), payload_length);
    AppendU32(record, Crc(record));
    // A journal that must grow takes a chunk of zeros beyond the record, so that the next
    // commits overwrite space the file has already and their syncs change no metadata.
    uint64_t record_end = journal_end_ + record.size();
    uint64_t new_size = journal_size_;
    if (record_end > journal_size_) {
        new_size = (record_end + kJournalChunk - 1) / kJournalChunk * kJournalChunk;
        record.resize(record.size() + (new_size - record_end), '\0');
    }
    try {
        journal_->WriteAt(journal_end_, record.data(), record.size());
        journal_->Sync();
        ++sync_count_;
    } catch (const std::system_error& e) {
        // The record may be incomplete, or whole on the disk all the same though its sync
        // failed. Its mark is wiped, so that no later opening replays a commit reported as
        // failed; the next commit overwrites it. (A disk that refuses this too is beyond use.)
        // Space the journal took for it is given back.
        try {
            const std::string wiped(kRecordHeaderSize, '\0');
            journal_->WriteAt(journal_end_, wiped.data(), wiped.size());
            journal_->Sync();
        } catch (const std::system_error&) {
        }
        try {
            if (new_size != journal_size_) journal_->Truncate(journal_size_);
        } catch (const std::system_error&) {
            // It stays longer; its size is not part of what it holds.
        }
        if (IsDiskFull(e)) throw EEngineError(kWriteError, {table}, DiskFullDetail(PathOf(kJournalName)));
        throw EEngineError(kWriteError, {table});
    }
    journal_size_ = new_size;
    journal_end_ = record_end;
}

void Storage::Rollback() {
    for (auto& [name, file] : files_) file->Forget();
}

void Storage::Checkpoint() {
    if (ReadOnly() || !HasJournaledCommits()) return;
    for (auto& [name, file] : files_) file->WriteBack();
    ResetJournal();
}

void Storage::ResetJournal() {
    salt_ = NewSalt(salt_);
    std::string header(kMagic, sizeof kMagic);
    AppendU32(header, kFormatVersion);
    AppendU32(header, salt_);
    try {
        journal_->WriteAt(0, header.data(), header.size());
        // Records of older salts stay behind as space to reuse, unless they take too much.
        if (journal_size_ > kKeptJournalBytes) {
            journal_->Truncate(kJournalHeaderSize);
            journal_size_ = kJournalHeaderSize;
        }
        journal_->Sync();
        ++sync_count_;
    } catch (const std::system_error& e) {
        if (IsDiskFull(e)) throw EEngineError(kWriteError, {kJournalName}, DiskFullDetail(PathOf(kJournalName)));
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
        journal_size_ = std::max<uint64_t>(journal_size, kJournalHeaderSize);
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
            const uint64_t mark = r.Number(4);
            if ((mark != kRecordMark && mark != kDirectMark) || r.Number(4) != salt_) break;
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
            if (mark == kDirectMark) {
                ApplyDirectRecord(record.substr(kRecordHeaderSize));
            } else {
                ApplyRecord(record.substr(kRecordHeaderSize));
            }
            journal_end_ += kRecordHeaderSize + length + 4;
        }
    }
    // Everything replayed is now committed in memory; write it back and start afresh. A
    // reader keeps it in memory instead.
    if (ReadOnly()) return;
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
        uint64_t ranges = r.Number(4);
        if (!r.Ok() || name.empty() || name.find('/') != std::string::npos) break;
        StoredFile& file = OpenFile(name, name, true);
        file.Truncate(cut);
        for (uint64_t i = 0; i < ranges && r.Ok(); ++i) {
            uint64_t page_no = r.Number(8);
            uint64_t begin = r.Number(4);
            std::string bytes = r.Bytes(static_cast<size_t>(r.Number(4)));
            uint64_t offset = page_no * StoredFile::kPageSize + begin;
            if (!r.Ok() || begin + bytes.size() > StoredFile::kPageSize || offset >= size) break;
            file.Write(offset, bytes.data(), static_cast<size_t>(std::min<uint64_t>(bytes.size(), size - offset)));
        }
        file.Truncate(size);
        file.MarkCommitted();
    }
}

void Storage::ApplyDirectRecord(const std::string& payload) {
    Reader r(payload);
    const uint64_t count = r.Number(4);
    for (uint64_t i = 0; i < count && r.Ok(); ++i) {
        std::string name = r.Bytes(static_cast<size_t>(r.Number(4)));
        uint64_t from = r.Number(8);
        uint64_t to = r.Number(8);
        if (!r.Ok() || name.empty() || name.find('/') != std::string::npos || from > to) return;
        StoredFile& file = OpenFile(name, name, true);
        // The range as the file holds it; what lies past the file's end reads as zeros, as the
        // record's size makes it.
        std::vector<uint8_t> chunk;
        try {
            to = std::min(to, file.file_->Size());
            for (uint64_t offset = from; offset < to; offset += chunk.size()) {
                chunk.resize(static_cast<size_t>(std::min<uint64_t>(kWriteBackRun, to - offset)));
                if (file.file_->ReadAt(offset, chunk.data(), chunk.size()) != chunk.size()) throw EEngineError(kReadError, {name});
                file.Write(offset, chunk.data(), chunk.size());
            }
        } catch (const std::system_error&) {
            throw EEngineError(kReadError, {name});
        }
    }
    if (r.Ok()) ApplyRecord(r.Rest());
}

}  // namespace engine
