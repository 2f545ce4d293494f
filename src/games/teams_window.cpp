/*
 * Makes the teams window on top of ClipboardListWindow: a grid listing team names in one column, a
 * no-data label laid over the same rect, and a panel under the list with an edit bound to the Name
 * field. The constructor ends by calling FormCreate, which puts the teams table on its primary
 * index, in name order. The destructor calls FormDestroy, which sets the table back to the TeamNum
 * index. The overridden actions and queries give the base class the rules for adding, posting and
 * deleting a team.
 */
#include "games/teams_window.h"

#include <QFrame>
#include <QLabel>

#include "data/record_book.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/db_edit.h"
#include "widgets/db_grid.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

constexpr int kListLeft = 22;
constexpr int kListTop = 64;
// The list shows this many teams; one more brings the scroll bar.
constexpr int kRowsShown = 19;
constexpr int kNameWidth = 30;
// The index the rest of the program reads the teams in (by TeamID).
constexpr const char* kTeamNumIndex = "TeamNum";

}  // namespace

TeamsWindow::TeamsWindow(data::RecordBook& book, WindowHost& host)
    : ClipboardListWindow(book, book.TeamsTable(), STeamsCaption, host),
      TeamName(new DbEdit(EditPanel)) {
    setObjectName("TeamsWindow");
    Grid->setObjectName("TeamGrid");
    Grid->setColumns({{"Name", kNameWidth}});
    Grid->setScrollBarFrom(kRowsShown + 1);
    // The grid and the no-data label share one rect, built from the column width and room for 19
    // rows.
    const QRect list(kListLeft, kListTop, Grid->widthForColumns(), Grid->heightForRows(kRowsShown));
    Grid->setGeometry(list);
    NoDataLabel->setGeometry(list);
    // The panel sits 4 pixels below the list and matches its width.
    EditPanel->setGeometry(kListLeft, list.bottom() + 4, list.width(), 42);

    auto* prompt = new QLabel(LoadStr(STeamNameLabel), EditPanel);
    prompt->setObjectName("TeamNameLabel");
    prompt->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    prompt->move(6, 3);
    TeamName->setObjectName("TeamName");
    TeamName->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    // The name is limited to the grid column's width of 30 characters.
    TeamName->setMaxLength(kNameWidth);
    TeamName->setGeometry(6, 18, list.width() - 12, 20);
    TeamName->setField(rows_source_, book.TeamsTable().FieldByName("Name"));
    // Comes after the name edit is bound, so the base class starts following with the edit ready.
    FormCreate();
}

TeamsWindow::~TeamsWindow() {
    FormDestroy();
}

void TeamsWindow::Execute(data::RecordBook& book, WindowHost& host) {
    TeamsWindow form(book, host);
    form.ShowModalWithoutWallpaper();
}

void TeamsWindow::FormCreate() {
    StartFollowing();
    rows_source_.DataSet().SetIndexName("");  // the primary index: name order
}

void TeamsWindow::FormDestroy() {
    // Done in the destructor, so every way of closing the window restores the index.
    rows_source_.DataSet().SetIndexName(kTeamNumIndex);
}

void TeamsWindow::NewActionExecute() {
    data::EngineTable& teams = rows_source_.DataSet();
    teams.Insert();
    // Every new team starts with UsedNum set to 0.
    teams.FieldByName("UsedNum").SetValue(0);
    ListOrNotice();
}

void TeamsWindow::OkActionExecute() {
    OkBtn->setFocus();
    data::EngineTable& teams = rows_source_.DataSet();
    // The name is stored as typed; the trimming only decides whether there is one.
    if (teams.FieldByName("Name").AsString().empty() || TeamName->text().trimmed().isEmpty()) {
        ShowMsg(LoadStr(SNeedName), mbOk);
        TeamName->setFocus();
        return;
    }
    // ListOrNotice runs only when PostRow returns true.
    if (PostRow([&teams] { teams.Post(); })) ListOrNotice();
}

bool TeamsWindow::RowModified() const {
    // A row counts as modified only through the name edit's flag.
    return TeamName->isModified();
}

QWidget* TeamsWindow::FirstEditControl() const {
    return TeamName;
}

bool TeamsWindow::RowDeletable() const {
    // Rows with a null TeamID are never offered for deletion.
    return !rows_source_.DataSet().FieldByName("TeamID").IsNull();
}

void TeamsWindow::DeleteRow() {
    rows_source_.DataSet().Delete();
}

void TeamsWindow::PrintRosterExecute() {
    host_.Open(Opener::PrintRoster);
}
