// The main window: the button bar, the three drop-downs, the wallpaper, and the state the
// rest of the program shares (the open user, the settings read at start-up, and the feature
// windows asked for while no user was open).
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "data/data_module.h"

class DataLink;
class DropDownMenu;
class ImageButton;
class ProgramEnv;
class QAction;
class QActionGroup;
class Wallpaper;

// The feature windows, in the order of the open requests.
enum Feature : int { JournalFeature, PhotoFeature, GamesFeature, SprayFeature, StatsFeature };
constexpr int kFeatureCount = 5;

// The settings section of the main window, named after its class; it holds each user's
// background picture.
inline QString MainFormSection() {
    return QStringLiteral("TMainForm");
}

// The windows and dialogs the main window opens; each window's own code registers how.
enum class Opener {
    Journal,
    Photo,
    Games,
    Spray,
    Stats,
    AddUser,
    ChangeUser,
    DeleteUser,
    Password,
    Teams,
    Seasons,
    Background,
    Wizard,
    Tips,
    HelpFile,
};

class TMainForm : public QWidget {
    Q_OBJECT
  public:
    // Runs the creation steps; `screen` is the size of the screen the window opens on.
    TMainForm(ProgramEnv& env, DataLink& dataLink, QSize screen, QWidget* parent = nullptr);
    // Writes the settings back to the file.
    ~TMainForm() override;

    // The window's own dialogs (users, password, background, wizard, tips, help file) are
    // registered at creation; a test may replace any opener.
    void SetOpener(Opener which, std::function<void()> open);
    // Runs the registered opener, if any.
    void Run(Opener which);
    // A feature window registers itself here while it is open, so that it can be closed and
    // reopened when the current user changes.
    void SetFeatureWindow(Feature feature, QWidget* window);

    // What the data module is lent at start-up: each user's entry in the Users drop-down (the
    // last one becomes SingleUserItem) and the closing of the feature windows.
    data::ShellHooks DataHooks();
    ProgramEnv& Env() { return env_; }
    DataLink& Data() { return data_; }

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
    // Shows the open user's background, or the built-in picture when useDefault is set.
    void LoadUserBackground(bool useDefault);
    // Shows the picture as the open user's background and keeps it in the settings; false
    // (nothing changed) when the file does not decode.
    bool ShowCustomBackground(const QString& path);
    void CloseFeatureWindows(bool reopen);
    void AskForUser();
    void StartupContinuation();

    void FeatureBtnClick(Feature feature);
    void RepairMenuClick();
    void UserDropDownHide();

    bool wallpaperOn() const;
    void setWallpaperOn(bool on);

    bool ShowTipsAtStart = true;
    bool WizardRan = false;
    bool TiesAllowed = false;
    bool PasswordsAllowed = false;
    bool DefaultBackgroundShown = false;
    QString CurrentUserName;
    QString BackgroundFile;
    std::array<bool, kFeatureCount> OpenRequests{};
    std::array<bool, kFeatureCount> PendingOpens{};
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

    ProgramEnv& env_;
    DataLink& data_;
    bool smallScreen_;
    bool shownBefore_ = false;
    std::array<std::function<void()>, static_cast<int>(Opener::HelpFile) + 1> openers_;
    std::array<QPointer<QWidget>, kFeatureCount> featureWindows_;

    QWidget* CoolWindowMain1 = nullptr;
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
    QActionGroup* userItems_ = nullptr;
    std::array<QAction*, 5> userOnlyItems_{};
    Wallpaper* MDIWallpaper1 = nullptr;
    QImage WallPaper;
};
