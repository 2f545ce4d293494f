#pragma once
// The database component: an alias, the folder its tables live in, and the transactions that
// span all of them. The folder is set by a before-connect handler, never stored with it.

#include <functional>
#include <memory>
#include <string>

#include "engine/database.h"

namespace data {

class EngineDatabase {
public:
    // Every file of the database goes through `fs`: the machine's own files unless a test
    // lends one that fails or crashes on purpose (it must outlive the component).
    explicit EngineDatabase(std::string database_name,
                             engine::FileSystem& fs = engine::DefaultFileSystem());
    EngineDatabase(const EngineDatabase&) = delete;
    EngineDatabase& operator=(const EngineDatabase&) = delete;

    const std::string& DatabaseName() const { return database_name_; }
    const std::string& Directory() const { return directory_; }
    engine::FileSystem& FileSystem() const { return fs_; }
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }
    // Runs first in Connect; sets the directory.
    void SetBeforeConnect(std::function<void()> handler) { before_connect_ = std::move(handler); }

    void Connect();  // a connected database stays as it is
    bool Connected() const { return engine_ != nullptr; }
    // The engine's database; throws std::logic_error while not connected.
    engine::Database& Engine();

    void StartTransaction() { Engine().StartTransaction(); }
    void Commit() { Engine().Commit(); }  // durable on return
    void Rollback() { Engine().Rollback(); }
    bool InTransaction() const { return engine_ && engine_->InTransaction(); }
    // For the program's idle timer: writes waiting commits to the table files (none while a
    // transaction is open or while not connected).
    void CheckpointIfIdle() {
        if (engine_) engine_->CheckpointIfIdle();
    }

private:
    std::string database_name_;
    engine::FileSystem& fs_;
    std::string directory_;
    std::function<void()> before_connect_;
    std::unique_ptr<engine::Database> engine_;
};

}  // namespace data
