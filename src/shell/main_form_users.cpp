// The main window's users: their entries in the Users drop-down, and adding, renaming and
// deleting them.
#include <QAction>
#include <QActionGroup>
#include <QApplication>

#include "kit/msg_form.h"
#include "kit/program_env.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "shell/check_password_form.h"
#include "shell/data_link.h"
#include "shell/edit_user_name_form.h"
#include "shell/enter_new_password_form.h"
#include "shell/main_form.h"
#include "shell/user_background.h"
#include "widgets/drop_down_menu.h"

namespace {

// The window classes whose per-user settings sections go with the user.
constexpr const char* kPerUserWindows[] = {"TJournalForm", "TPhotoAlbumForm", "TGamesResultsForm",
                                           "TStatsForm", "TSprayChartForm"};

// The data keeps the raw name for matching in RemoveUserItem and OpenUserClick, while the text is
// escaped for display.
void SetEntryName(QAction* entry, const QString& name) {
    // The caption shows the name as it is: an "&" in it is no accelerator.
    QString caption = name;
    // For example, "R&D" becomes the text "R&&D", which the menu shows as "R&D" with no
    // accelerator.
    entry->setText(caption.replace(u'&', QStringLiteral("&&")));
    entry->setData(name);
}

}  // namespace

data::ShellHooks TMainForm::DataHooks() {
    data::ShellHooks hooks;
    // Reads the User field of the module's current Users row. Each call overwrites SingleUserItem,
    // so it ends on the last entry added.
    hooks.add_user_item = [this](data::TDataModule1& module) {
        SingleUserItem =
            AddUserItem(QString::fromStdString(module.UserTable().FieldByName("User").AsString()));
    };
    hooks.close_feature_windows = [this](bool reopen) { CloseFeatureWindows(reopen); };
    hooks.show_busy = &WaitCursor::Show;
    return hooks;
}

QAction* TMainForm::AddUserItem(const QString& name) {
    QAction* entry = UserDropDown->addItem(QString(), QString(), QIcon());
    SetEntryName(entry, name);
    entry->setCheckable(true);
    userItems_->addAction(entry);
    // The entry is captured by pointer, so clicking it opens the user named in its data at that
    // moment.
    connect(entry, &QAction::triggered, this, [this, entry] { OpenUserClick(entry); });
    return entry;
}

void TMainForm::RemoveUserItem(const QString& name) {
    for (QAction* entry : userItems_->actions()) {
        // Entries are hidden and unmarked rather than removed from the group, so a deleted user's
        // entry stays there, hidden.
        if (entry->data().toString() != name || !entry->isVisible()) continue;
        entry->setChecked(false);
        entry->setVisible(false);
    }
}

void TMainForm::OpenUserClick(QAction* entry) {
    const QString name = entry->data().toString();
    // The password check runs only after SelectUser has found the name. A refusal restores the
    // previous user in the table.
    if (!data_.SelectUser(name, [this] { return CheckUserPassword(data_, this); })) {
        // Choosing the entry marked it; the mark goes back to the user still open.
        for (QAction* item : userItems_->actions()) {
            // With no user open, every entry ends up unmarked.
            item->setChecked(item->isVisible() && user_.IsOpen() &&
                             item->data().toString() == user_.Name());
        }
        return;
    }
    // The name comes from the now-current Users row, not from the entry's data.
    ShowUserOpen(data_.CurrentUser().name);
    for (QAction* item : userOnlyItems_) item->setEnabled(true);
    background_->Load(user_.Name(), false);
    entry->setChecked(true);
    // Indexes 0 to 4 become Opener::Journal to Opener::Stats, since both enums list the features
    // in the same order.
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        if (PendingOpens[feature]) FeatureBtnClick(static_cast<Opener>(feature));
    }
}

void TMainForm::ShowUserOpen(const QString& name) {
    setWindowTitle(FmtLoadStr(SUserPossessive, {name}) + LoadStr(SProductName));
    user_.Open(name);
}

void TMainForm::AddUserMenuClick() {
    const QString name = TEditUserNameForm::Execute(QString(), data_, this);
    // An empty result means cancelled. A new user's want-password flag starts from the
    // PasswordsAllowed option.
    if (name.isEmpty() || !data_.AddUser(name, env_.Options.PasswordsAllowed)) return;
    // The new entry is opened like a clicked one, so it goes through the same password check and
    // pending opens.
    OpenUserClick(AddUserItem(name));
}

void TMainForm::ChangeUserMenuClick() {
    const QString name = TEditUserNameForm::Execute(data_.CurrentUser().name, data_, this);
    if (name.isEmpty() || !data_.RenameUser(name)) return;
    ShowUserOpen(name);
    // The marked entry is the open user's, so only its caption and data change.
    if (QAction* entry = userItems_->checkedAction()) SetEntryName(entry, name);
}

void TMainForm::DeleteUserMenuClick() {
    if (ShowMsg(FmtLoadStr(SDeleteUserDataQuestion, {user_.Name()}), mbYes | mbNo) != idYes) {
        return;
    }
    // Read before deleting, since the current row is gone afterwards.
    const QString name = data_.CurrentUser().name;
    bool deleted = false;
    {
        // The scope ends the hourglass before any message appears.
        WaitCursor hourglass;
        deleted = data_.DeleteUser();
    }
    if (!deleted) {
        ShowMsg(LoadStr(SDeleteFailed), mbOk);
        return;
    }
    SettingsFile& settings = env_.Settings();
    for (const char* window : kPerUserWindows) {
        // For example, a user "Ann" has the section "TJournalForm-Ann".
        const QString section = QString::fromLatin1(window) + u'-' + name;
        if (settings.SectionExists(section)) settings.EraseSection(section);
    }
    // The main window section holds one key per user name, the background picture.
    if (settings.SectionExists(MainFormSection())) settings.DeleteKey(MainFormSection(), name);
    settings.UpdateFile();

    ShowNoUser();
    RemoveUserItem(name);
}

void TMainForm::ShowNoUser() {
    background_->Load(QString(), true);
    user_.Close();
    setWindowTitle(LoadStr(SProductName));
    for (QAction* item : userOnlyItems_) item->setEnabled(false);
}

void TMainForm::PasswordMenuClick() {
    TEnterNewPasswordForm::Execute(data_, this);
}
