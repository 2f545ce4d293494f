/*
 * Builds main windows for tests on a temporary program folder in two ways: over FakeData, which
 * keeps a user list and a current name in memory and logs selections, repairs, backups and
 * closing, or over the real record book through a BookLink. Both make the ProgramEnv first with
 * the bat sound off, then the window on it, and replace chosen openers with lambdas that append a
 * label to `opened`. Settings must be written before the window is made, since it reads them as it
 * starts.
 */
#include "support/main_window_fixture.h"

#include <QFile>
#include <algorithm>

#include "widgets/drop_down_menu.h"

// The new name becomes current before mayOpen runs and is set back if it refuses: with "Babe"
// current, selecting "Casey" with mayOpen false leaves "Babe" and returns false. The log entry is
// written even for an unknown name.
bool FakeData::SelectUser(const QString& name, const std::function<bool()>& mayOpen) {
    log << QStringLiteral("select ") + name;
    if (!users.contains(name)) return false;
    const QString before = current_;
    current_ = name;
    if (mayOpen()) return true;
    current_ = before;
    return false;
}

// Case-blind, so "CASEY" counts as taken when "Casey" is stored, the current user's own name
// included.
bool FakeData::NameTaken(const QString& name) const {
    return std::any_of(users.begin(), users.end(), [&](const QString& user) {
        return user.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The password wish is ignored and no duplicate check is made; the added name becomes current.
bool FakeData::AddUser(const QString& name, bool) {
    users << name;
    current_ = name;
    return true;
}

bool FakeData::RenameUser(const QString& name) {
    users.replace(users.indexOf(current_), name);
    current_ = name;
    return true;
}

// Only the list changes; current_ still holds the removed name.
bool FakeData::DeleteUser() {
    users.removeOne(current_);
    return true;
}

bool FakeData::RepairTables() {
    log << QStringLiteral("repair");
    return repairSucceeds;
}

MainWindowFixture::MainWindowFixture(QSize screen, QStringList users) : screen_(screen) {
    data.users = std::move(users);
}

MainWindowFixture::~MainWindowFixture() {
    destroy();
}

void MainWindowFixture::writeSettings(const QString& text) const {
    QFile file(settingsPath());
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
}

MainWindow& MainWindowFixture::create() {
    env_ = std::make_unique<ProgramEnv>(folder_.filePath(QStringLiteral("pennantry")));
    env_->options.bat_sound_on = false;
    form_ = std::make_unique<MainWindow>(*env_, data, screen_);
    const std::array<std::pair<Opener, const char*>, 9> openers = {{
        {Opener::Journal, "journal"},
        {Opener::Photo, "photo"},
        {Opener::Games, "games"},
        {Opener::Spray, "spray"},
        {Opener::Stats, "stats"},
        {Opener::AddUser, "add user"},
        {Opener::Tips, "tips"},
        {Opener::Wizard, "wizard"},
        {Opener::Teams, "teams"},
    }};
    for (const auto& [which, name] : openers) {
        form_->SetOpener(which, [this, label = QString::fromLatin1(name)] { opened << label; });
    }
    // Each user gets an entry; SingleUserItem ends as the last one added, which is the only one
    // when one user exists.
    for (const QString& name : data.users) form_->SingleUserItem = form_->AddUserItem(name);
    return *form_;
}

// The window goes before the environment it was built on; its destruction writes the settings
// back.
void MainWindowFixture::destroy() {
    form_.reset();
    env_.reset();
}

LiveMainWindow::LiveMainWindow() = default;

LiveMainWindow::~LiveMainWindow() {
    stop();
}

void LiveMainWindow::writeSettings(const QString& text) const {
    QFile file(settingsPath());
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
}

// The book is local and is destroyed when this returns, before start opens the folder.
void LiveMainWindow::storeUsers(const QStringList& names) {
    data::RecordBook records(programFolder().toStdString());
    for (const QString& name : names) {
        records.UserTable().Insert();
        records.UserTable().FieldByName("WantPassword").SetValue(false);
        records.UserTable().FieldByName("User").SetValue(name.toStdString());
        records.UserTable().Post();
    }
}

MainWindow& LiveMainWindow::start() {
    env_ = std::make_unique<ProgramEnv>(folder_.filePath(QStringLiteral("pennantry")));
    env_->options.bat_sound_on = false;
    link_ = std::make_unique<BookLink>();
    form_ = std::make_unique<MainWindow>(*env_, *link_, QSize(1024, 768));
    const std::array<std::pair<Opener, const char*>, 7> openers = {{
        {Opener::Journal, "journal"},
        {Opener::Photo, "photo"},
        {Opener::Games, "games"},
        {Opener::Spray, "spray"},
        {Opener::Stats, "stats"},
        {Opener::Teams, "teams"},
        {Opener::Seasons, "seasons"},
    }};
    for (const auto& [which, name] : openers) {
        form_->SetOpener(which, [this, label = QString::fromLatin1(name)] { opened << label; });
    }
    // The link is opened only once the window exists, since it takes the window's data hooks and a
    // callback that runs the window's UserChanged.
    link_->Open(programFolder(), form_->DataHooks(), [this] { form_->UserChanged(); });
    return *form_;
}

void LiveMainWindow::stop() {
    form_.reset();
    link_.reset();
    env_.reset();
}

// Only checkable actions are user entries; the name must match the action's data exactly, case
// included.
QAction* LiveMainWindow::entry(const QString& name) const {
    for (QAction* item : Find<DropDownMenu>(form_.get(), "UserDropDown")->actions()) {
        if (item->isCheckable() && item->data().toString() == name) return item;
    }
    return nullptr;
}
