/*
 * Makes the teams list window on top of TClipboardListForm: a one-column grid of names, a notice
 * that covers the same space when there are no rows, and an edit panel below the grid with one
 * edit for the name. While the window is open, the teams table uses its primary index, which gives
 * name order. FormDestroy sets the table back to the TeamNum index. The overrides give the base
 * class its insert, post, modified, deletable and delete steps.
 */
#include "games/teams_form.h"

#include <QFrame>
#include <QLabel>

#include "data/data_module.h"
#include "kit/fonts.h"
#include "kit/msg_form.h"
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

TTeamsForm::TTeamsForm(data::TDataModule1& module, WindowHost& host)
    : TClipboardListForm(module, module.TeamsTable(), STeamsCaption, host),
      TeamName(new DbEdit(EditPanel)) {
    setObjectName("TeamsForm");
    Grid->setObjectName("TeamGrid");
    Grid->setColumns({{"Name", kNameWidth}});
    Grid->setScrollBarFrom(kRowsShown + 1);
    // One rect sized from the column width and 19 rows serves the grid and the notice, so the
    // notice covers the list exactly.
    const QRect list(kListLeft, kListTop, Grid->widthForColumns(), Grid->heightForRows(kRowsShown));
    Grid->setGeometry(list);
    NoDataLabel->setGeometry(list);
    // The edit panel starts 4 pixels under the list and has the list's width.
    EditPanel->setGeometry(kListLeft, list.bottom() + 4, list.width(), 42);

    auto* prompt = new QLabel(LoadStr(STeamNameLabel), EditPanel);
    prompt->setObjectName("Label1");
    prompt->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    prompt->move(6, 3);
    TeamName->setObjectName("TeamName");
    TeamName->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    // The edit accepts no more characters than the column is wide: 30.
    TeamName->setMaxLength(kNameWidth);
    TeamName->setGeometry(6, 18, list.width() - 12, 20);
    TeamName->setField(DataSource1, module.TeamsTable().FieldByName("Name"));
    // Called last, after the edit is bound to the Name field.
    FormCreate();
}

TTeamsForm::~TTeamsForm() {
    FormDestroy();
}

void TTeamsForm::Execute(data::TDataModule1& module, WindowHost& host) {
    TTeamsForm form(module, host);
    form.ShowModalWithoutWallpaper();
}

void TTeamsForm::FormCreate() {
    StartFollowing();
    DataSource1.DataSet().SetIndexName("");  // the primary index: name order
}

void TTeamsForm::FormDestroy() {
    // Runs from the destructor, so the index is put back however the window closes.
    DataSource1.DataSet().SetIndexName(kTeamNumIndex);
}

void TTeamsForm::DataSetInsert1Execute() {
    data::TEngineTable& teams = DataSource1.DataSet();
    teams.Insert();
    // A new team's UsedNum starts at 0.
    teams.FieldByName("UsedNum").SetValue(0);
    ListOrNotice();
}

void TTeamsForm::DataSetPost1Execute() {
    OkBtn->setFocus();
    data::TEngineTable& teams = DataSource1.DataSet();
    // The name is stored as typed; the trimming only decides whether there is one.
    if (teams.FieldByName("Name").AsString().empty() || TeamName->text().trimmed().isEmpty()) {
        ShowMsg(LoadStr(SNeedName), mbOk);
        TeamName->setFocus();
        return;
    }
    // The list is refreshed only when PostRow reports that the post went through.
    if (PostRow([&teams] { teams.Post(); })) ListOrNotice();
}

bool TTeamsForm::RowModified() const {
    // Only the name edit's modified flag counts as a change to the row.
    return TeamName->isModified();
}

QWidget* TTeamsForm::FirstEditControl() const {
    return TeamName;
}

bool TTeamsForm::RowDeletable() const {
    // A row whose TeamID is null cannot be deleted.
    return !DataSource1.DataSet().FieldByName("TeamID").IsNull();
}

void TTeamsForm::DeleteRow() {
    DataSource1.DataSet().Delete();
}

void TTeamsForm::PrintRosterExecute() {
    host_.Open(Opener::PrintRoster);
}
