/*
 * Wraps POSIX open, fsync and rename and std::filesystem's copy so that each step is on disk
 * before it returns. A copy is written under a temporary name, synced, and then renamed into
 * place. After a rename the folder holding each name is synced, so the rename itself survives a
 * crash.
 */
#include "data/durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace data {

namespace fs = std::filesystem;

void SyncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
    const int synced = ::fsync(fd);
    // errno is saved before close, which could overwrite it.
    const int error = errno;
    ::close(fd);
    if (synced != 0) throw std::system_error(error, std::generic_category(), path);
}

std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

void DurableRename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), from + " -> " + to);
    SyncPath(FolderOf(to));
    // A rename between two folders changes an entry in each, so both folders are synced; within
    // one folder a single sync suffices.
    if (FolderOf(from) != FolderOf(to)) SyncPath(FolderOf(from));
}

void DurableCopy(const std::string& from, const std::string& to) {
    const std::string temporary = to + ".partial";
    std::error_code error;
    // The copy goes to "<to>.partial" and overwrites any leftover from an earlier attempt that
    // failed.
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (error) throw std::system_error(error, from + " -> " + temporary);
    try {
        SyncPath(temporary);
        DurableRename(temporary, to);
    } catch (...) {
        // On failure the partial copy is removed, ignoring any error from the removal itself, and
        // the original exception is rethrown.
        fs::remove(temporary, error);
        throw;
    }
}

}  // namespace data
