// The main window in the tests: a stand-in for the record book, and a main window on a
// temporary program folder with the stand-in or with the real record book.
#pragma once

#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "kit/program_env.h"
#include "shell/data_link.h"
#include "shell/main_window.h"
#include "shell/book_link.h"
#include "shell/user_background.h"
#include "support/gui_harness.h"

// The record book's part as the test sets it up: users without passwords; selections and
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
    bool AddUser(const QString& name, bool want_password) override;
    bool RenameUser(const QString& name) override;
    bool StorePassword(bool, const QString&) override { return true; }
    bool DeleteUser() override;
    bool TablesIdle() const override { return idle; }
    bool RepairTables() override;
    void BackUp(const QString& target, const QString&) override { log << QStringLiteral("backup ") + target; }
    void Close() override { log << QStringLiteral("close"); }
    void Reopen() override { log << QStringLiteral("reopen"); }

  private:
    QString current_;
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
    MainWindow& create();
    // Destroys the window (which writes the settings back).
    void destroy();
    MainWindow& form() { return *form_; }
    ProgramEnv& env() { return *env_; }

    FakeData data;
    // What the window's openers were asked to open, in order.
    QStringList opened;

  private:
    QSize screen_;
    QTemporaryDir folder_;
    std::unique_ptr<ProgramEnv> env_;
    std::unique_ptr<MainWindow> form_;
};

// A main window over the real record book on a fresh temporary program folder, started the
// way the program starts: settings, window, record book (which lists the users). Only the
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
    MainWindow& start();
    // Ends the run (the window writes the settings back, the record book closes).
    void stop();
    MainWindow& form() { return *form_; }
    ProgramEnv& env() { return *env_; }
    data::RecordBook& records() { return link_->Book(); }
    // The user's entry in the Users drop-down, or null.
    QAction* entry(const QString& name) const;

    QStringList opened;

  private:
    QTemporaryDir folder_;
    std::unique_ptr<ProgramEnv> env_;
    std::unique_ptr<BookLink> link_;
    std::unique_ptr<MainWindow> form_;
};
