// Shared pieces of the window tests: the shell's resources, a stand-in for the data
// module, a recorder that answers ShowMsg, a main window on a temporary program folder (with
// the stand-in or the real data module), and a way to act on a modal window from the test.
#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "shell/data_link.h"
#include "shell/main_form.h"
#include "shell/module_link.h"
#include "shell/program_env.h"

// Loads the built-in pictures and fonts; call once from initTestCase.
void InitShellForTests();

// The data module's part as the test sets it up: users without passwords; selections and
// repairs are logged.
class FakeData : public DataLink {
  public:
    QStringList users;
    bool idle = true;
    bool repairSucceeds = true;
    QStringList log;

    int UserCount() const override { return static_cast<int>(users.size()); }
    bool SelectUser(const QString& name, const std::function<bool()>& mayOpen) override;
    UserRecord CurrentUser() const override { return {current_, 0, {}, false}; }
    bool NameTaken(const QString& name) const override;
    bool AddUser(const QString& name, bool wantPassword) override;
    bool RenameUser(const QString& name) override;
    bool StorePassword(bool, const QString&) override { return true; }
    bool DeleteUser() override;
    bool TablesIdle() const override { return idle; }
    bool RepairTables() override;

  private:
    QString current_;
};

// Answers every ShowMsg while it lives and records what was asked.
class MsgRecorder {
  public:
    struct Message {
        QString text;
        quint16 buttons;
    };

    // Answers are given in order; when they run out, each message gets idOk.
    explicit MsgRecorder(QList<int> answers = {});
    ~MsgRecorder();
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    QList<Message> messages;
    QStringList texts() const;

  private:
    QList<int> answers_;
};

// A main window on a fresh temporary program folder ("<folder>/pennantry").
class MainWindowFixture {
  public:
    explicit MainWindowFixture(QSize screen = QSize(1024, 768), QStringList users = {});
    ~MainWindowFixture();

    QString programFolder() const { return folder_.path() + u'/'; }
    QString settingsPath() const { return folder_.filePath(QStringLiteral("pennantry.INI")); }
    // The settings file as the program would find it at start (before the window exists).
    void writeSettings(const QString& text) const;
    // Creates the window the way start-up does: settings, window, user entries.
    TMainForm& create();
    // Destroys the window (which writes the settings back).
    void destroy();
    TMainForm& form() { return *form_; }
    ProgramEnv& env() { return *env_; }

    FakeData data;
    // What the window's openers were asked to open, in order.
    QStringList opened;

  private:
    QSize screen_;
    QTemporaryDir folder_;
    std::unique_ptr<ProgramEnv> env_;
    std::unique_ptr<TMainForm> form_;
};

// A main window over the real data module on a fresh temporary program folder, started the
// way the program starts: settings, window, data module (which lists the users). Only the
// feature windows, teams and seasons are replaced by recorders.
class LiveMainWindow {
  public:
    LiveMainWindow();
    ~LiveMainWindow();

    QString programFolder() const { return folder_.path() + u'/'; }
    QString settingsPath() const { return folder_.filePath(QStringLiteral("pennantry.INI")); }
    void writeSettings(const QString& text) const;
    // Stores users before the program starts.
    void storeUsers(const QStringList& names);
    TMainForm& start();
    // Ends the run (the window writes the settings back, the data module closes).
    void stop();
    TMainForm& form() { return *form_; }
    ProgramEnv& env() { return *env_; }
    data::TDataModule1& module() { return link_->Module(); }
    // The user's entry in the Users drop-down, or null.
    QAction* entry(const QString& name) const;

    QStringList opened;

  private:
    QTemporaryDir folder_;
    std::unique_ptr<ProgramEnv> env_;
    std::unique_ptr<ModuleLink> link_;
    std::unique_ptr<TMainForm> form_;
};

// Runs the action on the next modal window as soon as it shows.
void WhenModalShows(std::function<void(QWidget* modal)> action);

// Runs the actions in order, each on the modal window showing after the one before (the
// same window again while it stays open).
void WhenModalsShow(QList<std::function<void(QWidget* modal)>> actions);

class DbGrid;

// Whether every row of a grid lies wholly inside its visible area.
bool AllRowsInSight(const DbGrid& grid);

// The named child of a window, or null.
template <typename T>
T* Find(const QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}
