// The main window's users: their entries in the Users drop-down, and adding, renaming and
// deleting them.
#include <QAction>
#include <QActionGroup>
#include <QApplication>

#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "shell/password_check_dialog.h"
#include "shell/data_link.h"
#include "shell/user_name_dialog.h"
#include "shell/new_password_dialog.h"
#include "shell/main_window.h"
#include "shell/user_background.h"
#include "widgets/drop_down_menu.h"

namespace {

// The window classes whose per-user settings sections go with the user.
constexpr const char* kPerUserWindows[] = {"TJournalForm", "TPhotoAlbumForm", "TGamesResultsForm",
                                           "TStatsForm", "TSprayChartForm"};

void SetEntryName(QAction* entry, const QString& name) {
    // The caption shows the name as it is: an "&" in it is no accelerator.
    QString caption = name;
    entry->setText(caption.replace(u'&', QStringLiteral("&&")));
    // The plain name is kept in the data, where RemoveUserItem, OpenUserClick and the check-mark
    // reset compare it; the caption cannot be used because of the doubled "&".
    entry->setData(name);
}

}  // namespace

// The hooks the data module is given; each add_user_item call overwrites SingleUserItem, so it
// holds the entry made by the last call.
data::ShellHooks MainWindow::DataHooks() {
    data::ShellHooks hooks;
    hooks.add_user_item = [this](data::RecordBook& book) {
        SingleUserItem =
            AddUserItem(QString::fromStdString(book.UserTable().FieldByName("User").AsString()));
    };
    hooks.show_busy = &WaitCursor::Show;
    return hooks;
}

// The entry is appended with an empty caption that SetEntryName fills in; the lambda keeps the
// entry pointer, so choosing it opens exactly that entry's user.
QAction* MainWindow::AddUserItem(const QString& name) {
    QAction* entry = UserDropDown->addItem(QString(), QString(), QIcon());
    SetEntryName(entry, name);
    entry->setCheckable(true);
    user_items_->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, entry] { OpenUserClick(entry); });
    return entry;
}

// Entries are only hidden, never removed, so hidden ones are skipped; every visible entry with
// this name is unchecked and hidden.
void MainWindow::RemoveUserItem(const QString& name) {
    for (QAction* entry : user_items_->actions()) {
        if (entry->data().toString() != name || !entry->isVisible()) continue;
        entry->setChecked(false);
        entry->setVisible(false);
    }
}

// Opens the entry's user, or puts the check marks back when the name is not found or the password
// is refused.
void MainWindow::OpenUserClick(QAction* entry) {
    const QString name = entry->data().toString();
    if (!data_.SelectUser(name, [this] { return CheckUserPassword(data_, this); })) {
        // Choosing the entry marked it; the mark goes back to the user still open.
        for (QAction* item : user_items_->actions()) {
            // With no user open, every entry ends up unchecked.
            item->setChecked(item->isVisible() && user_.IsOpen() &&
                             item->data().toString() == user_.Name());
        }
        return;
    }
    // ShowUserOpen runs before the background loads, because the load reads the name from user_.
    ShowUserOpen(data_.CurrentUser().name);
    for (QAction* item : user_only_items_) item->setEnabled(true);
    background_->Load(user_.Name(), false);
    entry->setChecked(true);
    // Features asked for before a user was open are now started in Opener order.
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        if (pending_opens_[feature]) FeatureBtnClick(static_cast<Opener>(feature));
    }
}

void MainWindow::ShowUserOpen(const QString& name) {
    // The window title becomes the user's possessive followed by the product name.
    setWindowTitle(FmtLoadStr(SUserPossessive, {name}) + LoadStr(SProductName));
    user_.Open(name);
}

void MainWindow::AddUserMenuClick() {
    const QString name = UserNameDialog::Execute(QString(), data_, this);
    // An empty name means the dialog was cancelled; a failed insert adds no entry.
    if (name.isEmpty() || !data_.AddUser(name, env_.options.passwords_allowed)) return;
    // Opening the new user goes through the password check, so a user who wants a password but has
    // none is asked for one at once.
    OpenUserClick(AddUserItem(name));
}

void MainWindow::ChangeUserMenuClick() {
    const QString name = UserNameDialog::Execute(data_.CurrentUser().name, data_, this);
    if (name.isEmpty() || !data_.RenameUser(name)) return;
    ShowUserOpen(name);
    // The checked entry belongs to the current user, so it is the one renamed.
    if (QAction* entry = user_items_->checkedAction()) SetEntryName(entry, name);
}

void MainWindow::DeleteUserMenuClick() {
    if (ShowMsg(FmtLoadStr(SDeleteUserDataQuestion, {user_.Name()}), mbYes | mbNo) != idYes) {
        return;
    }
    // Taken before deleting, because the settings sections and the drop-down entry are found by
    // this name afterwards.
    const QString name = data_.CurrentUser().name;
    bool deleted = false;
    {
        // The hourglass is limited to the deletion, so it is gone before any message is shown.
        WaitCursor hourglass;
        deleted = data_.DeleteUser();
    }
    if (!deleted) {
        ShowMsg(LoadStr(SDeleteFailed), mbOk);
        return;
    }
    SettingsFile& settings = env_.Settings();
    for (const char* window : kPerUserWindows) {
        // One section per window class, named class, hyphen, user, e.g. "TStatsForm-Ann".
        const QString section = QString::fromLatin1(window) + u'-' + name;
        if (settings.SectionExists(section)) settings.EraseSection(section);
    }
    // The main window's section keeps one key per user name.
    if (settings.SectionExists(MainWindowSection())) settings.DeleteKey(MainWindowSection(), name);
    settings.UpdateFile();

    // The user is closed before the entry is hidden.
    ShowNoUser();
    RemoveUserItem(name);
}

void MainWindow::ShowNoUser() {
    background_->Load(QString(), true);
    user_.Close();
    setWindowTitle(LoadStr(SProductName));
    for (QAction* item : user_only_items_) item->setEnabled(false);
}

void MainWindow::PasswordMenuClick() {
    NewPasswordDialog::Execute(data_, this);
}
