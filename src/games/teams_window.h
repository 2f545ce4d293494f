// The teams window: lists the teams (shared by all users) in name order while it is open,
// and adds, changes and deletes them. A team in use is never deleted. Print prints the
// current team's statistics of one year (the roster print).
#pragma once

#include "games/clipboard_list_window.h"

class DbEdit;

class TeamsWindow : public ClipboardListWindow {
    Q_OBJECT
  public:
    TeamsWindow(data::RecordBook& book, WindowHost& host);
    ~TeamsWindow() override;

    // Creates the window, shows it modally and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void FormCreate();
    void FormDestroy();
    void NewActionExecute() override;
    void OkActionExecute() override;
    void PrintRosterExecute() override;

  protected:
    bool RowModified() const override;
    QWidget* FirstEditControl() const override;
    bool RowDeletable() const override;
    void DeleteRow() override;

  private:
    DbEdit* TeamName;
};
