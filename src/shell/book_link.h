// The main window's link to the record book: start-up makes the book after the main window
// (whose hooks it is lent), and it lives until the link goes.
#pragma once

#include <QString>
#include <memory>

#include "data/record_book.h"
#include "shell/data_link.h"
#include "shell/idle_checkpoint.h"

class BookLink : public DataLink {
  public:
    BookLink();
    // Stops telling the main window of user changes before the book closes its tables.
    ~BookLink() override;
    BookLink(const BookLink&) = delete;
    BookLink& operator=(const BookLink&) = delete;

    // Makes the record book on the folder "Data" in `user_folder`, with the idle checkpoint
    // of its journal, after finishing a replacement of that folder a crash cut short;
    // engine failures pass to the caller. `userChanged` hears every change of the open user,
    // also in the book that Reopen makes anew.
    void Open(const QString& user_folder, data::ShellHooks hooks,
              std::function<void()> userChanged);
    data::RecordBook& Book() { return *book_; }

    int UserCount() const override;
    bool SelectUser(const QString& name, const std::function<bool()>& mayOpen) override;
    UserRecord CurrentUser() const override;
    bool NameTaken(const QString& name) const override;
    bool AddUser(const QString& name, bool want_password) override;
    bool RenameUser(const QString& name) override;
    bool StorePassword(bool want_password, const QString& storedPassword) override;
    bool DeleteUser() override;
    bool TablesIdle() const override;
    bool RepairTables() override;
    void BackUp(const QString& target, const QString& settings_file) override;
    void Close() override;
    void Reopen() override;

  private:
    QString user_folder_;
    data::ShellHooks hooks_;
    std::function<void()> user_changed_;
    data::Subscription user_change_;
    std::unique_ptr<data::RecordBook> book_;
    std::unique_ptr<IdleCheckpoint> checkpoint_;
};
