// The seasons window: lists the current user's seasons (year, team, innings per game) and
// adds, changes and deletes them, keeping the teams' usage counts equal to the stored
// references. A season with games is never deleted and keeps its year.
#pragma once

#include "games/clipboard_list_window.h"

class DbLookupCombo;
class DbSpinEdit;
class QLabel;

class SeasonsWindow : public ClipboardListWindow {
    Q_OBJECT
  public:
    SeasonsWindow(data::RecordBook& book, WindowHost& host);

    // Creates the window, shows it modally and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void FormCreate();
    void NewActionExecute() override;
    void ChangeActionExecute() override;
    void OkActionExecute() override;
    void PrintRosterExecute() override;

  protected:
    bool RowModified() const override;
    QWidget* FirstEditControl() const override;
    bool RowDeletable() const override;
    void DeleteRow() override;
    void FormClose() override;

  private:
    QLabel* GridHeader;
    DbSpinEdit* YearEdit;
    DbSpinEdit* GameLengthEdit;
    DbLookupCombo* TeamEdit;
    // Seasons were added or deleted while the window was open.
    bool added_or_deleted_ = false;
    // A field of the row being entered or changed was set since New or Change.
    bool row_modified_ = false;
    data::Subscription row_change_;
};
