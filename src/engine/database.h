#pragma once
// One database: a folder holding each table as a data file, an index file and a BLOB file.
// Only one program at a time uses a folder; interrupted commits are finished or undone
// when it is opened. Transactions span every table of the database.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cursor.h"
#include "engine/file_system.h"
#include "engine/schema.h"

namespace engine {

// A failure of the database rather than of one table (its transaction rules).
class EDatabaseError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Table;
class Storage;

class Database {
public:
    // `name` is the database's alias, used in messages. The directory must exist.
    // Throws EEngineError 10241 when another program has the folder open.
    Database(std::string name, std::string directory, FileSystem& fs = DefaultFileSystem());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Directory() const { return directory_; }

    // Whether the table's data file is present; asked without opening the table.
    bool TableExists(const std::string& table);
    // Creates the table's files (13060 when it exists). The definition is checked against
    // the engine's limits first.
    void CreateTable(const std::string& table, const TableDefinition& definition);
    // The user version stamped in a table's header, read without opening it.
    UserVersion ReadUserVersion(const std::string& table);

    // Opens a cursor on the table's primary index, on its first row. `held_indexes` are
    // the index definitions to rebuild the index file from when it is missing or not ours.
    std::unique_ptr<Cursor> OpenCursor(const std::string& table,
                                       const std::vector<IndexDef>* held_indexes = nullptr);

    void StartTransaction();  // "Database %s already has an active transaction."
    void Commit();            // durable on return; "Database %s has no active transaction."
    void Rollback();
    bool InTransaction() const { return in_transaction_; }

private:
    std::shared_ptr<Table> SharedTable(const std::string& table, const std::vector<IndexDef>* held);
    // Runs a change outside a transaction as its own: committed on success, undone on failure.
    void AbortTransaction();

    std::string name_;
    std::string directory_;
    FileSystem& fs_;
    std::unique_ptr<File> lock_;
    std::unique_ptr<Storage> storage_;
    std::map<std::string, std::weak_ptr<Table>> tables_;  // open tables, by upper-cased name
    bool in_transaction_ = false;
};

}  // namespace engine
