// The frame the teams and seasons windows share: a borderless window on the "CLIPBOARD"
// skin listing the rows of one shared table, with a red notice in place of an empty list
// and an edit panel below the list while one row is entered or changed. Its buttons run the
// actions New, Change, Delete, Ok, Cancel and Print, whose enabled states follow the table; Exit
// closes it. The window never puts the table into edit by itself, and it never closes with
// the row still in insert or edit: closing asks whether to save a changed row and cancels
// whatever was not saved.
#pragma once

#include <functional>
#include <vector>

#include "data/data_source.h"
#include "kit/skinned_dialog.h"

namespace data {
class RecordBook;
}
class DataAction;
class DbGrid;
class ImageButton;
class OutlinedLabel;
class QFrame;
class WindowHost;

class ClipboardListWindow : public SkinnedDialog {
    Q_OBJECT
  public:
    void RowsSourceStateChange();
    void NewActionUpdate();
    void ChangeActionUpdate();
    void DeleteActionUpdate();
    virtual void NewActionExecute() = 0;
    virtual void ChangeActionExecute();
    // The checks and the saving of the row; a refused row stays in its edit state.
    virtual void OkActionExecute() = 0;
    void CancelActionExecute();
    void DeleteActionExecute();
    // Print: enabled in browse state with at least one row.
    void PrintRosterUpdate();
    virtual void PrintRosterExecute() = 0;
    void ExitBtnClick();
    // The question on closing; the window closes in every case.
    void FormCloseQuery();
    // Shows the window modally with the main window's wallpaper switched off.
    void ShowModalWithoutWallpaper();

  public slots:
    void done(int result) override;

  protected:
    // The list shows these columns of `table` (set up by the window).
    ClipboardListWindow(data::RecordBook& book, data::EngineTable& table, int caption,
                       WindowHost& host);

    // The list or, when there is nothing to list and no row is being entered, the notice.
    void ListOrNotice();
    // Posts through `post`; an engine refusal is shown ("Duplicate Record" for a second row
    // with the same key, else the engine's own message) and returns false.
    bool PostRow(const std::function<void()>& post);
    // Runs once the window's own controls are in place: follows the table from now on.
    void StartFollowing();

    // Whether the row being entered or changed holds changes worth a question.
    virtual bool RowModified() const = 0;
    // Where the focus goes when the edit panel opens.
    virtual QWidget* FirstEditControl() const = 0;
    // Whether the current row is one that Delete may be offered for.
    virtual bool RowDeletable() const = 0;
    // Deletes the current row (and keeps the counters).
    virtual void DeleteRow() = 0;
    // After the closing question, before the window goes.
    virtual void FormClose() {}

    data::RecordBook& book_;
    WindowHost& host_;
    data::DataSource rows_source_;
    // Shown and hidden with the list.
    std::vector<QWidget*> list_controls_;

    DbGrid* Grid;
    OutlinedLabel* NoDataLabel;
    QFrame* EditPanel;
    ImageButton* NewBtn;
    ImageButton* EditBtn;
    ImageButton* DelBtn;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
    ImageButton* PrtBtn;
    ImageButton* ExitBtn;
    DataAction* NewAction;
    DataAction* ChangeAction;
    DataAction* DeleteAction;
    DataAction* OkAction;
    DataAction* CancelAction;
    DataAction* PrintRoster;

  private:
    ImageButton* MakeButton(const char* name, int caption, int glyph, int hoverGlyph, int row);
    void UpdateActions();

    data::Subscription state_change_;
    data::Subscription data_change_;
};
