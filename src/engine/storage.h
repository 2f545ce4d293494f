#pragma once
// The files of one database seen through a shared page cache, with atomic, durable commits
// across all of them. Writes stay in memory until Commit; Rollback forgets them; readers see
// uncommitted writes at once. See storage.cpp for the commit protocol.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/file_system.h"

namespace engine {

class Storage;

// One table file (data, index or BLOB file) of a database.
class StoredFile {
public:
    // Reads exactly n bytes; throws EEngineError 9217 (read error) when they lie beyond
    // the end of the file or the disk fails.
    void Read(uint64_t offset, void* out, size_t n) const;
    // Writes n bytes, growing the file as needed (a gap reads as zeros).
    void Write(uint64_t offset, const void* data, size_t n);
    uint64_t Size() const { return size_; }
    void Truncate(uint64_t size);
    // The table the file belongs to, for error messages.
    const std::string& TableName() const { return table_name_; }
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    bool HasPendingWrites() const;

private:
    friend class Storage;
    static constexpr size_t kPageSize = 4096;
    using PageBytes = std::vector<uint8_t>;  // kPageSize bytes
    // A cached page. The bytes changed since the last commit lie in a few ranges, so that a
    // commit journals a changed count at the head of a page and an entry further on without
    // the bytes between them.
    struct Page {
        struct Range {
            size_t begin, end;  // [begin, end)
        };
        static constexpr size_t kMaxRanges = 4;
        PageBytes bytes;
        std::array<Range, kMaxRanges> dirty{};  // disjoint, in order; dirty_count of them
        size_t dirty_count = 0;
        bool Dirty() const { return dirty_count > 0; }
        // Adds [begin, end) to the changed bytes, joining ranges that touch or lie closer
        // than a journal range costs, and the closest ones when there are too many.
        void MarkDirty(size_t begin, size_t end);
    };
    StoredFile(std::string name, std::string path, std::string table_name,
               std::unique_ptr<File> file);
    Page& LoadPage(uint64_t page_no) const;
    // Copies n bytes into a page at `within`, widening its dirty range over the bytes that
    // differ from what it held.
    void Patch(uint64_t page_no, size_t within, const uint8_t* src, size_t n);
    void DropPages(uint64_t first_page_no);
    [[noreturn]] void Fail(int code) const;
    [[noreturn]] void FailWriting(const std::system_error& e) const;
    // Moves the pending pages into the committed set (after the journal holds them); the
    // pages from first_direct_page on are in the file already, which now ends at disk_end.
    void MarkCommitted(uint64_t first_direct_page = UINT64_MAX, uint64_t disk_end = 0);
    // The first page that lies wholly past the committed end of the file, when the pages
    // from it on may go straight into the file; UINT64_MAX when none may. That holds while
    // no cut is pending or committed: the disk then holds nothing past the committed size.
    uint64_t FirstDirectPage() const;
    // Writes the pending pages from first_page on into the file and syncs it; returns where
    // the written bytes end. The file may then hold bytes past its committed size.
    uint64_t WriteDirect(uint64_t first_page);
    // After a failed direct commit: cuts what WriteDirect may have left on the disk; returns
    // false when the disk refuses, keeping it hidden until the next write-back cuts it.
    bool AbandonDirect();
    void Forget();
    // Brings the file on disk up to the committed state and syncs it.
    void WriteBack();

    std::string name_;        // file name within the database folder
    std::string path_;
    std::string table_name_;
    std::unique_ptr<File> file_;
    // Three views of the file: on disk; committed = disk cut at committed_cut_ (stale bytes
    // past a committed truncation read as zeros) overlaid by committed_pages_; current =
    // committed cut at cut_ overlaid by pages_. A cut of kNoCut means none.
    static constexpr uint64_t kNoCut = UINT64_MAX;
    uint64_t size_ = 0;
    uint64_t cut_ = kNoCut;
    uint64_t committed_size_ = 0;
    uint64_t committed_cut_ = kNoCut;
    // The size of the file on disk, as opened or last written back: pages beyond it that are
    // not among the committed pages read as zeros without asking the disk.
    uint64_t disk_size_ = 0;
    std::map<uint64_t, PageBytes> committed_pages_;  // committed, not yet on disk
    // Cache of the current view by page number; null where a page is not cached.
    mutable std::vector<std::unique_ptr<Page>> pages_;
    std::vector<uint64_t> dirty_pages_;  // the cached pages with a dirty range, each once
};

class Storage {
public:
    // `directory` holds the files and the journal; recovery of an interrupted commit runs
    // here, before any file is read. For reading only, the journal's commits are replayed in
    // memory, never written back; commits then stay in memory (an index rebuilt on opening
    // serves the reader) and nothing on the disk is created or changed.
    Storage(FileSystem& fs, std::string directory, Access access = Access::kReadWrite);
    ~Storage();  // writes committed pages back to their files
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    static constexpr const char* kJournalName = "Pennantry.JNL";

    FileSystem& Fs() { return fs_; }
    bool ReadOnly() const { return access_ == Access::kReadOnly; }
    const std::string& Directory() const { return directory_; }
    std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }

    // Opens (or, with `create`, creates) a file of the folder; one object per name. For
    // reading only, a file created is one in memory. EEngineError 11010 for a missing file,
    // 11013 when permission is missing (saying which file), 9217 for other failures.
    StoredFile& OpenFile(const std::string& name, const std::string& table_name, bool create);
    // Forgets the file's pending writes and closes it (committed data stays safe).
    void CloseFile(const std::string& name);

    // Makes all writes since the last Commit durable, atomically across files. Throws
    // EEngineError 9218 naming a table when the journal or a table file cannot be written
    // (saying so when the disk is full); the writes are then still pending, and the caller
    // rolls back. The journal and the table files are left no larger than before (but for a
    // large commit's cut record, when the disk refused to cut its files again; see Commit).
    void Commit();
    void Rollback();
    bool HasPendingWrites() const;
    // Whether commits wait in the journal for a checkpoint.
    bool HasJournaledCommits() const;
    // Writes committed pages to their files, syncs them and empties the journal; afterwards
    // the table files alone hold every commit. Pending writes stay pending. On failure
    // (9218) the journal still holds every commit. Nothing to do for reading only.
    void Checkpoint();
    // Disk syncs done so far (for the benchmarks' flushes per commit).
    uint64_t SyncCount() const { return sync_count_; }
    // A commit whose pages past the committed end of files come to at least this many bytes
    // writes them straight into their files instead of the journal (tests set it low): a
    // few more syncs, but those bytes reach the disk once instead of twice.
    static constexpr uint64_t kDirectWriteBytes = 1u << 20;
    void SetDirectWriteBytes(uint64_t bytes) { direct_write_bytes_ = bytes; }

private:
    // Pages from first_page on of a file that a commit writes straight into it.
    struct DirectRange {
        StoredFile* file;
        uint64_t first_page;
        uint64_t disk_end = 0;  // where the written bytes end, once written
    };
    std::vector<DirectRange> PlanDirectWrites() const;
    // The file's range among those a commit writes straight into files; null when none.
    static const DirectRange* FindDirect(const std::vector<DirectRange>& direct, const StoredFile& file);
    static void EncodeCut(std::string& record, const StoredFile& file);
    void WriteDirect(std::vector<DirectRange>& direct);
    std::string EncodeRecord(const std::vector<DirectRange>& direct) const;
    // After a failed commit: the next record goes where it would have gone, and the space
    // the journal took for this one is given back.
    void GiveBackJournal(uint64_t end, uint64_t size);
    void Recover();
    void ResetJournal();
    size_t EncodedSize() const;
    // A record's header, its payload's length still to be set.
    std::string NewRecord(uint32_t mark) const;
    void EncodeCommit(std::string& record, const std::vector<DirectRange>& direct) const;
    // Writes the record (its header first, its CRC still to come) at the journal's end and
    // syncs it. On failure its mark is wiped and its space given back; throws 9218 naming
    // `table`.
    void AppendRecord(std::string& record, const std::string& table);
    void ApplyRecord(const std::string& payload);
    // A direct record: the ranges its files hold, then an ordinary payload.
    void ApplyDirectRecord(const std::string& payload);

    FileSystem& fs_;
    std::string directory_;
    Access access_;
    std::unique_ptr<File> journal_;  // null when reading a folder that has none
    uint64_t journal_end_ = 0;   // where the next commit record goes
    uint64_t journal_size_ = 0;  // the journal file's size: space records reuse
    uint32_t salt_ = 0;         // marks the records of the journal's current generation
    uint64_t sync_count_ = 0;
    uint64_t direct_write_bytes_ = kDirectWriteBytes;
    std::map<std::string, std::unique_ptr<StoredFile>> files_;
};

}  // namespace engine
