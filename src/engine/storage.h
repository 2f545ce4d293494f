#pragma once
// The files of one database seen through a shared page cache. Writes stay in memory until
// Commit, which makes every change since the last Commit durable at once, across all files;
// Rollback forgets them. Readers see uncommitted writes immediately.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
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
    const std::string& Path() const { return path_; }
    bool HasPendingWrites() const;

private:
    friend class Storage;
    static constexpr size_t kPageSize = 4096;
    struct Page {
        std::vector<uint8_t> bytes;  // kPageSize bytes
        bool dirty = false;
    };
    StoredFile(Storage& storage, std::string path, std::string table_name,
               std::unique_ptr<File> file);
    Page& LoadPage(uint64_t page_no) const;
    [[noreturn]] void Fail(int code) const;
    void Flush();   // writes the pending pages and syncs the file
    void Forget();  // drops the pending pages

    Storage& storage_;
    std::string path_;
    std::string table_name_;
    std::unique_ptr<File> file_;
    uint64_t size_ = 0;            // logical size, with uncommitted writes
    uint64_t committed_size_ = 0;  // size as of the last commit
    bool truncated_ = false;       // cached pages past the committed size were dropped
    mutable std::map<uint64_t, Page> pages_;
};

class Storage {
public:
    explicit Storage(FileSystem& fs);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    FileSystem& Fs() { return fs_; }
    // Opens (or, with `create`, creates) a file; the same path gives the same object.
    StoredFile& OpenFile(const std::string& path, const std::string& table_name, bool create);
    void CloseFile(const std::string& path);  // drops its uncommitted writes

    // Makes all writes since the last Commit durable. Throws EEngineError 9218 naming the
    // table whose file failed; the writes are then still pending (the caller rolls back).
    void Commit();
    // Forgets all writes since the last Commit.
    void Rollback();
    bool HasPendingWrites() const;

private:
    FileSystem& fs_;
    std::map<std::string, std::unique_ptr<StoredFile>> files_;
};

}  // namespace engine
