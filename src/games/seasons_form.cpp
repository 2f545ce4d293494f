/*
 * TSeasonsForm lists the seasons table in a fixed-width grid under a matching heading, and edits
 * the current row through a panel of year, innings and team controls bound to DataSource1. A
 * data-change subscription marks the row as modified when a field changes during edit or insert.
 * Insert refuses to start without a team and fills in defaults; posting checks the team and the
 * year before saving through data::SaveSeason. Additions and deletions are remembered, so that
 * closing runs the module's season marking and tells the host.
 */
#include "games/seasons_form.h"

#include <QDate>
#include <QFrame>
#include <QLabel>

#include "data/data_module.h"
#include "data/season_team_flows.h"
#include "kit/fonts.h"
#include "kit/msg_form.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/db_grid.h"
#include "widgets/db_lookup_combo.h"
#include "widgets/db_spin_edit.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

constexpr int kListLeft = 22;
constexpr int kHeaderTop = 62;
constexpr int kListTop = 78;
// The list shows this many seasons; one more brings the scroll bar.
constexpr int kRowsShown = 18;
// Posting refuses a year below this, although the year edit itself accepts 0 to 9999.
constexpr int kLowestYear = 1000;
// The innings a new season starts with, inside the edit's range of 6 to 9.
constexpr int kNewGameLength = 9;

// Puts a bold caption at y 3 of the edit panel; each control is placed below its caption at the
// same left and at y 18.
QLabel* AddPanelLabel(QWidget* panel, const char* name, int text, int left) {
    auto* label = new QLabel(LoadStr(text), panel);
    label->setObjectName(name);
    label->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    label->move(left, 3);
    return label;
}

}  // namespace

TSeasonsForm::TSeasonsForm(data::TDataModule1& module, WindowHost& host)
    : TClipboardListForm(module, module.SeasonsTable(), SSeasonsCaption, host),
      GridHeader(new QLabel(LoadStr(SSeasonGridHeader), this)),
      YearEdit(new DbSpinEdit(EditPanel)),
      GameLengthEdit(new DbSpinEdit(EditPanel)),
      TeamEdit(new DbLookupCombo(EditPanel)) {
    setObjectName("SeasonsForm");
    Grid->setObjectName("SeasonGrid");
    // A face of even letter widths, so the heading's words stand above their columns.
    Grid->setFont(DesignFont(QStringLiteral("Courier New"), 11, false));
    Grid->setColumns({{"Year", 6}, {"TeamName", 20}, {"GameLength", 2, Qt::AlignCenter}});
    Grid->setScrollBarFrom(kRowsShown + 1);
    // The list is as wide as its columns and as tall as 18 rows; the scroll bar appears only from
    // the 19th season.
    const QRect list(kListLeft, kListTop, Grid->widthForColumns(), Grid->heightForRows(kRowsShown));
    Grid->setGeometry(list);
    // Raising the top by kHeaderTop - kListTop (-16) makes the no-data notice cover the heading as
    // well as the list.
    NoDataLabel->setGeometry(list.adjusted(0, kHeaderTop - kListTop, 0, 0));
    EditPanel->setGeometry(kListLeft, list.bottom() + 4, list.width(), 42);

    GridHeader->setObjectName("GridHeader");
    GridHeader->setFont(Grid->font());
    GridHeader->setGeometry(kListLeft + 4, kHeaderTop, list.width(), kListTop - kHeaderTop);
    listControls_.push_back(GridHeader);

    data::TEngineTable& seasons = module.SeasonsTable();
    const QFont editFont = DesignFont(QStringLiteral("MS Sans Serif"), 11, false);
    AddPanelLabel(EditPanel, "Label1", SYearLabel, 6);
    YearEdit->setObjectName("YearEdit");
    YearEdit->setFont(editFont);
    YearEdit->setRange(0, 9999);
    YearEdit->setSingleStep(1);
    YearEdit->setMask(QStringLiteral("####"));
    YearEdit->setGeometry(6, 18, 56, 20);
    YearEdit->setField(DataSource1, seasons.FieldByName("Year"), DbSpinEdit::Stores::Text);

    AddPanelLabel(EditPanel, "Label2", SInningsLabel, 68);
    GameLengthEdit->setObjectName("GameLengthEdit");
    GameLengthEdit->setFont(editFont);
    GameLengthEdit->setRange(6, 9);
    GameLengthEdit->setSingleStep(1);
    GameLengthEdit->setMask(QStringLiteral("#"));
    GameLengthEdit->setGeometry(68, 18, 44, 20);
    GameLengthEdit->setField(DataSource1, seasons.FieldByName("GameLength"),
                             DbSpinEdit::Stores::Integer);

    AddPanelLabel(EditPanel, "Label3", STeamLabel, 118);
    TeamEdit->setObjectName("TeamEdit");
    TeamEdit->setFont(editFont);
    TeamEdit->setGeometry(118, 18, list.width() - 124, 20);
    TeamEdit->setField(DataSource1, seasons.FieldByName("TeamID"), module.TeamsTable(), "TeamID",
                       "Name");

    // Notifications without a field, and any that arrive outside edit or insert, leave
    // rowModified_ unchanged.
    rowChange_ = DataSource1.OnDataChange([this](const data::TField* changed) {
        if (changed != nullptr && DataSource1.DataSet().InEditOrInsert()) rowModified_ = true;
    });
    FormCreate();
}

void TSeasonsForm::Execute(data::TDataModule1& module, WindowHost& host) {
    TSeasonsForm form(module, host);
    form.ShowModalWithoutWallpaper();
}

void TSeasonsForm::FormCreate() {
    StartFollowing();
    addedOrDeleted_ = false;
}

// A season needs a team to post, so with no teams the user is told and the teams window opens
// instead of a new row.
void TSeasonsForm::DataSetInsert1Execute() {
    if (module_.TeamsTable().IsEmpty()) {
        ShowMsg(LoadStr(SNeedTeamFirst), mbOk);
        host_.Open(Opener::Teams);
        return;
    }
    data::TEngineTable& seasons = DataSource1.DataSet();
    YearEdit->setLocked(false);
    rowModified_ = false;
    // The defaults follow Insert so that they land in the new row: 9 innings, this year, no uses
    // yet, and the current user's number.
    seasons.Insert();
    seasons.FieldByName("GameLength").SetValue(kNewGameLength);
    YearEdit->setValue(QDate::currentDate().year());
    seasons.FieldByName("UsedNum").SetValue(0);
    seasons.FieldByName("UserNum").SetValue(module_.UserTable().FieldByName("UserNum").Value());
    ListOrNotice();
}

void TSeasonsForm::DataSetEdit1Execute() {
    data::TEngineTable& seasons = DataSource1.DataSet();
    // A season with games keeps its year, so that its games stay within it.
    YearEdit->setLocked(seasons.FieldByName("UsedNum").AsInteger() > 0);
    rowModified_ = false;
    seasons.Edit();
}

void TSeasonsForm::DataSetPost1Execute() {
    OkBtn->setFocus();
    data::TEngineTable& seasons = DataSource1.DataSet();
    if (seasons.FieldByName("TeamID").IsNull()) {
        ShowMsg(LoadStr(STeamNeeded), mbOk);
        TeamEdit->setFocus();
        return;
    }
    if (YearEdit->value() < kLowestYear) {
        ShowMsg(LoadStr(SBadYear), mbOk);
        YearEdit->setFocus();
        return;
    }
    // Read before PostRow runs, so that it still reflects whether this was a new row.
    const bool added = seasons.State() == data::DataSetState::kInsert;
    // A false result leaves the row open for correction and skips both the list refresh and the
    // flag.
    if (!PostRow([this] { data::SaveSeason(module_); })) return;
    ListOrNotice();
    if (added) addedOrDeleted_ = true;
}

bool TSeasonsForm::RowModified() const {
    return rowModified_;
}

QWidget* TSeasonsForm::FirstEditControl() const {
    return YearEdit;
}

bool TSeasonsForm::RowDeletable() const {
    return !DataSource1.DataSet().FieldByName("TeamID").IsNull();
}

void TSeasonsForm::DeleteRow() {
    data::DeleteSeason(module_);
    addedOrDeleted_ = true;
}

void TSeasonsForm::FormClose() {
    // Only additions or deletions, not changed rows, run the season marking and notify the host.
    if (!addedOrDeleted_) return;
    module_.MarkSeasonRange();
    module_.UpdateSeasonMarks();
    host_.SeasonsChanged();
}

void TSeasonsForm::PrintRosterExecute() {
    host_.Open(Opener::PrintGames);
}
