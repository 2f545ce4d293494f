// The main window: the button bar, the three drop-downs, the wallpaper, the open user and
// the feature windows asked for while no user was open. It is the window host of every other
// window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "data/data_folder_lock.h"
#include "data/record_book.h"
#include "kit/current_user.h"
#include "kit/window_host.h"

class DataLink;
class DropDownMenu;
class ImageButton;
class ProgramEnv;
class QAction;
class QActionGroup;
class UserBackground;
class Wallpaper;

class MainWindow : public QWidget, public WindowHost {
    Q_OBJECT
  public:
    // Runs the creation steps; `screen` is the size of the screen the window opens on.
    MainWindow(ProgramEnv& env, DataLink& dataLink, QSize screen, QWidget* parent = nullptr);
    // Writes the settings back to the file.
    ~MainWindow() override;

    // The window host.
    QWidget& HostWindow() override { return *this; }
    bool WallpaperOn() const override;
    void SetWallpaperOn(bool on) override;
    void Open(Opener which) override { Run(which); }
    void SetFeatureWindow(Opener feature, QWidget* window) override;
    ProgramEnv& Env() override { return env_; }
    const CurrentUser& User() const override { return user_; }

    // The window's own dialogs (users, password, background, wizard, tips, help file) are
    // registered at creation; a test may replace any opener.
    void SetOpener(Opener which, std::function<void()> open);
    // Runs the registered opener, if any.
    void Run(Opener which);

    // What the record book is lent at start-up: each user's entry in the Users drop-down (the
    // last one becomes SingleUserItem) and the hourglass.
    data::ShellHooks DataHooks();
    // Follows a change of the open user: the open feature windows close and open again.
    void UserChanged() { CloseFeatureWindows(true); }
    DataLink& Data() { return data_; }
    UserBackground& Background() { return *background_; }

    // Appends a radio entry for the user to the Users drop-down.
    QAction* AddUserItem(const QString& name);
    // Unmarks and hides every visible entry of exactly this name.
    void RemoveUserItem(const QString& name);
    // Opens the entry's user behind its password: the caption, the user items, the
    // background, then the windows asked for while no user was open.
    void OpenUserClick(QAction* entry);
    void AddUserMenuClick();
    void ChangeUserMenuClick();
    void DeleteUserMenuClick();
    void PasswordMenuClick();
    void TipsMenuClick();
    void CloseFeatureWindows(bool reopen);
    void AskForUser();
    void StartupContinuation();

    // Opens the feature window for the open user, or asks for a user and keeps the request.
    void FeatureBtnClick(Opener feature);
    void RepairMenuClick();
    // Backups, restore and import of the data (main_form_data.cpp).
    void BackUpMenuClick();
    void RestoreMenuClick();
    void ImportMenuClick();
    // Switches the automatic backup at exit on or off, in the settings file at once.
    void AutoBackupMenuClick(bool on);
    // Whether backups, by hand and automatic, carry the pictures (kept in the settings).
    void BackupPicturesMenuClick(bool on);
    // Whether the album keeps a copy of each picture added (kept in the settings).
    void KeepPictureCopiesMenuClick(bool on);
    // What the file dialogs of those flows ask for; a test may answer in their place (an
    // empty answer is a cancelled dialog).
    enum class FileChoice { BackupTarget, BackupSource, ImportFolder };
    void SetFileChooser(std::function<QString(FileChoice)> choose) { choose_file_ = std::move(choose); }
    // Names the program's version and opens the download page in the browser.
    void UpgradeMenuClick();
    void UserDropDownHide();

    // A feature window asked for while no user was open; it becomes pending when the Users
    // drop-down closes, and opens once a user is opened.
    bool OpenRequested(Opener feature) const { return open_requests_[IndexOf(feature)]; }
    bool OpenPending(Opener feature) const { return pending_opens_[IndexOf(feature)]; }

    QPointer<QAction> SingleUserItem;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    ImageButton* AddBarButton(const char* name, int caption, int glyph, int hoverGlyph, int left,
                              int width);
    QAction* AddMenuItem(DropDownMenu* menu, const char* name, int caption, int glyph,
                         Opener opener);
    void BuildButtonBar();
    void BuildDropDowns();
    void PackButtons();
    void DropDown(DropDownMenu* menu, ImageButton* button);
    void CloseDropDownsExcept(const DropDownMenu* keep, QPoint pointer);
    void MenuButtonEntered(DropDownMenu* menu, ImageButton* button, QPoint pointer);
    void RegisterOwnOpeners();
    void ShowUserOpen(const QString& name);
    // Back to no user open: the caption, the user items, the default background.
    void ShowNoUser();
    QString ChooseFile(FileChoice choice);
    // Takes the data folder's lock into `change` and runs `stage` (a restore's or an import's
    // staging) under it; returns what is wrong, the lock's refusal too.
    std::string Staged(std::optional<data::DataFolderLock>& change,
                       const std::function<std::string()>& stage);
    // Stages the settings file an import leaves, when the other installation has one: the
    // settings in use with its own carried over; returns what is wrong.
    std::string StageImportedSettings();
    // Closes the data, runs `replace` under the data folder's lock `change` (which puts
    // another data folder in place and returns where the replaced one is kept), lets the lock
    // go and opens the data again (which takes it anew) with every user entry made anew;
    // returns the kept folder, or an empty text after saying what failed.
    QString ReplaceData(data::DataFolderLock&& change,
                        const std::function<std::string(const data::DataFolderLock&)>& replace);

    std::array<bool, kFeatureCount> open_requests_{};
    std::array<bool, kFeatureCount> pending_opens_{};

    ProgramEnv& env_;
    DataLink& data_;
    bool small_screen_;
    bool shown_before_ = false;
    CurrentUser user_;
    std::array<std::function<void()>, kOpenerCount> openers_;
    std::array<QPointer<QWidget>, kFeatureCount> feature_windows_;
    std::function<QString(FileChoice)> choose_file_;

    QWidget* ButtonBar = nullptr;
    ImageButton* UserBtn = nullptr;
    ImageButton* GamesBtn = nullptr;
    ImageButton* SprayBtn = nullptr;
    ImageButton* StatsBtn = nullptr;
    ImageButton* PhotoAlbumBtn = nullptr;
    ImageButton* JournalBtn = nullptr;
    ImageButton* UtilityBtn = nullptr;
    ImageButton* HelpBtn = nullptr;
    ImageButton* ExitBtn = nullptr;
    DropDownMenu* UserDropDown = nullptr;
    DropDownMenu* UtilityDropDown = nullptr;
    DropDownMenu* HelpDropDown = nullptr;
    QAction* MenuSeparator = nullptr;
    QActionGroup* user_items_ = nullptr;
    std::array<QAction*, 8> user_only_items_{};
    Wallpaper* WallpaperArea = nullptr;
    std::unique_ptr<UserBackground> background_;
};
