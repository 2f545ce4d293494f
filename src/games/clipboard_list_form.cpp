/*
 * Shows one engine table as a list dialog. It has a data grid, New, Change, Delete, OK, Cancel,
 * Print and Exit buttons, an edit panel shown while a row is open, and a red notice in place of
 * the list when there are no rows. Each table button is driven by a DataAction whose enable
 * predicate reads the table's state. StartFollowing subscribes to the data source, so that state
 * changes re-run those predicates and switch the panel, the grid and OK/Cancel. Closing through
 * done first saves or drops an open row.
 */
#include "games/clipboard_list_form.h"

#include <QFrame>

#include "data/data_module.h"
#include "data/season_team_flows.h"
#include "engine/engine_error.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/modal_window.h"
#include "kit/msg_form.h"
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
// The buttons sit 44 pixels apart from y 66. Exit, row 6, starts at 330 and ends at 366, inside
// the 412-high client area.
constexpr int kButtonPitch = 44;
constexpr QSize kButtonSize(86, 36);
constexpr int kButtonFontSize = 13;

// Glyphs of ImageList1: normal and hover.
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

TClipboardListForm::TClipboardListForm(data::TDataModule1& module, data::TEngineTable& table,
                                       int caption, WindowHost& host)
    : SkinnedWindow(kClientSize, &host.HostWindow()),
      module_(module),
      host_(host),
      DataSource1(table),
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
      DataSetInsert1(new DataAction(this)),
      DataSetEdit1(new DataAction(this)),
      DataSetDelete1(new DataAction(this)),
      DataSetPost1(new DataAction(this)),
      DataSetCancel1(new DataAction(this)),
      PrintRoster(new DataAction(this)) {
    setWindowTitle(LoadStr(caption));
    LoadFormSkin(QStringLiteral("CLIPBOARD"), fcImageForm1());
    const QWidget& over = host.HostWindow();
    // Centres the window on the host window by aligning the two centres in global coordinates.
    move(over.mapToGlobal(over.rect().center()) - rect().center());

    Grid->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    Grid->setDataSource(DataSource1);
    listControls_.push_back(Grid);

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 24, true));
    NoDataLabel->setFaceColor(Qt::red);
    NoDataLabel->setExtrudeDepth(2);
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setText(LoadStr(SNoDataNotice));

    EditPanel->setObjectName("EditPanel");
    EditPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    EditPanel->setStyleSheet(QStringLiteral("QFrame#EditPanel { background: white; }"));

    // Attaches a button to an action and gives the action its run and enable callbacks.
    const auto bind = [](DataAction* action, ImageButton* button, std::function<void()> execute,
                         std::function<bool()> update) {
        action->setOnExecute(std::move(execute));
        action->setOnUpdate(std::move(update));
        action->addButton(button);
    };
    // New works only in browse state, so a second row cannot be started while one is open.
    bind(
        DataSetInsert1, NewBtn, [this] { DataSetInsert1Execute(); },
        [this] { return DataSource1.DataSet().State() == data::DataSetState::kBrowse; });
    bind(
        DataSetEdit1, EditBtn, [this] { DataSetEdit1Execute(); },
        [this] {
            const data::TEngineTable& rows = DataSource1.DataSet();
            return rows.State() == data::DataSetState::kBrowse && !rows.IsEmpty();
        });
    bind(
        DataSetDelete1, DelBtn, [this] { DataSetDelete1Execute(); },
        [this] {
            const data::TEngineTable& rows = DataSource1.DataSet();
            return rows.State() == data::DataSetState::kBrowse && RowDeletable();
        });
    // OK and Cancel get no predicate; DataSource1StateChange enables them directly when editing
    // starts or ends.
    bind(DataSetPost1, OkBtn, [this] { DataSetPost1Execute(); }, {});
    bind(DataSetCancel1, CancelBtn, [this] { DataSetCancel1Execute(); }, {});
    bind(
        PrintRoster, PrtBtn, [this] { PrintRosterExecute(); },
        [this] {
            const data::TEngineTable& rows = DataSource1.DataSet();
            return rows.State() == data::DataSetState::kBrowse && !rows.IsEmpty();
        });
    connect(ExitBtn, &ImageButton::clicked, this, &TClipboardListForm::ExitBtnClick);
    connect(Grid, &DbGrid::doubleClicked, this, [this] {
        // A double click starts editing only when Change is enabled, that is in browse state with
        // at least one row.
        if (DataSetEdit1->isEnabled()) DataSetEdit1Execute();
    });
}

ImageButton* TClipboardListForm::MakeButton(const char* name, int caption, int glyph,
                                            int hoverGlyph, int row) {
    ImageButton* button = MakeGlyphButton(this, name, caption, kButtonFontSize, glyph, hoverGlyph);
    button->setGeometry(QRect(QPoint(kButtonLeft, kButtonTop + row * kButtonPitch), kButtonSize));
    return button;
}

void TClipboardListForm::StartFollowing() {
    // A state change first reconfigures the edit controls and then the actions; a data change only
    // re-runs the action predicates.
    stateChange_ = DataSource1.OnStateChange([this] {
        DataSource1StateChange();
        UpdateActions();
    });
    dataChange_ = DataSource1.OnDataChange([this](const data::TField*) { UpdateActions(); });
    // Runs both handlers and the list check once, so the controls match the table's present state
    // without waiting for a change.
    DataSource1StateChange();
    UpdateActions();
    ListOrNotice();
}

void TClipboardListForm::ListOrNotice() {
    const data::TEngineTable& table = DataSource1.DataSet();
    // The list stays up while a row is being inserted, so a first row typed into an empty table is
    // visible; kSetKey keeps it up as well.
    const bool list =
        !table.IsEmpty() || table.InEditOrInsert() || table.State() == data::DataSetState::kSetKey;
    for (QWidget* control : listControls_) control->setVisible(list);
    NoDataLabel->setVisible(!list);
}

void TClipboardListForm::DataSource1StateChange() {
    const data::TEngineTable& table = DataSource1.DataSet();
    const bool editing = table.InEditOrInsert();
    DataSetPost1->setEnabled(editing);
    DataSetCancel1->setEnabled(editing);
    // The grid is disabled while a row is open, so the user cannot move off an unsaved row; Exit
    // likewise works only in browse state.
    Grid->setEnabled(!editing);
    ExitBtn->setEnabled(table.State() == data::DataSetState::kBrowse);
    EditPanel->setVisible(editing);
    if (editing) FirstEditControl()->setFocus();
}

void TClipboardListForm::UpdateActions() {
    DataSetInsert1Update();
    DataSetEdit1Update();
    DataSetDelete1Update();
    PrintRosterUpdate();
}

void TClipboardListForm::DataSetInsert1Update() {
    DataSetInsert1->update();
}
void TClipboardListForm::DataSetEdit1Update() {
    DataSetEdit1->update();
}
void TClipboardListForm::DataSetDelete1Update() {
    DataSetDelete1->update();
}

void TClipboardListForm::PrintRosterUpdate() {
    PrintRoster->update();
}

void TClipboardListForm::DataSetEdit1Execute() {
    // The resulting state change shows the edit panel and focuses its first control.
    DataSource1.DataSet().Edit();
}

void TClipboardListForm::DataSetCancel1Execute() {
    DataSource1.DataSet().Cancel();
    // Cancelling an insert into an empty table leaves it empty again, so the notice may have to
    // return.
    ListOrNotice();
}

// Runs the given post. An engine error is shown, as a fixed text for a duplicate key and as the
// engine's message otherwise, and false is returned so the row stays open. Exceptions of other
// types pass through.
bool TClipboardListForm::PostRow(const std::function<void()>& post) {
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

void TClipboardListForm::DataSetDelete1Execute() {
    switch (data::DeleteRefusalOf(module_, DataSource1.DataSet())) {
        case data::DeleteRefusal::kInUse:
            ShowMsg(LoadStr(SCannotDeleteInUse), mbOk);
            return;
        case data::DeleteRefusal::kTransactionActive:
            return;
        case data::DeleteRefusal::kNone:
            break;
    }
    if (ShowMsg(LoadStr(SDeleteQuestion), mbYes | mbNo) != idYes) return;
    // Keeps the wait cursor up until the method returns, covering the delete and any failure
    // message.
    const WaitCursor hourglass;
    try {
        DeleteRow();
        // Deleting the last row empties the table, which brings back the notice.
        ListOrNotice();
    } catch (const std::exception&) {
        // Any standard exception from the delete is reported with one fixed message.
        ShowMsg(LoadStr(SDeleteFailed), mbOk);
    }
}

void TClipboardListForm::ExitBtnClick() {
    close();
}

void TClipboardListForm::FormCloseQuery() {
    data::TEngineTable& table = DataSource1.DataSet();
    if (!table.InEditOrInsert()) return;
    // Asks only when the row has changed; an unchanged open row goes straight to the cancel below.
    if (RowModified() && ShowMsg(LoadStr(SSaveChangesQuestion), mbYes | mbNo) == idYes) {
        DataSetPost1Execute();
    }
    // A row the checks or the engine refused is dropped too: the shared table never stays
    // in insert or edit once the window has gone.
    if (table.InEditOrInsert()) DataSetCancel1Execute();
}

void TClipboardListForm::done(int result) {
    // The open row is settled before FormClose runs and before the base class ends the dialog.
    FormCloseQuery();
    FormClose();
    SkinnedWindow::done(result);
}

void TClipboardListForm::ShowModalWithoutWallpaper() {
    ExecWithoutWallpaper(*this, host_);
}
