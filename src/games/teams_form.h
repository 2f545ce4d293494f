// The teams window: lists the teams (shared by all users) in name order while it is open,
// and adds, changes and deletes them. A team in use is never deleted. Print prints the
// current team's statistics of one year (the roster print).
#pragma once

#include "games/clipboard_list_form.h"

class DbEdit;

class TTeamsForm : public TClipboardListForm {
    Q_OBJECT
  public:
    TTeamsForm(data::TDataModule1& module, WindowHost& host);
    ~TTeamsForm() override;

    // Creates the window, shows it modally and destroys it.
    static void Execute(data::TDataModule1& module, WindowHost& host);

    void FormCreate();
    void FormDestroy();
    void DataSetInsert1Execute() override;
    void DataSetPost1Execute() override;
    void PrintRosterExecute() override;

  protected:
    bool RowModified() const override;
    QWidget* FirstEditControl() const override;
    bool RowDeletable() const override;
    void DeleteRow() override;

  private:
    DbEdit* TeamName;
};
