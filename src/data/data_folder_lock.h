#pragma once
// One process at a time changes a data folder as a whole: a restore or an import (its staging,
// the swap marker and the swap), the completion at start-up of a swap a crash cut short, and
// every writing command of the data tool. Each holds this lock from before it touches the
// folder, its staging or its marker until it is done; the program holds it while it opens the
// data, so that it never opens a folder halfway through a swap.
//
// The lock is taken on a file "<Data>.lock" beside the data folder, never removed: the swap
// renames the folder itself away, so a lock on the folder would not outlast the swap. Like the
// engine's lock it belongs to the open file and vanishes when its holder exits or crashes.

#include <chrono>
#include <string>

namespace data {

class DataFolderLock {
  public:
    // How long a change waits for another one on the same folder before it gives up.
    static constexpr std::chrono::milliseconds kPatience{60'000};

    // Waits up to `patience` while another process holds the lock, then throws
    // std::runtime_error saying the folder is being changed by another program. Throws
    // std::system_error when the lock file cannot be made.
    explicit DataFolderLock(std::string folder, std::chrono::milliseconds patience = kPatience);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock& operator=(DataFolderLock&&) = delete;

    // The data folder it guards, as given.
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
    int fd_ = -1;
};

}  // namespace data
