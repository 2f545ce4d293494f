#pragma once
// The engine's only door to the operating system's files. Everything the engine stores
// goes through a FileSystem, so tests can swap in one that fails or loses writes.

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

// An open file. Errors are reported as std::system_error; the storage layer turns them
// into engine errors naming the table.
class File {
public:
    virtual ~File() = default;
    // Reads up to n bytes at offset; returns how many were read (fewer only at the end).
    virtual size_t ReadAt(uint64_t offset, void* out, size_t n) = 0;
    virtual void WriteAt(uint64_t offset, const void* data, size_t n) = 0;
    virtual uint64_t Size() = 0;
    virtual void Truncate(uint64_t size) = 0;
    // Returns once everything written so far is on the disk.
    virtual void Sync() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const std::string& path) = 0;
    // Opens for reading and writing; creates the file when `create` is set and it is missing.
    // Throws std::system_error (ENOENT when missing and not created).
    virtual std::unique_ptr<File> Open(const std::string& path, bool create) = 0;
    // Opens an existing file for reading only (writing it fails); errors as Open.
    virtual std::unique_ptr<File> OpenForReading(const std::string& path) = 0;
    virtual void Remove(const std::string& path) = 0;  // a missing file is no error
    // Replaces `to` by `from` atomically, and makes the change durable.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    virtual void CreateDirectories(const std::string& path) = 0;
    // Takes an exclusive lock on an existing file or folder that lasts until the returned
    // object is destroyed or the process ends; returns nullptr when another process holds it.
    // The lock is on the thing itself, not on its name: a folder cannot be removed while it
    // holds files, so nothing can side-step a lock taken on it.
    virtual std::unique_ptr<File> TryLock(const std::string& path) = 0;
};

// How a database's files are opened: for reading only, nothing on the disk is created or
// changed, not even a lock file or the journal.
enum class Access { kReadWrite, kReadOnly };

// What a failure of the file system was, for messages that say what the user can do.
inline bool IsDiskFull(const std::system_error& e) {
    return e.code() == std::errc::no_space_on_device || e.code() == std::errc::file_too_large ||
           e.code().value() == EDQUOT;
}
inline bool IsPermissionDenied(const std::system_error& e) {
    return e.code() == std::errc::permission_denied || e.code() == std::errc::operation_not_permitted ||
           e.code() == std::errc::read_only_file_system;
}

// The real files of the machine.
FileSystem& DefaultFileSystem();

}  // namespace engine
