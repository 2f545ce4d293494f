/*
 * Takes an exclusive, non-blocking flock on the file "<folder>.lock" and retries every 10 ms until
 * the patience runs out. The open descriptor is the lock: the destructor closes it, which ends the
 * lock, and a move hands it over so only one object ever closes it. After each successful flock
 * the descriptor is compared with the file the path names, and a file replaced in between is
 * opened and locked again.
 */
#include "data/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "data/durable_files.h"

namespace data {

namespace {

constexpr std::chrono::milliseconds kPoll{10};

// Whether `fd` is still the file the path names: a lock file removed (by hand) and made again
// by another process would otherwise let two holders in.
bool StillNamed(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

DataFolderLock::DataFolderLock(std::string folder, std::chrono::milliseconds patience)
    : folder_(std::move(folder)) {
    const std::string path = folder_ + ".lock";
    std::filesystem::create_directories(FolderOf(path));
    // The deadline uses the steady clock, so a change of the wall clock neither shortens nor
    // stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // O_CREAT makes the lock file on first use and keeps an existing one. O_NOFOLLOW refuses a
        // symbolic link at the lock path.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (StillNamed(fd, path)) {
                fd_ = fd;
                return;
            }
            ::close(fd);
            // The flock landed on a file the path no longer names. Closing it and looping locks
            // the file that is named now.
            continue;
        }
        const int error = errno;
        ::close(fd);
        // Only EWOULDBLOCK means another holder and is waited on; any other flock error is thrown
        // at once.
        if (error != EWOULDBLOCK) throw std::system_error(error, std::generic_category(), path);
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("the data folder " + folder_ +
                                     " is being changed by another program (a restore, an "
                                     "import or the data tool); try again once it is done");
        std::this_thread::sleep_for(kPoll);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file ends the lock
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(other.fd_) {
    // Setting -1 keeps the moved-from object's destructor from closing the descriptor the new
    // owner holds.
    other.fd_ = -1;
}

}  // namespace data
