/*
 * Shows one engine table as a list dialog. It has a data grid, buttons for new, change, delete,
 * OK, cancel, print and exit, an edit panel visible while a row is inserted or edited, and a red
 * notice instead of the list when the table is empty. Each table button belongs to a DataAction
 * whose enable predicate reads the table's state. StartFollowing ties those predicates and the
 * edit controls to the data source's state and data changes. done saves or drops an open row
 * before the dialog ends.
 */
#include "games/clipboard_list_window.h"

#include <QFrame>

#include "data/record_book.h"
#include "data/season_team_flows.h"
#include "engine/engine_error.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/modal_window.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "widgets/data_action.h"
#include "widgets/db_grid.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

constexpr QSize kClientSize(350, 412);
constexpr int kButtonLeft = 246;
constexpr int kButtonTop = 66;
// The button rows are 44 pixels apart starting at y 66. Row 6, Exit, spans 330 to 366 of the
// 412-high client area.
constexpr int kButtonPitch = 44;
constexpr QSize kButtonSize(86, 36);
constexpr int kButtonFontSize = 13;

// Glyphs of ButtonGlyphs: normal and hover.
constexpr int kNewGlyph = 40;
constexpr int kChangeGlyph = 19;
constexpr int kDeleteGlyph = 3;
constexpr int kDeleteHoverGlyph = 32;
constexpr int kOkGlyph = 4;
constexpr int kOkHoverGlyph = 33;
constexpr int kCancelGlyph = 55;
constexpr int kPrintGlyph = 26;
constexpr int kExitGlyph = 5;
constexpr int kExitHoverGlyph = 43;

}  // namespace

ClipboardListWindow::ClipboardListWindow(data::RecordBook& book, data::EngineTable& table,
                                       int caption, WindowHost& host)
    : SkinnedDialog(kClientSize, host, QStringLiteral("CLIPBOARD")),
      book_(book),
      host_(host),
      rows_source_(table),
      Grid(new DbGrid(this)),
      NoDataLabel(new OutlinedLabel(this)),
      EditPanel(new QFrame(this)),
      NewBtn(MakeButton("NewBtn", SNewBtn, kNewGlyph, kNewGlyph, 0)),
      EditBtn(MakeButton("EditBtn", SChangeBtn, kChangeGlyph, kChangeGlyph, 1)),
      DelBtn(MakeButton("DelBtn", SDeleteBtn, kDeleteGlyph, kDeleteHoverGlyph, 2)),
      OkBtn(MakeButton("OkBtn", SOkBtn, kOkGlyph, kOkHoverGlyph, 3)),
      CancelBtn(MakeButton("CancelBtn", SCancelBtn, kCancelGlyph, kCancelGlyph, 4)),
      PrtBtn(MakeButton("PrtBtn", SPrintBtn, kPrintGlyph, kPrintGlyph, 5)),
      ExitBtn(MakeButton("ExitBtn", SCloseExitBtn, kExitGlyph, kExitHoverGlyph, 6)),
      NewAction(new DataAction(this)),
      ChangeAction(new DataAction(this)),
      DeleteAction(new DataAction(this)),
      OkAction(new DataAction(this)),
      CancelAction(new DataAction(this)),
      PrintRoster(new DataAction(this)) {
    setWindowTitle(LoadStr(caption));

    Grid->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    Grid->setDataSource(rows_source_);
    list_controls_.push_back(Grid);

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 24, true));
    NoDataLabel->setFaceColor(Qt::red);
    NoDataLabel->setExtrudeDepth(2);
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setText(LoadStr(SNoDataNotice));

    EditPanel->setObjectName("EditPanel");
    EditPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    EditPanel->setStyleSheet(QStringLiteral("QFrame#EditPanel { background: white; }"));

    // Gives an action its run and enable callbacks and hands it the button it drives.
    const auto bind = [](DataAction* action, ImageButton* button, std::function<void()> execute,
                         std::function<bool()> update) {
        action->setOnExecute(std::move(execute));
        action->setOnUpdate(std::move(update));
        action->addButton(button);
    };
    // New is enabled only in browse state, so no second row can be started while one is open.
    bind(
        NewAction, NewBtn, [this] { NewActionExecute(); },
        [this] { return rows_source_.DataSet().State() == data::DataSetState::kBrowse; });
    bind(
        ChangeAction, EditBtn, [this] { ChangeActionExecute(); },
        [this] {
            const data::EngineTable& rows = rows_source_.DataSet();
            return rows.State() == data::DataSetState::kBrowse && !rows.IsEmpty();
        });
    bind(
        DeleteAction, DelBtn, [this] { DeleteActionExecute(); },
        [this] {
            const data::EngineTable& rows = rows_source_.DataSet();
            // Delete needs RowDeletable as well as browse state.
            return rows.State() == data::DataSetState::kBrowse && RowDeletable();
        });
    // Enter saves the row being entered or changed.
    OkBtn->setDefault(true);
    // OK and Cancel have no predicate; RowsSourceStateChange turns them on and off with editing.
    bind(OkAction, OkBtn, [this] { OkActionExecute(); }, {});
    bind(CancelAction, CancelBtn, [this] { CancelActionExecute(); }, {});
    bind(
        PrintRoster, PrtBtn, [this] { PrintRosterExecute(); },
        [this] {
            const data::EngineTable& rows = rows_source_.DataSet();
            return rows.State() == data::DataSetState::kBrowse && !rows.IsEmpty();
        });
    connect(ExitBtn, &ImageButton::clicked, this, &ClipboardListWindow::ExitBtnClick);
    connect(Grid, &DbGrid::doubleClicked, this, [this] {
        // Obeys the same rule as the Change button: browse state and at least one row.
        if (ChangeAction->isEnabled()) ChangeActionExecute();
    });
}

ImageButton* ClipboardListWindow::MakeButton(const char* name, int caption, int glyph,
                                            int hoverGlyph, int row) {
    ImageButton* button = MakeGlyphButton(this, name, caption, kButtonFontSize, glyph, hoverGlyph);
    button->setGeometry(QRect(QPoint(kButtonLeft, kButtonTop + row * kButtonPitch), kButtonSize));
    return button;
}

void ClipboardListWindow::StartFollowing() {
    // A state change first switches the edit controls and then the actions; a data change only
    // re-runs the action predicates.
    state_change_ = rows_source_.OnStateChange([this] {
        RowsSourceStateChange();
        UpdateActions();
    });
    data_change_ = rows_source_.OnDataChange([this](const data::Field*) { UpdateActions(); });
    // Applies both handlers and the list check once, so the controls reflect the current state
    // before any change arrives.
    RowsSourceStateChange();
    UpdateActions();
    ListOrNotice();
}

void ClipboardListWindow::ListOrNotice() {
    const data::EngineTable& table = rows_source_.DataSet();
    // The list stays while a row is open, so the first row inserted into an empty table can be
    // seen; the kSetKey state keeps it too.
    const bool list =
        !table.IsEmpty() || table.InEditOrInsert() || table.State() == data::DataSetState::kSetKey;
    for (QWidget* control : list_controls_) control->setVisible(list);
    NoDataLabel->setVisible(!list);
}

void ClipboardListWindow::RowsSourceStateChange() {
    const data::EngineTable& table = rows_source_.DataSet();
    const bool editing = table.InEditOrInsert();
    OkAction->setEnabled(editing);
    CancelAction->setEnabled(editing);
    // With a row open the grid is disabled so the user cannot leave the unsaved row, and Exit
    // waits for browse state.
    Grid->setEnabled(!editing);
    ExitBtn->setEnabled(table.State() == data::DataSetState::kBrowse);
    EditPanel->setVisible(editing);
    if (editing) FirstEditControl()->setFocus();
}

void ClipboardListWindow::UpdateActions() {
    NewActionUpdate();
    ChangeActionUpdate();
    DeleteActionUpdate();
    PrintRosterUpdate();
}

void ClipboardListWindow::NewActionUpdate() {
    NewAction->update();
}
void ClipboardListWindow::ChangeActionUpdate() {
    ChangeAction->update();
}
void ClipboardListWindow::DeleteActionUpdate() {
    DeleteAction->update();
}

void ClipboardListWindow::PrintRosterUpdate() {
    PrintRoster->update();
}

void ClipboardListWindow::ChangeActionExecute() {
    // The state change that follows shows the edit panel and focuses its first control.
    rows_source_.DataSet().Edit();
}

void ClipboardListWindow::CancelActionExecute() {
    rows_source_.DataSet().Cancel();
    // After an insert into an empty table is cancelled the table is empty again, so the notice may
    // return.
    ListOrNotice();
}

// Runs post. An engine error is reported, as a fixed text for a duplicate key and as its own
// message otherwise, and false keeps the row open. Exceptions of any other type are not caught
// here.
bool ClipboardListWindow::PostRow(const std::function<void()>& post) {
    try {
        post();
        return true;
    } catch (const engine::EEngineError& error) {
        ShowMsg(error.Code() == engine::kDuplicateKey ? LoadStr(SDuplicateRecord)
                                                      : QString::fromUtf8(error.what()),
                mbOk);
        return false;
    }
}

void ClipboardListWindow::DeleteActionExecute() {
    // A transaction in progress refuses the delete without a message; a row in use gets one.
    switch (data::DeleteRefusalOf(book_, rows_source_.DataSet())) {
        case data::DeleteRefusal::kInUse:
            ShowMsg(LoadStr(SCannotDeleteInUse), mbOk);
            return;
        case data::DeleteRefusal::kTransactionActive:
            return;
        case data::DeleteRefusal::kNone:
            break;
    }
    if (ShowMsg(LoadStr(SDeleteQuestion), mbYes | mbNo) != idYes) return;
    // The wait cursor stays up until the method returns, including any failure message.
    const WaitCursor hourglass;
    try {
        DeleteRow();
        // Removing the last row empties the table, so the notice comes back.
        ListOrNotice();
    } catch (const std::exception&) {
        // Any standard exception from the delete gets the same fixed message.
        ShowMsg(LoadStr(SDeleteFailed), mbOk);
    }
}

void ClipboardListWindow::ExitBtnClick() {
    close();
}

void ClipboardListWindow::FormCloseQuery() {
    data::EngineTable& table = rows_source_.DataSet();
    if (!table.InEditOrInsert()) return;
    // The question comes only for a changed row; an unchanged open row is simply cancelled below.
    if (RowModified() && ShowMsg(LoadStr(SSaveChangesQuestion), mbYes | mbNo) == idYes) {
        OkActionExecute();
    }
    // A row the checks or the engine refused is dropped too: the shared table never stays
    // in insert or edit once the window has gone.
    if (table.InEditOrInsert()) CancelActionExecute();
}

void ClipboardListWindow::done(int result) {
    // Settles the open row before FormClose and before the base class ends the dialog.
    FormCloseQuery();
    FormClose();
    SkinnedDialog::done(result);
}

void ClipboardListWindow::ShowModalWithoutWallpaper() {
    ExecWithoutWallpaper(*this, host_);
}
