/*
 * Implements the data link over the data module. Open keeps the user folder and hooks, and Reopen
 * closes whatever is open, completes a cut-short replacement of the Data folder, builds the module
 * and starts an idle checkpoint on its database. The user operations all work on the module's one
 * Users cursor, whose current row is the current user: SelectUser moves it, and adding, renaming
 * and storing a password edit that row through StoreRow, which posts it or cancels it. Only Open,
 * Reopen, Close and BackUp can be called while the module is not open; the other methods
 * dereference it unchecked.
 */
#include "shell/module_link.h"

#include <QDir>
#include <stdexcept>

#include "data/data_backup.h"
#include "data/folder_swap.h"
#include "data/user_flows.h"
#include "engine/engine_error.h"
#include "kit/msg_form.h"

namespace {

using data::TEngineTable;

// How long after a commit, at most, the table files hold it too.
constexpr int kCheckpointIntervalMs = 3000;

std::string Std(const QString& text) {
    return text.toStdString();
}

QString TextOf(const TEngineTable& table, const char* field) {
    return QString::fromStdString(table.FieldByName(field).AsString());
}

// Keeps a table's notices back for as long as it lives.
class HeldNotices {
  public:
    // Disables in the constructor and re-enables in the destructor, so every return path out of
    // the caller's scope, an exception included, restores the notices.
    explicit HeldNotices(TEngineTable& table) : table_(table) { table_.DisableControls(); }
    ~HeldNotices() { table_.EnableControls(); }
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;

  private:
    TEngineTable& table_;
};

// Runs `change` on the Users row the caller put into insert or edit and posts it; a database
// error cancels the row instead.
template <typename Change>
bool StoreRow(TEngineTable& users, Change change) {
    // The change runs inside the try, so a failing SetValue cancels the row just as a failing Post
    // does; an exception other than EEngineError passes on with the row still in insert or edit.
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

ModuleLink::ModuleLink() = default;

ModuleLink::~ModuleLink() {
    // Closes before the members are destroyed, so the checkpoint goes before the module whose
    // database it uses.
    Close();
}

void ModuleLink::Open(const QString& userFolder, data::ShellHooks hooks) {
    userFolder_ = userFolder;
    hooks_ = std::move(hooks);
    Reopen();
}

void ModuleLink::Reopen() {
    Close();
    // The interrupted swap is finished first, because the module opens its tables inside this
    // folder.
    data::FinishInterruptedSwap(Std(QDir(userFolder_).filePath(QStringLiteral("Data"))));
    module_ = std::make_unique<data::TDataModule1>(Std(userFolder_), hooks_);
    // Made after the module because it is given the module's database.
    checkpoint_ = std::make_unique<IdleCheckpoint>(module_->Database(), kCheckpointIntervalMs);
}

void ModuleLink::Close() {
    // The checkpoint is dropped before the module, and the module's hooks into the main window are
    // emptied before its tables close.
    checkpoint_.reset();
    if (module_) module_->SetCloseFeatureWindows({});
    module_.reset();
}

void ModuleLink::BackUp(const QString& target, const QString& settingsFile) {
    // The one user-facing operation that checks for an open module, turning its absence into an
    // exception for the caller.
    if (!module_) throw std::runtime_error("the data is not open");
    data::BackUpDatabase(module_->Database(), Std(settingsFile), Std(target));
}

int ModuleLink::UserCount() const {
    return static_cast<int>(module_->UserTable().RecordCount());
}

bool ModuleLink::SelectUser(const QString& name, const std::function<bool()>& mayOpen) {
    TEngineTable& users = module_->UserTable();
    // Remembered so that a name not found or a refused password puts the cursor back on the user
    // who was current; an empty bookmark means there was none, and the cursor stays where FindKey
    // left it.
    const std::string before = users.Bookmark();
    // Held across the search and the password prompt, so moving the cursor does not update
    // controls bound to Users.
    HeldNotices held(users);
    // mayOpen runs only after the key was found, with the found row current, so
    // CheckUserPassword's CurrentUser call reads the user being opened.
    if (users.FindKey({engine::Value(Std(name))}) && mayOpen()) return true;
    if (!before.empty()) users.GotoBookmark(before);
    return false;
}

UserRecord ModuleLink::CurrentUser() const {
    const TEngineTable& users = module_->UserTable();
    return {TextOf(users, "User"), users.FieldByName("UserNum").AsInteger(),
            TextOf(users, "Password"), users.FieldByName("WantPassword").AsBoolean()};
}

bool ModuleLink::NameTaken(const QString& name) const {
    // A cursor of its own, so that the data module's Users cursor stays where it is.
    data::TmeVersionedTable own(module_->Database(), data::UsersSchema());
    own.Open();
    const std::vector<engine::Value> key = {engine::Value(Std(name))};
    // Start and end at the same key limit the range to rows with exactly this name; any row left
    // means the name is taken.
    own.SetRange(key, key);
    return !own.IsEmpty();
}

bool ModuleLink::AddUser(const QString& name, bool wantPassword) {
    TEngineTable& users = module_->UserTable();
    // The new row is started before StoreRow, so a database error there cancels it and no
    // half-filled user is left.
    users.Insert();
    return StoreRow(users, [&] {
        users.FieldByName("WantPassword").SetValue(wantPassword);
        users.FieldByName("User").SetValue(Std(name));
    });
}

bool ModuleLink::RenameUser(const QString& name) {
    TEngineTable& users = module_->UserTable();
    users.Edit();
    return StoreRow(users, [&] { users.FieldByName("User").SetValue(Std(name)); });
}

bool ModuleLink::StorePassword(bool wantPassword, const QString& storedPassword) {
    TEngineTable& users = module_->UserTable();
    users.Edit();
    return StoreRow(users, [&] {
        users.FieldByName("WantPassword").SetValue(wantPassword);
        users.FieldByName("Password").SetValue(Std(storedPassword));
    });
}

bool ModuleLink::DeleteUser() {
    return data::DeleteUserData(*module_);
}

bool ModuleLink::TablesIdle() const {
    return module_->TablesIdle();
}

bool ModuleLink::RepairTables() {
    // Any std::exception ends as a message and false.
    try {
        return module_->RepairTables();
    } catch (const std::exception& failure) {
        // The tables are open again; the reason is the engine's own text.
        ShowMsg(QString::fromStdString(failure.what()), mbOk);
        return false;
    }
}
