// What the main window needs from the record book: the users (opening, adding, renaming,
// deleting, their passwords) and the repair of the tables. BookLink implements it over the
// record book; tests may use a stand-in.
#pragma once

#include <QString>
#include <functional>

// The current Users row as the user dialogs see it.
struct UserRecord {
    QString name;
    int user_num = 0;
    // The stored form of the password (see password_hash.h); empty when none is set.
    QString password;
    bool want_password = false;
};

class DataLink {
  public:
    virtual ~DataLink() = default;

    // The number of stored users.
    virtual int UserCount() const = 0;
    // Moves to the named user with the Users notices held back, then asks `mayOpen`. When it
    // agrees the user stays current and the notices are released (the record book then ranges
    // the user's tables); otherwise the user who was current before is current again. False
    // when no such user is stored or `mayOpen` refused.
    virtual bool SelectUser(const QString& name, const std::function<bool()>& mayOpen) = 0;
    virtual UserRecord CurrentUser() const = 0;
    // Whether a stored user has this name, capitals ignored; the current user stays.
    virtual bool NameTaken(const QString& name) const = 0;

    // Each store below leaves the table as it was when it fails (the insert or edit is
    // cancelled) and returns false.
    // Stores a new user, which becomes the current one.
    virtual bool AddUser(const QString& name, bool want_password) = 0;
    virtual bool RenameUser(const QString& name) = 0;
    virtual bool StorePassword(bool want_password, const QString& storedPassword) = 0;
    // Deletes the current user with all the user's data in one transaction; false (and
    // nothing deleted) when it failed.
    virtual bool DeleteUser() = 0;

    // True when no table holds an unsaved edit or insert.
    virtual bool TablesIdle() const = 0;
    // Repairs every table; true when the repair succeeded.
    virtual bool RepairTables() = 0;

    // Writes a backup of the tables as they stand, with the settings file, to `target`;
    // throws std::exception saying why it could not (a change open, the disk).
    virtual void BackUp(const QString& target, const QString& settings_file) = 0;
    // Closes the data, leaving its folder free to be replaced, and opens it again, which
    // lists the users anew; Reopen's failures pass to the caller.
    virtual void Close() = 0;
    virtual void Reopen() = 0;
};
