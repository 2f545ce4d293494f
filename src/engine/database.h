#pragma once
// One database: a folder holding each table as a data file, an index file and a BLOB file.
// Only one program at a time uses a folder (it holds a lock on the folder itself); interrupted
// commits are finished or undone when it is opened. Transactions span every table of the
// database. Commits are durable in the journal at once and reach the table files at a
// checkpoint: when a table is created, when the journal grows large, when the owner asks
// (CheckpointIfIdle, a few seconds after the last commit) and at closing. So the table files
// always hold whole tables, as of the last checkpoint.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cursor.h"
#include "engine/file_system.h"
#include "engine/schema.h"
#include "engine/table_alter.h"
#include "engine/table_repair.h"

namespace engine {

// A failure of the database rather than of one table (its transaction rules).
class EDatabaseError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Table;
class Storage;
struct TableInfo;

class Database {
public:
    // `name` is the database's alias, used in messages. The directory must exist.
    // Throws EEngineError 10241 when another program has the folder open, 11013 (naming the
    // folder) when it may not be written. Opened for reading only, nothing on the disk is
    // created or changed (see Storage); every change is refused with 11013.
    Database(std::string name, std::string directory, FileSystem& fs = DefaultFileSystem(),
             Access access = Access::kReadWrite);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Directory() const { return directory_; }

    // Whether the table's data file is present and holds a made table (an empty one is the
    // leftover of a creation cut short); asked without opening the table.
    bool TableExists(const std::string& table);
    // Creates the table's files (13060 when it exists). The definition is checked against
    // the engine's limits first. Outside a transaction the files hold the new table on return.
    void CreateTable(const std::string& table, const TableDefinition& definition);
    // The user version stamped in a table's header, read without opening it.
    UserVersion ReadUserVersion(const std::string& table);
    // The headers of a table's files and its index file's state, read without opening the
    // table (table_info.h); nothing is written. 11010 for a missing table; the open errors
    // of its data and BLOB files.
    TableInfo Describe(const std::string& table);

    // Opens a cursor on the table's primary index, on its first row. `held_indexes` are
    // the index definitions to rebuild the index file from when it is missing or not ours.
    std::unique_ptr<Cursor> OpenCursor(const std::string& table,
                                       const std::vector<IndexDef>* held_indexes = nullptr);

    // Maintenance of a closed table: refused with 10031 while a cursor is open on it, and
    // with EDatabaseError inside a transaction. Each change is committed on return and
    // undone whole when it fails.
    TableDefinition ReadDefinition(const std::string& table);
    // Rewrites the table to `definition` (rows kept, fields matched by name, new fields
    // null, then each row passed through `fill` when one is given); the auto-increment
    // counter is set to `autoinc`, or kept when none is given.
    void AlterTable(const std::string& table, const TableDefinition& definition,
                    std::optional<int32_t> autoinc = std::nullopt, bool keep_backup = false,
                    const RowFill& fill = nullptr);
    // Brings a table written by an older engine to the current file format (12035 for a
    // generation this engine cannot convert; a current table is left as it is).
    void UpgradeTable(const std::string& table);
    // Checks the table's files and, unless `check_only`, repairs them; the index file is
    // rebuilt from `held_indexes` (or the definitions it holds). A repair that changes
    // anything first copies the table's files as they were into a folder of their own (see
    // RepairResult::backup_folder), and leaves the repaired table in its files.
    RepairResult RepairTable(const std::string& table, const std::vector<IndexDef>& held_indexes,
                             bool check_only = false);

    void StartTransaction();  // "Database %s already has an active transaction."
    void Commit();            // durable on return; "Database %s has no active transaction."
    void Rollback();
    bool InTransaction() const { return in_transaction_; }

    // Writes every commit to the table files and empties the journal (EEngineError 9218 when
    // it cannot; the journal still holds every commit then). Changes of an open transaction
    // stay pending.
    void Checkpoint();
    // For the program's idle timer: a checkpoint when commits wait for one and no transaction
    // is open; returns whether it wrote.
    bool CheckpointIfIdle();
    // How large a commit's new end-of-file pages must be to go straight into the table files
    // (see Storage::SetDirectWriteBytes); tests set it low to crash-test that path.
    void SetDirectWriteBytes(uint64_t bytes);

private:
    std::shared_ptr<Table> SharedTable(const std::string& table, const std::vector<IndexDef>* held);
    // Runs a maintenance step on a closed table as a change of its own.
    template <typename Step>
    auto Maintain(const std::string& table, Step step);
    // Ends the open transaction by undoing everything written since it started, and has
    // every open table re-read its files; used by Rollback and after a failed write or commit.
    void AbortTransaction();
    // Whether the table's files are all empty: what a creation cut short leaves.
    bool CreationCutShort(const std::string& table);
    // Closes and removes the table's files, those that exist.
    void RemoveTableFiles(const std::string& table);
    // 11013 naming the table when the database was opened for reading only.
    void RefuseIfReadOnly(const std::string& table) const;

    std::string name_;
    std::string directory_;
    FileSystem& fs_;
    std::unique_ptr<File> lock_;
    std::unique_ptr<Storage> storage_;
    std::map<std::string, std::weak_ptr<Table>> tables_;  // open tables, by upper-cased name
    bool in_transaction_ = false;
};

}  // namespace engine
