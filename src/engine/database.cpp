#include "engine/database.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/bytes.h"
#include "engine/data_file.h"
#include "engine/engine_error.h"
#include "engine/storage.h"
#include "engine/row_store.h"
#include "engine/table.h"
#include "engine/table_alter.h"
#include "engine/table_upgrade.h"

namespace engine {
namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Formatted(const char* pattern, const std::string& name) {
    std::string text = pattern;
    text.replace(text.find("%s"), 2, name);
    return text;
}

}  // namespace

Database::Database(std::string name, std::string directory, FileSystem& fs, Access access)
    : name_(std::move(name)), directory_(std::move(directory)), fs_(fs) {
    // The lock is taken on the folder: a lock file could be deleted under a running writer,
    // letting a second one in.
    try {
        lock_ = fs_.TryLock(directory_);
    } catch (const std::system_error&) {
        throw EEngineError(kGeneralLockFailure, {directory_});
    }
    if (!lock_) throw EEngineError(kTableLocked, {directory_});
    storage_ = std::make_unique<Storage>(fs_, directory_, access);
}

Database::~Database() = default;

bool Database::TableExists(const std::string& table) {
    // A table is a set of files in this folder: a name that could lead elsewhere (a path
    // separator, a parent folder) or that the file system cannot hold names no table.
    bool plain = !table.empty() && table != "." && table != ".." &&
                 table.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (!plain) throw EEngineError(kTableDoesNotExist, {table});
    return fs_.Exists(storage_->PathOf(Table::DataFileName(table))) && !CreationCutShort(table);
}

bool Database::CreationCutShort(const std::string& table) {
    // A creation writes its pages only at its commit, and the journal replays every commit
    // at open: files that are all empty are what a creation cut short left. An empty data
    // file beside a filled index or BLOB file is damage, left for the repair to report.
    for (const auto& file :
         {Table::DataFileName(table), Table::IndexFileName(table), Table::BlobFileName(table)}) {
        if (fs_.Exists(storage_->PathOf(file)) && storage_->OpenFile(file, table, false).Size() > 0)
            return false;
    }
    return true;
}

void Database::CreateTable(const std::string& table, const TableDefinition& definition) {
    if (TableExists(table)) throw EEngineError(kTableExists, {table});
    RefuseIfReadOnly(table);
    RemoveTableFiles(table);  // what a creation cut short left
    try {
        Table::Create(*storage_, table, definition);
        if (!in_transaction_) storage_->Commit();
    } catch (...) {
        if (in_transaction_) AbortTransaction();
        storage_->Rollback();
        RemoveTableFiles(table);
        throw;
    }
    // The new table in its files at once, for any other reader of the folder. The table is
    // committed already: a failure here (a full disk) leaves it in the journal.
    if (!in_transaction_) storage_->Checkpoint();
}

void Database::RemoveTableFiles(const std::string& table) {
    for (const auto& file :
         {Table::DataFileName(table), Table::IndexFileName(table), Table::BlobFileName(table)}) {
        storage_->CloseFile(file);
        fs_.Remove(storage_->PathOf(file));
    }
}

UserVersion Database::ReadUserVersion(const std::string& table) {
    if (!TableExists(table)) throw EEngineError(kTableDoesNotExist, {table});
    StoredFile& file = storage_->OpenFile(Table::DataFileName(table), table, false);
    uint8_t bytes[4];
    if (file.Size() < kDataHeaderSize) throw EEngineError(kHeaderCorrupt, {table});
    file.Read(kDataUserVersionOffset, bytes, sizeof bytes);
    return UserVersion{GetU16(bytes), GetU16(bytes + 2)};
}

std::shared_ptr<Table> Database::SharedTable(const std::string& table,
                                             const std::vector<IndexDef>* held) {
    std::string key = Upper(table);
    if (auto open = tables_[key].lock()) return open;
    if (!TableExists(table)) throw EEngineError(kTableDoesNotExist, {table});
    Table::Host host{*storage_, [this] { return in_transaction_; }, [this] { AbortTransaction(); }};
    auto opened = std::make_shared<Table>(host, table, held);
    tables_[key] = opened;
    return opened;
}

std::unique_ptr<Cursor> Database::OpenCursor(const std::string& table,
                                             const std::vector<IndexDef>* held_indexes) {
    return std::make_unique<Cursor>(SharedTable(table, held_indexes));
}

template <typename Step>
auto Database::Maintain(const std::string& table, Step step) {
    if (in_transaction_)
        throw EDatabaseError(Formatted("Database %s already has an active transaction.", name_));
    if (tables_[Upper(table)].lock()) throw EEngineError(kTableInUse, {table});
    if (!TableExists(table)) throw EEngineError(kTableDoesNotExist, {table});
    try {
        auto result = step();
        storage_->Commit();
        return result;
    } catch (...) {
        storage_->Rollback();
        throw;
    }
}

TableDefinition Database::ReadDefinition(const std::string& table) {
    return Maintain(table, [&] { return engine::ReadDefinition(*storage_, table); });
}

void Database::AlterTable(const std::string& table, const TableDefinition& definition,
                          std::optional<int32_t> autoinc, bool keep_backup, const RowFill& fill) {
    RefuseIfReadOnly(table);
    Maintain(table, [&] {
        int32_t counter = autoinc ? *autoinc : RowStore(*storage_, table).Header().last_counter;
        engine::AlterTable(*storage_, table, definition, AlterOptions{counter, keep_backup}, fill);
        return true;
    });
}

void Database::UpgradeTable(const std::string& table) {
    RefuseIfReadOnly(table);
    Maintain(table, [&] {
        engine::UpgradeTable(*storage_, table);
        return true;
    });
}

RepairResult Database::RepairTable(const std::string& table, const std::vector<IndexDef>& held_indexes,
                                   bool check_only) {
    if (!check_only) RefuseIfReadOnly(table);
    RepairResult result =
        Maintain(table, [&] { return engine::RepairTable(*storage_, table, held_indexes, check_only); });
    if (!check_only) storage_->Checkpoint();  // the repaired table in its files, beside the old ones' copy
    return result;
}

void Database::StartTransaction() {
    RefuseIfReadOnly(name_);
    if (in_transaction_)
        throw EDatabaseError(Formatted("Database %s already has an active transaction.", name_));
    storage_->Commit();  // nothing should be pending; if it is, it belongs before the transaction
    in_transaction_ = true;
}

void Database::Commit() {
    if (!in_transaction_)
        throw EDatabaseError(Formatted("Database %s has no active transaction.", name_));
    try {
        storage_->Commit();
    } catch (const EEngineError&) {
        AbortTransaction();
        throw;
    }
    in_transaction_ = false;
}

void Database::Rollback() {
    if (!in_transaction_)
        throw EDatabaseError(Formatted("Database %s has no active transaction.", name_));
    AbortTransaction();
}

void Database::Checkpoint() { storage_->Checkpoint(); }

void Database::SetDirectWriteBytes(uint64_t bytes) { storage_->SetDirectWriteBytes(bytes); }

bool Database::CheckpointIfIdle() {
    if (in_transaction_ || !storage_->HasJournaledCommits()) return false;
    storage_->Checkpoint();
    return true;
}

void Database::RefuseIfReadOnly(const std::string& table) const {
    if (storage_->ReadOnly()) throw EEngineError(kAccessDenied, {table}, "the folder was opened for reading only");
}

void Database::AbortTransaction() {
    in_transaction_ = false;
    storage_->Rollback();
    for (auto& [key, weak] : tables_)
        if (auto table = weak.lock()) table->Reload();
}

}  // namespace engine
