// The main window's link to the data module: start-up makes the module after the main window
// (whose hooks it is lent), and it lives until the link goes.
#pragma once

#include <QString>
#include <memory>

#include "data/data_module.h"
#include "shell/data_link.h"
#include "shell/idle_checkpoint.h"

class ModuleLink : public DataLink {
  public:
    ModuleLink();
    // Drops the hooks into the main window before the module closes its tables.
    ~ModuleLink() override;
    ModuleLink(const ModuleLink&) = delete;
    ModuleLink& operator=(const ModuleLink&) = delete;

    // Makes the data module on the folder "Data" in `userFolder`, with the idle checkpoint
    // of its journal, after finishing a replacement of that folder a crash cut short;
    // engine failures pass to the caller.
    void Open(const QString& userFolder, data::ShellHooks hooks);
    data::TDataModule1& Module() { return *module_; }

    int UserCount() const override;
    bool SelectUser(const QString& name, const std::function<bool()>& mayOpen) override;
    UserRecord CurrentUser() const override;
    bool NameTaken(const QString& name) const override;
    bool AddUser(const QString& name, bool wantPassword) override;
    bool RenameUser(const QString& name) override;
    bool StorePassword(bool wantPassword, const QString& storedPassword) override;
    bool DeleteUser() override;
    bool TablesIdle() const override;
    bool RepairTables() override;
    void BackUp(const QString& target, const QString& settingsFile) override;
    void Close() override;
    void Reopen() override;

  private:
    QString userFolder_;
    data::ShellHooks hooks_;
    std::unique_ptr<data::TDataModule1> module_;
    std::unique_ptr<IdleCheckpoint> checkpoint_;
};
