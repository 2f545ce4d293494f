// What the main window needs from the data module: the users to list, moving to a user,
// and the repair of the tables. The data module implements it; tests use a stand-in.
#pragma once

#include <QStringList>

class DataLink {
  public:
    virtual ~DataLink() = default;

    // The names of the stored users in the order of the Users table.
    virtual QStringList UserNames() const = 0;
    // Makes the named user the current one; false when no such user is stored.
    virtual bool SelectUser(const QString& name) = 0;
    // True when no table holds an unsaved edit or insert.
    virtual bool TablesIdle() const = 0;
    // Repairs every table; true when the repair succeeded.
    virtual bool RepairTables() = 0;
};
