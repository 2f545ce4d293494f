/*
 * Implements DataLink over a data::RecordBook. Open keeps the folder, the hooks and the
 * user-changed callback so that Reopen can build the book anew. Reopen closes first, opens the
 * book, subscribes the callback and starts an idle checkpoint on the book's database; Close tears
 * these down in the opposite order. Each user store puts the Users row into insert or edit and
 * hands it to StoreRow, which posts it or cancels it. Every method but BackUp dereferences book_
 * without a check, so they need Open to have run.
 */
#include "shell/book_link.h"

#include <stdexcept>

#include "data/notices_held.h"
#include "data/data_backup.h"
#include "data/user_flows.h"
#include "engine/engine_error.h"
#include "kit/message_dialog.h"

namespace {

using data::EngineTable;

// How long after a commit, at most, the table files hold it too.
constexpr int kCheckpointIntervalMs = 3000;

std::string Std(const QString& text) {
    return text.toStdString();
}

QString TextOf(const EngineTable& table, const char* field) {
    return QString::fromStdString(table.FieldByName(field).AsString());
}

// Runs `change` on the Users row the caller put into insert or edit and posts it; a database
// error cancels the row instead.
template <typename Change>
bool StoreRow(EngineTable& users, Change change) {
    try {
        change();
        users.Post();
        return true;
    } catch (const engine::EEngineError&) {
        users.Cancel();
        return false;
    }
}

}  // namespace

BookLink::BookLink() = default;

BookLink::~BookLink() {
    Close();
}

void BookLink::Open(const QString& user_folder, data::ShellHooks hooks,
                    std::function<void()> userChanged) {
    user_folder_ = user_folder;
    hooks_ = std::move(hooks);
    user_changed_ = std::move(userChanged);
    Reopen();
}

void BookLink::Reopen() {
    // Closing first stops the old checkpoint and subscription before the old book goes and a new
    // one opens on the same folder.
    Close();
    book_ = data::OpenRecordBook(Std(user_folder_), hooks_);
    // The callback is subscribed again on every Reopen, so it keeps hearing user changes from the
    // new book.
    if (user_changed_) user_change_ = book_->OnUserChanged(user_changed_);
    checkpoint_ = std::make_unique<IdleCheckpoint>(book_->Database(), kCheckpointIntervalMs);
}

void BookLink::Close() {
    // The checkpoint holds a reference to the book's database, and the subscription belongs to the
    // book, so both go before book_ is reset.
    checkpoint_.reset();
    user_change_.Reset();
    book_.reset();
}

void BookLink::BackUp(const QString& target, const QString& settings_file) {
    // Close leaves book_ null, so a backup between Close and Reopen throws rather than
    // dereferencing it.
    if (!book_) throw std::runtime_error("the data is not open");
    data::BackUpDatabase(book_->Database(), Std(settings_file), Std(target));
}

int BookLink::UserCount() const {
    return static_cast<int>(book_->UserTable().RecordCount());
}

bool BookLink::SelectUser(const QString& name, const std::function<bool()>& mayOpen) {
    EngineTable& users = book_->UserTable();
    // When the bookmark is empty, a failed search or a refusal leaves the cursor wherever FindKey
    // put it.
    const std::string before = users.Bookmark();
    // The notices stay held until the function returns, so the move and any return to the bookmark
    // both happen before they go out.
    const data::NoticesHeld held(users);
    // mayOpen is asked only when FindKey found the name, so a missing user is never put through
    // the password check.
    if (users.FindKey({engine::Value(Std(name))}) && mayOpen()) return true;
    if (!before.empty()) users.GotoBookmark(before);
    return false;
}

UserRecord BookLink::CurrentUser() const {
    const EngineTable& users = book_->UserTable();
    // The braces follow UserRecord's field order: name, number, stored password, want-password
    // flag.
    return {TextOf(users, "User"), users.FieldByName("UserNum").AsInteger(),
            TextOf(users, "Password"), users.FieldByName("WantPassword").AsBoolean()};
}

bool BookLink::NameTaken(const QString& name) const {
    // A cursor of its own, so that the record book's Users cursor stays where it is.
    data::VersionedTable own(book_->Database(), data::UsersSchema());
    own.Open();
    const std::vector<engine::Value> key = {engine::Value(Std(name))};
    // A range from the key to the same key leaves only rows with that name, so a non-empty range
    // means the name is stored.
    own.SetRange(key, key);
    return !own.IsEmpty();
}

bool BookLink::AddUser(const QString& name, bool want_password) {
    EngineTable& users = book_->UserTable();
    users.Insert();
    return StoreRow(users, [&] {
        users.FieldByName("WantPassword").SetValue(want_password);
        users.FieldByName("User").SetValue(Std(name));
    });
}

bool BookLink::RenameUser(const QString& name) {
    EngineTable& users = book_->UserTable();
    users.Edit();
    return StoreRow(users, [&] { users.FieldByName("User").SetValue(Std(name)); });
}

bool BookLink::StorePassword(bool want_password, const QString& storedPassword) {
    EngineTable& users = book_->UserTable();
    users.Edit();
    return StoreRow(users, [&] {
        users.FieldByName("WantPassword").SetValue(want_password);
        users.FieldByName("Password").SetValue(Std(storedPassword));
    });
}

bool BookLink::DeleteUser() {
    // On failure DeleteUserData returns false and leaves the current row as it was.
    return data::DeleteUserData(*book_);
}

bool BookLink::TablesIdle() const {
    return book_->TablesIdle();
}

bool BookLink::RepairTables() {
    // Unlike StoreRow, this catches every std::exception, so a repair failure never leaves the
    // method.
    try {
        return book_->RepairTables();
    } catch (const std::exception& failure) {
        // The tables are open again; the reason is the engine's own text.
        ShowMsg(QString::fromStdString(failure.what()), mbOk);
        return false;
    }
}
