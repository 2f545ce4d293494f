#pragma once
// An in-memory file system for crash tests. Every write and sync is a numbered step; the
// test can make step N fail (a disk error the program sees and survives) or crash there
// (the process dies: that step and all later ones fail). PowerLoss then throws away what
// was written but not synced, as a machine losing power does. The disk can be made
// read-only: opening a file for writing and every write step then fail for want of permission.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "engine/file_system.h"

namespace engine::testing {

class FaultFileSystem : public FileSystem {
public:
    struct Node {
        std::string current;  // what reads see
        std::string durable;  // what survives a power loss
    };

    // Step numbers count writes, truncations and syncs from 1.
    // The failing step reports `error` (EIO, or ENOSPC for a full disk).
    void FailStep(long step, int error = EIO) { FailSteps(step, 1, error); }
    // Steps first … first + count - 1 fail: a disk that stays broken for a while.
    void FailSteps(long first, long count, int error = EIO) {
        fail_step_ = first;
        fail_count_ = count;
        fail_error_ = error;
    }
    void SetReadOnly(bool read_only) { read_only_ = read_only; }
    void CrashAtStep(long step) { crash_step_ = step; }
    long Steps() const { return steps_; }
    bool Crashed() const { return crashed_; }
    void ResetFaults() {
        fail_step_ = crash_step_ = -1;
        crashed_ = false;
        steps_ = 0;
    }
    void PowerLoss() {
        for (auto& [path, node] : files_) node->current = node->durable;
    }
    std::string Contents(const std::string& path) const {
        auto it = files_.find(path);
        return it == files_.end() ? std::string() : it->second->current;
    }
    // An independent copy of the files as they stand (what reads see and what is durable)
    // and of the folders, without faults, steps or locks: each run of a crash test can start
    // from the same files.
    FaultFileSystem Copy() const {
        FaultFileSystem copy;
        for (const auto& [path, node] : files_) copy.files_[path] = std::make_shared<Node>(*node);
        copy.dirs_ = dirs_;
        return copy;
    }
    void SetContents(const std::string& path, const std::string& bytes) {
        auto& node = files_[path];
        if (!node) node = std::make_shared<Node>();
        node->current = node->durable = bytes;
    }

    bool Exists(const std::string& path) override { return files_.count(path) || dirs_.count(path); }
    std::unique_ptr<File> Open(const std::string& path, bool create) override;
    std::unique_ptr<File> OpenForReading(const std::string& path) override;
    void Remove(const std::string& path) override {
        Step();
        files_.erase(path);
    }
    void Rename(const std::string& from, const std::string& to) override {
        Step();
        auto it = files_.find(from);
        if (it == files_.end()) throw std::system_error(ENOENT, std::generic_category(), from);
        files_[to] = it->second;
        files_.erase(it);
    }
    // Makes the folder and every folder above it, as the real one does.
    void CreateDirectories(const std::string& path) override {
        std::string folder = path;
        while (!folder.empty() && dirs_.insert(folder).second) {
            const size_t slash = folder.find_last_of('/');
            if (slash == std::string::npos || folder == "/") break;
            folder = slash == 0 ? "/" : folder.substr(0, slash);
        }
    }
    std::unique_ptr<File> TryLock(const std::string& path) override;

    // Counts one step and throws when it is the failing one or the process has crashed.
    void Step() {
        if (crashed_) throw std::system_error(EIO, std::generic_category(), "crashed");
        if (read_only_) throw std::system_error(EACCES, std::generic_category(), "read-only");
        ++steps_;
        if (steps_ == crash_step_) crashed_ = true;
        if (steps_ == crash_step_) throw std::system_error(EIO, std::generic_category(), "injected fault");
        if (fail_step_ > 0 && steps_ >= fail_step_ && steps_ - fail_step_ < fail_count_)
            throw std::system_error(fail_error_, std::generic_category(), "injected fault");
    }

private:
    std::map<std::string, std::shared_ptr<Node>> files_;
    std::set<std::string> dirs_;
    std::set<std::string> locks_;
    long steps_ = 0;
    long fail_step_ = -1;
    long fail_count_ = 1;
    int fail_error_ = EIO;
    long crash_step_ = -1;
    bool crashed_ = false;
    bool read_only_ = false;

    friend class MemoryFile;
    friend class MemoryLock;
};

class MemoryFile : public File {
public:
    MemoryFile(FaultFileSystem& fs, std::shared_ptr<FaultFileSystem::Node> node, bool writable = true)
        : fs_(fs), node_(std::move(node)), writable_(writable) {}
    size_t ReadAt(uint64_t offset, void* out, size_t n) override {
        if (fs_.crashed_) throw std::system_error(EIO, std::generic_category(), "crashed");
        const std::string& bytes = node_->current;
        if (offset >= bytes.size()) return 0;
        size_t take = std::min<size_t>(n, bytes.size() - offset);
        bytes.copy(static_cast<char*>(out), take, offset);
        return take;
    }
    void WriteAt(uint64_t offset, const void* data, size_t n) override {
        Step();
        std::string& bytes = node_->current;
        if (bytes.size() < offset + n) bytes.resize(offset + n, '\0');
        bytes.replace(offset, n, static_cast<const char*>(data), n);
    }
    uint64_t Size() override { return node_->current.size(); }
    void Truncate(uint64_t size) override {
        Step();
        node_->current.resize(size, '\0');
    }
    void Sync() override {
        Step();
        node_->durable = node_->current;
    }

private:
    void Step() {
        if (!writable_) throw std::system_error(EBADF, std::generic_category(), "opened for reading");
        fs_.Step();
    }

    FaultFileSystem& fs_;
    std::shared_ptr<FaultFileSystem::Node> node_;
    bool writable_;
};

class MemoryLock : public File {
public:
    MemoryLock(FaultFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
    ~MemoryLock() override { fs_.locks_.erase(path_); }
    size_t ReadAt(uint64_t, void*, size_t) override { return 0; }
    void WriteAt(uint64_t, const void*, size_t) override {}
    uint64_t Size() override { return 0; }
    void Truncate(uint64_t) override {}
    void Sync() override {}

private:
    FaultFileSystem& fs_;
    std::string path_;
};

inline std::unique_ptr<File> FaultFileSystem::Open(const std::string& path, bool create) {
    if (read_only_) throw std::system_error(EACCES, std::generic_category(), path);
    auto it = files_.find(path);
    if (it == files_.end()) {
        if (!create) throw std::system_error(ENOENT, std::generic_category(), path);
        if (crashed_) throw std::system_error(EIO, std::generic_category(), "crashed");
        // A new file's name is durable at once, like a create followed by a directory sync.
        it = files_.emplace(path, std::make_shared<Node>()).first;
    }
    return std::make_unique<MemoryFile>(*this, it->second);
}

inline std::unique_ptr<File> FaultFileSystem::OpenForReading(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) throw std::system_error(ENOENT, std::generic_category(), path);
    return std::make_unique<MemoryFile>(*this, it->second, false);
}

inline std::unique_ptr<File> FaultFileSystem::TryLock(const std::string& path) {
    if (!locks_.insert(path).second) return nullptr;
    return std::make_unique<MemoryLock>(*this, path);
}

}  // namespace engine::testing
