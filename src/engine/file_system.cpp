/*
 * Implements File and FileSystem on POSIX calls and reports every failure as a std::system_error
 * carrying errno and the path. PosixFile owns one descriptor and closes it when destroyed. Both
 * the files Open returns and the locks TryLock takes are PosixFile objects. A rename is made
 * durable by an fsync of the target's directory. DefaultFileSystem hands out a single shared
 * instance.
 */
#include "engine/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// errno must still hold the failing call's value, so callers invoke this straight after the failed
// call.
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

class PosixFile : public File {
public:
    PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixFile() override { ::close(fd_); }

    // pread may return fewer bytes than asked, so the loop resumes at offset + done. EINTR is
    // retried, and 0 means end of file, which is the only case where fewer than n bytes come back.
    size_t ReadAt(uint64_t offset, void* out, size_t n) override {
        size_t done = 0;
        while (done < n) {
            ssize_t got = ::pread(fd_, static_cast<char*>(out) + done, n - done,
                                  static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ThrowErrno(path_);
            if (got == 0) break;
            done += static_cast<size_t>(got);
        }
        return done;
    }

    // A partial pwrite is continued from where it stopped, and EINTR is retried.
    void WriteAt(uint64_t offset, const void* data, size_t n) override {
        size_t done = 0;
        while (done < n) {
            ssize_t put = ::pwrite(fd_, static_cast<const char*>(data) + done, n - done,
                                   static_cast<off_t>(offset + done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) ThrowErrno(path_);
            done += static_cast<size_t>(put);
        }
    }

    uint64_t Size() override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) ThrowErrno(path_);
        return static_cast<uint64_t>(st.st_size);
    }

    void Truncate(uint64_t size) override {
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) ThrowErrno(path_);
    }

    void Sync() override {
        // fdatasync flushes the data and any metadata needed to read it back, such as the file
        // size.
        if (::fdatasync(fd_) != 0) ThrowErrno(path_);
    }

private:
    int fd_;
    std::string path_;
};

// Makes a change of a directory's entries (create, rename, remove) durable.
void SyncDirectory(const std::string& path) {
    // A bare file name has an empty parent, so the current directory "." is synced instead.
    std::string dir = std::filesystem::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowErrno(dir);
    int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) ThrowErrno(dir);
}

class PosixFileSystem : public FileSystem {
public:
    bool Exists(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }

    std::unique_ptr<File> Open(const std::string& path, bool create) override {
        // The mode 0644 applies only when O_CREAT actually creates the file.
        int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
        int fd = ::open(path.c_str(), flags, 0644);
        if (fd < 0) ThrowErrno(path);
        return std::make_unique<PosixFile>(fd, path);
    }

    std::unique_ptr<File> OpenForReading(const std::string& path) override {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) ThrowErrno(path);
        return std::make_unique<PosixFile>(fd, path);
    }

    void Remove(const std::string& path) override {
        // ENOENT is ignored, which makes removing a missing file succeed.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno(path);
    }

    void Rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(from);
        // Without the directory fsync, a crash after rename could leave the old directory entry.
        SyncDirectory(to);
    }

    void CreateDirectories(const std::string& path) override {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) throw std::system_error(ec, path);
    }

    std::unique_ptr<File> TryLock(const std::string& path) override {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a folder opens for reading only
        if (fd < 0) ThrowErrno(path);
        // flock locks belong to the open file: they vanish when the holder exits or crashes.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // errno is saved because close may overwrite it, and it is restored before ThrowErrno
            // reads it. EWOULDBLOCK means another holder has the lock.
            int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return nullptr;
            errno = error;
            ThrowErrno(path);
        }
        // The lock lasts as long as this returned object keeps the descriptor open.
        return std::make_unique<PosixFile>(fd, path);
    }
};

}  // namespace

FileSystem& DefaultFileSystem() {
    // A function-local static is built on first call, and that initialization is thread-safe.
    static PosixFileSystem fs;
    return fs;
}

}  // namespace engine
