/*
 * Builds and runs the main window: a shaded button bar over a wallpaper area, and three drop-downs
 * hung on the User, Utility and Help buttons. Menu entries and buttons dispatch through Run, which
 * calls the opener stored for each Opener. A feature button opens its window at once when a user
 * is open. Otherwise the request waits in open_requests_, the User drop-down is shown, and hiding
 * it moves the requests to pending_opens_ for the next user opened. The first show loads the
 * background and queues StartupContinuation. Settings are written back when the window is
 * destroyed.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QMouseEvent>
#include <QUrl>

#include "kit/date_format.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/help_window.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "shell/about_box.h"
#include "shell/background_dialog.h"
#include "shell/data_link.h"
#include "shell/program_settings.h"
#include "shell/setup_wizard.h"
#include "shell/tips_dialog.h"
#include "shell/user_background.h"
#include "shell/window_size_dialog.h"
#include "widgets/drop_down_menu.h"
#include "widgets/image_button.h"
#include "widgets/wallpaper.h"

namespace {

constexpr int kBarHeight = 36;
constexpr int kButtonTop = 1;
constexpr int kButtonHeight = 32;
constexpr int kNoHoverGlyph = -1;
constexpr int kButtonFontSize = 13;
// The printer glyph of the button glyphs, for the player sheet's entry.
constexpr int kPrintGlyph = 26;

void OpenUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

}  // namespace

MainWindow::MainWindow(ProgramEnv& env, DataLink& dataLink, QSize screen, QWidget* parent)
    : QWidget(parent), env_(env), data_(dataLink), small_screen_(screen == QSize(640, 480)) {
    setObjectName("MainWindow");
    setWindowTitle(LoadStr(SProductName));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    setMouseTracking(true);
    resize(640, 480);

    SetDateFormat();
    SetDecimalSeparator();
    // mkpath also succeeds when the folder already exists. The background chooser looks for
    // picture files in this folder.
    QDir().mkpath(env_.UserFolder() + QStringLiteral("BitMaps"));

    WallpaperArea = new Wallpaper(this);
    WallpaperArea->setObjectName("WallpaperArea");
    // The background needs the wallpaper area, so it is made after it. PackButtons must follow
    // BuildButtonBar, since it reads the widths set there.
    background_ = std::make_unique<UserBackground>(*WallpaperArea, env_.Settings());
    BuildButtonBar();
    BuildDropDowns();
    if (small_screen_) PackButtons();
    RegisterOwnOpeners();
}

void MainWindow::RegisterOwnOpeners() {
    SetOpener(Opener::AddUser, [this] { AddUserMenuClick(); });
    SetOpener(Opener::ChangeUser, [this] { ChangeUserMenuClick(); });
    SetOpener(Opener::DeleteUser, [this] { DeleteUserMenuClick(); });
    SetOpener(Opener::Password, [this] { PasswordMenuClick(); });
    // The window itself is the host the background dialog works through.
    SetOpener(Opener::Background, [this] { BackgroundDialog::Execute(*background_, *this); });
    SetOpener(Opener::Wizard, [this] { SetupWizard::Execute(*this); });
    SetOpener(Opener::Tips, [this] { TipsMenuClick(); });
    SetOpener(Opener::HelpFile, [this] { ShowHelp(kHelpContents, this); });
}

MainWindow::~MainWindow() {
    // Tearing the window down hides the drop-down too; that is no closing by the user.
    disconnect(UserDropDown, &DropDownMenu::hidden, this, nullptr);
    // Runs after the disconnect, so settings changed up to teardown are written.
    env_.Settings().UpdateFile();
}

ImageButton* MainWindow::AddBarButton(const char* name, int caption, int glyph, int hoverGlyph,
                                     int left, int width) {
    ImageButton* button =
        MakeGlyphButton(ButtonBar, name, caption, kButtonFontSize, glyph, hoverGlyph);
    // Every bar button sits 1 pixel below the top, 32 high, inside the 36-pixel bar.
    button->setGeometry(left, kButtonTop, width, kButtonHeight);
    return button;
}

void MainWindow::BuildButtonBar() {
    ButtonBar = new QWidget(this);
    ButtonBar->setObjectName("ButtonBar");
    ButtonBar->setMouseTracking(true);
    ButtonBar->setAutoFillBackground(true);
    QLinearGradient shade(0, 0, 0, 1);
    // Object mode makes 0 to 1 span the bar itself, so the shade runs top to bottom at any width.
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, QColor(0xf4, 0xe7, 0xc6));
    shade.setColorAt(1, QColor(0xc9, 0xa8, 0x6b));
    QPalette bar = ButtonBar->palette();
    bar.setBrush(QPalette::Window, shade);
    ButtonBar->setPalette(bar);

    // Each button starts 2 or 3 pixels after the previous one ends: UserBtn covers 1 to 71, and
    // GamesBtn starts at 73. ExitBtn ends at 697, past a 640-pixel width, which PackButtons
    // squeezes back on a small screen.
    UserBtn = AddBarButton("UserBtn", SUserBtn, 17, 17, 1, 70);
    GamesBtn = AddBarButton("GamesBtn", SGamesBtn, 19, kNoHoverGlyph, 73, 80);
    SprayBtn = AddBarButton("SprayBtn", SSprayBtn, 60, kNoHoverGlyph, 155, 77);
    StatsBtn = AddBarButton("StatsBtn", SStatsBtn, 39, kNoHoverGlyph, 234, 75);
    PhotoAlbumBtn = AddBarButton("PhotoAlbumBtn", SPhotoAlbumBtn, 12, 22, 311, 76);
    JournalBtn = AddBarButton("JournalBtn", SJournalBtn, 18, 26, 390, 88);
    UtilityBtn = AddBarButton("UtilityBtn", SUtilityBtn, 20, 23, 480, 82);
    HelpBtn = AddBarButton("HelpBtn", SHelpBtn, 45, 46, 564, 69);
    ExitBtn = AddBarButton("ExitBtn", SExitBtn, 5, 43, 636, 61);

    const std::array<std::pair<ImageButton*, Opener>, kFeatureCount> features = {{
        {JournalBtn, Opener::Journal},
        {PhotoAlbumBtn, Opener::Photo},
        {GamesBtn, Opener::Games},
        {SprayBtn, Opener::Spray},
        {StatsBtn, Opener::Stats},
    }};
    // Feature clicks go through FeatureBtnClick, not Run, so they wait for a user when none is
    // open.
    for (const auto& [button, feature] : features) {
        connect(button, &ImageButton::clicked, this, [this, f = feature] { FeatureBtnClick(f); });
    }
    // The User, Utility and Help buttons are left out because BuildDropDowns gives them their own
    // entered handling.
    for (ImageButton* button : {GamesBtn, SprayBtn, StatsBtn, PhotoAlbumBtn, JournalBtn, ExitBtn}) {
        connect(button, &ImageButton::entered, this,
                [this](QPoint pointer) { CloseDropDownsExcept(nullptr, pointer); });
    }
    connect(ExitBtn, &ImageButton::clicked, this, &QWidget::close);
}

QAction* MainWindow::AddMenuItem(DropDownMenu* menu, const char* name, int caption, int glyph,
                                Opener opener) {
    QAction* item = menu->addItem(name, LoadStr(caption), ButtonGlyphs().icon(glyph));
    // Entries call Run at the time they are chosen, so an opener replaced later through SetOpener
    // takes effect.
    connect(item, &QAction::triggered, this, [this, opener] { Run(opener); });
    return item;
}

void MainWindow::BuildDropDowns() {
    const auto makeMenu = [this](const char* name, ImageButton* button) {
        auto* menu = new DropDownMenu(this);
        menu->setObjectName(name);
        menu->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 11, true));
        connect(button, &ImageButton::clicked, this,
                [this, menu, button] { DropDown(menu, button); });
        connect(button, &ImageButton::entered, this,
                [this, menu, button](QPoint pointer) { MenuButtonEntered(menu, button, pointer); });
        // Leaving the button keeps the menu only if the pointer moved into it.
        connect(button, &ImageButton::left, this, [this, menu] {
            if (!menu->containsGlobal(QCursor::pos())) menu->hide();
        });
        return menu;
    };
    UserDropDown = makeMenu("UserDropDown", UserBtn);
    UtilityDropDown = makeMenu("UtilityDropDown", UtilityBtn);
    HelpDropDown = makeMenu("HelpDropDown", HelpBtn);
    // Every hide of the User drop-down, however caused, moves the open requests to pending_opens_.
    connect(UserDropDown, &DropDownMenu::hidden, this, &MainWindow::UserDropDownHide);

    QAction* addUser = UserDropDown->addItem(QStringLiteral("AddUserMenu"), LoadStr(SAddUserMenu),
                                             ButtonGlyphs().icon(0));
    // A user added from the drop-down, rather than picked in it, opens without the windows
    // asked for while no user was open: those were asked for an existing user.
    connect(addUser, &QAction::triggered, this, [this] {
        pending_opens_.fill(false);
        Run(Opener::AddUser);
    });
    QAction* changeUser =
        AddMenuItem(UserDropDown, "ChangeUserMenu", SChangeUserMenu, 1, Opener::ChangeUser);
    QAction* deleteUser =
        AddMenuItem(UserDropDown, "DeleteUserMenu", SDeleteUserMenu, 2, Opener::DeleteUser);
    QAction* playerSheet =
        AddMenuItem(UserDropDown, "PlayerSheetMenu", SPlayerSheetMenu, kPrintGlyph,
                    Opener::PlayerSheet);
    QAction* profile = AddMenuItem(UserDropDown, "ProfileMenu", SProfileMenu, 1, Opener::Profile);
    MenuSeparator = UserDropDown->addSeparator(QStringLiteral("MenuSeparator"));
    // The group is made after the separator, and AddUserItem appends user entries below it;
    // AskForUser relies on this to aim the pointer.
    user_items_ = new QActionGroup(this);
    // One entry is marked while a user is open, none otherwise.
    user_items_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

    QAction* password =
        AddMenuItem(UtilityDropDown, "PasswordMenu", SPasswordMenu, 24, Opener::Password);
    AddMenuItem(UtilityDropDown, "TeamsMenu", STeamsMenu, 40, Opener::Teams);
    QAction* seasons =
        AddMenuItem(UtilityDropDown, "SeasonsMenu", SSeasonsMenu, 30, Opener::Seasons);
    QAction* background =
        AddMenuItem(UtilityDropDown, "BackgroundMenu", SBackgroundMenu, 21, Opener::Background);
    QAction* armCare = AddMenuItem(UtilityDropDown, "ArmCareMenu", SArmCareMenu, 30, Opener::ArmCare);
    QAction* repair = UtilityDropDown->addItem(QStringLiteral("RepairMenu"), LoadStr(SRepairMenu),
                                               ButtonGlyphs().icon(50));
    connect(repair, &QAction::triggered, this, &MainWindow::RepairMenuClick);
    // The data entries run MainWindow slots directly rather than through the opener table, so
    // SetOpener cannot replace them.
    const auto addDataItem = [this](const char* name, int caption, int glyph, void (MainWindow::*click)()) {
        QAction* item = UtilityDropDown->addItem(name, LoadStr(caption), ButtonGlyphs().icon(glyph));
        connect(item, &QAction::triggered, this, click);
    };
    addDataItem("BackUpMenu", SBackUpMenu, 18, &MainWindow::BackUpMenuClick);
    addDataItem("RestoreMenu", SRestoreMenu, 13, &MainWindow::RestoreMenuClick);
    addDataItem("ImportMenu", SImportMenu, 14, &MainWindow::ImportMenuClick);
    QAction* automatic = UtilityDropDown->addItem(QStringLiteral("AutoBackupMenu"),
                                                  LoadStr(SAutoBackupMenu), ButtonGlyphs().icon(4));
    // Each switch starts from the current option, and the toggled handler receives the new state.
    automatic->setCheckable(true);
    automatic->setChecked(env_.options.automatic_backups);
    connect(automatic, &QAction::toggled, this, &MainWindow::AutoBackupMenuClick);
    QAction* pictures = UtilityDropDown->addItem(QStringLiteral("BackupPicturesMenu"),
                                                 LoadStr(SBackupPicturesMenu), ButtonGlyphs().icon(21));
    pictures->setCheckable(true);
    pictures->setChecked(env_.options.backup_pictures);
    connect(pictures, &QAction::toggled, this, &MainWindow::BackupPicturesMenuClick);
    QAction* copies = UtilityDropDown->addItem(QStringLiteral("KeepPictureCopiesMenu"),
                                               LoadStr(SKeepPictureCopiesMenu), ButtonGlyphs().icon(21));
    copies->setCheckable(true);
    copies->setChecked(env_.options.keep_picture_copies);
    connect(copies, &QAction::toggled, this, &MainWindow::KeepPictureCopiesMenuClick);
    QAction* windowSize = UtilityDropDown->addItem(
        QStringLiteral("WindowSizeMenu"), LoadStr(SWindowSizeMenu), ButtonGlyphs().icon(21));
    connect(windowSize, &QAction::triggered, this, [this] { WindowSizeDialog::Execute(*this); });
    QAction* upgrade = UtilityDropDown->addItem(QStringLiteral("UpgradeMenu"),
                                                LoadStr(SUpgradeMenu), ButtonGlyphs().icon(55));
    connect(upgrade, &QAction::triggered, this, &MainWindow::UpgradeMenuClick);
    AddMenuItem(UtilityDropDown, "WizardMenu", SWizardMenu, 56, Opener::Wizard);
    // These entries stay disabled until a user opens; OpenUserClick enables them and closing the
    // user disables them.
    user_only_items_ = {changeUser, deleteUser, playerSheet, password,
                        seasons,    background, profile,     armCare};
    for (QAction* item : user_only_items_) item->setEnabled(false);

    const auto addLink = [this](const char* name, int caption, int glyph,
                                std::function<void()> action) {
        QAction* item = HelpDropDown->addItem(name, LoadStr(caption), ButtonGlyphs().icon(glyph));
        connect(item, &QAction::triggered, this, std::move(action));
    };
    addLink("TutorialMenu", STutorialMenu, 64, [] { OpenUrl(TutorialPageAddress()); });
    AddMenuItem(HelpDropDown, "TipsMenu", STipsMenu, 57, Opener::Tips);
    addLink("WebPageMenu", SWebPageMenu, 58, [] { OpenUrl(WebPageAddress()); });
    addLink("EmailMenu", SEmailMenu, 59, [this] {
        // The mail link is built from the support mailbox and the version text.
        OpenUrl(FmtLoadStr(SSupportMail, {SupportMailbox(), env_.version_text}));
    });
    AddMenuItem(HelpDropDown, "HelpMenu", SHelpMenu, 45, Opener::HelpFile);
    // False opens the about box as itself, not as the start-up splash.
    addLink("AboutMenu", SAboutMenu, 47,
            [this] { ShowAbout(false, env_.options.bat_sound_on, env_.DataFolder()); });
}

void MainWindow::PackButtons() {
    // Lays the buttons end to end from x 0 with no gaps. Help and Exit shrink to 2 pixels past
    // their glyphs' right edge.
    int left = 0;
    for (ImageButton* button : {UserBtn, GamesBtn, SprayBtn, StatsBtn, PhotoAlbumBtn, JournalBtn,
                                UtilityBtn, HelpBtn, ExitBtn}) {
        // Help and Exit show their glyphs alone at this size (see showEvent), so that the bar
        // fits the screen.
        if (button == HelpBtn || button == ExitBtn)
            button->resize(button->glyphRight() + 2, kButtonHeight);
        button->move(left, button->y());
        left += button->width();
    }
}

void MainWindow::SetOpener(Opener which, std::function<void()> open) {
    // Setting an opener again replaces the earlier one for that slot.
    openers_[IndexOf(which)] = std::move(open);
}

void MainWindow::SetFeatureWindow(Opener feature, QWidget* window) {
    // Only feature openers have a window slot; others are ignored.
    if (IsFeature(feature)) feature_windows_[IndexOf(feature)] = window;
}

void MainWindow::Run(Opener which) {
    // An opener never set is an empty function, so Run does nothing for it.
    if (const auto& open = openers_[IndexOf(which)]) open();
}

void MainWindow::TipsMenuClick() {
    bool& showTips = env_.options.show_tips_at_start;
    // The dialog returns the new choice, which is written to the settings file at once.
    showTips = TipsDialog::Execute(showTips, this);
    env_.Settings().WriteBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), showTips);
}

void MainWindow::FeatureBtnClick(Opener feature) {
    if (user_.IsOpen()) return Run(feature);
    // The request is kept by feature index until the User drop-down hides.
    open_requests_[IndexOf(feature)] = true;
    AskForUser();
}

void MainWindow::AskForUser() {
    if (data_.UserCount() == 0) {
        // Calling the hide handler moves this request into pending_opens_. Run(AddUser), unlike
        // the drop-down's Add entry, does not clear it, so the added user opens with the window
        // asked for.
        UserDropDownHide();
        return Run(Opener::AddUser);
    }
    // Aims at UserBtn's right edge, below the button by the separator's top, its height and 10
    // pixels, onto the first user entry. mapToGlobal turns this into the screen position setPos
    // needs.
    const QPoint firstUser(UserBtn->x() + UserBtn->width(),
                           UserBtn->y() + UserBtn->height() + UserDropDown->itemTop(MenuSeparator) +
                               DropDownMenu::kSeparatorHeight + 10);
    QCursor::setPos(UserBtn->mapToGlobal(firstUser));
    DropDown(UserDropDown, UserBtn);
}

void MainWindow::UserDropDownHide() {
    // A request survives only until the next hide: later clicks start a fresh set.
    pending_opens_ = open_requests_;
    open_requests_.fill(false);
}

void MainWindow::CloseFeatureWindows(bool reopen) {
    for (const Opener feature :
         {Opener::Journal, Opener::Photo, Opener::Games, Opener::Stats, Opener::Spray}) {
        QWidget* window = feature_windows_[IndexOf(feature)];
        // Windows not registered, or not showing, are neither closed nor reopened.
        if (window == nullptr || !window->isVisible()) continue;
        window->close();
        if (!reopen) continue;
        // Spray reopens through its opener directly. The others go through FeatureBtnClick, which
        // opens at once with a user open and otherwise queues and asks for a user.
        if (feature == Opener::Spray) {
            Run(Opener::Spray);
        } else {
            FeatureBtnClick(feature);
        }
    }
    // Lets the closes and reopens be processed before the caller carries on.
    QCoreApplication::processEvents();
}

void MainWindow::RepairMenuClick() {
    if (ShowMsg(LoadStr(SRepairQuestion), mbYes | mbNo) != idYes) return;
    // A repair is refused while any table holds an unsaved edit or insert.
    if (!data_.TablesIdle()) {
        ShowMsg(LoadStr(SSaveOrCancel), mbOk);
        return;
    }
    // Windows are closed without reopening before the tables are repaired.
    CloseFeatureWindows(false);
    // The record book shows the hourglass while it repairs.
    if (data_.RepairTables()) ShowMsg(LoadStr(SDataRepairComplete), mbOk);
}

void MainWindow::UpgradeMenuClick() {
    ShowMsg(FmtLoadStr(SUpgradeNotice, {env_.version_text}), mbOk);
    OpenUrl(DownloadPageAddress());
}

void MainWindow::StartupContinuation() {
    // Keys pressed meanwhile are swallowed by the splash itself.
    for (AboutBox* splash = ActiveAboutBox(); splash != nullptr && splash->isVisible();
         splash = ActiveAboutBox()) {
        // WaitForMoreEvents blocks until something arrives, so the wait uses no processor while
        // the splash is up.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Tips come first, then the wizard if it never ran, then the lone user's opening.
    if (env_.options.show_tips_at_start) Run(Opener::Tips);
    if (!env_.options.wizard_ran) Run(Opener::Wizard);
    // The hook leaves SingleUserItem on the last user added, which with one user is that user.
    if (data_.UserCount() == 1 && SingleUserItem != nullptr) OpenUserClick(SingleUserItem);
}

bool MainWindow::WallpaperOn() const {
    return WallpaperArea->switchedOn();
}

void MainWindow::SetWallpaperOn(bool on) {
    WallpaperArea->setSwitchedOn(on);
}

void MainWindow::DropDown(DropDownMenu* menu, ImageButton* button) {
    // The y is one pixel above the button's bottom, so the menu overlaps its lower edge.
    menu->popup(UserBtn->mapTo(this, QPoint(button->x(), button->y() + button->height() - 1)));
}

void MainWindow::CloseDropDownsExcept(const DropDownMenu* keep, QPoint pointer) {
    for (DropDownMenu* menu : {UserDropDown, UtilityDropDown, HelpDropDown}) {
        // A menu under the pointer stays open even when it is not the one kept.
        if (menu != keep && menu->isVisible() && !menu->containsGlobal(pointer)) menu->hide();
    }
}

void MainWindow::MenuButtonEntered(DropDownMenu* menu, ImageButton* button, QPoint pointer) {
    CloseDropDownsExcept(menu, pointer);
    // A visible menu is left where it is rather than popped up again.
    if (!menu->isVisible()) DropDown(menu, button);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows, such as after a minimize, skip the start-up steps.
    if (shown_before_) return;
    shown_before_ = true;
    // True asks for the built-in picture, shown before any user opens.
    background_->Load(user_.Name(), true);
    if (small_screen_) {
        HelpBtn->setCaptionShown(false);
        ExitBtn->setCaptionShown(false);
    }
    // Queued, so StartupContinuation runs once control returns to the event loop, after this show
    // event.
    QMetaObject::invokeMethod(this, &MainWindow::StartupContinuation, Qt::QueuedConnection);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar spans the top 36 pixels, and the wallpaper fills the rest at every size.
    ButtonBar->setGeometry(0, 0, width(), kBarHeight);
    WallpaperArea->setGeometry(0, kBarHeight, width(), height() - kBarHeight);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moving over the window closes every drop-down the pointer is not over.
    CloseDropDownsExcept(nullptr, event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}
