/*
 * SeasonsWindow edits the record book's seasons table. A fixed-width grid with a heading lists the
 * rows, and a panel of year, innings and team controls bound to rows_source_ edits the current
 * one. Starting and checking an entry are left to data::BeginSeasonEntry and
 * data::CheckSeasonEntry, and the refusal that comes back picks the message and the control to
 * focus. A subscription flags the row as modified on field changes during edit or insert. Any
 * addition or deletion makes closing move the book to its last season.
 */
#include "games/seasons_window.h"

#include <QDate>
#include <QFrame>
#include <QLabel>

#include "data/record_book.h"
#include "data/season_team_flows.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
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
// The 16 pixels between kHeaderTop and here hold the column heading, drawn in the grid's font and
// offset 4 pixels to the right.
constexpr int kListTop = 78;
// The list shows this many seasons; one more brings the scroll bar.
constexpr int kRowsShown = 18;

// Puts a bold caption at the panel's top; the control beneath it shares its left edge and sits at
// y 18.
QLabel* AddPanelLabel(QWidget* panel, const char* name, int text, int left) {
    auto* label = new QLabel(LoadStr(text), panel);
    label->setObjectName(name);
    label->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    label->move(left, 3);
    return label;
}

}  // namespace

SeasonsWindow::SeasonsWindow(data::RecordBook& book, WindowHost& host)
    : ClipboardListWindow(book, book.SeasonsTable(), SSeasonsCaption, host),
      GridHeader(new QLabel(LoadStr(SSeasonGridHeader), this)),
      YearEdit(new DbSpinEdit(EditPanel)),
      GameLengthEdit(new DbSpinEdit(EditPanel)),
      TeamEdit(new DbLookupCombo(EditPanel)) {
    setObjectName("SeasonsWindow");
    Grid->setObjectName("SeasonGrid");
    // A face of even letter widths, so the heading's words stand above their columns.
    Grid->setFont(DesignFont(QStringLiteral("Courier New"), 11, false));
    Grid->setColumns({{"Year", 6}, {"TeamName", 20}, {"GameLength", 2, Qt::AlignCenter}});
    // Eighteen rows fit; the scroll bar is set to come with a 19th.
    Grid->setScrollBarFrom(kRowsShown + 1);
    const QRect list(kListLeft, kListTop, Grid->widthForColumns(), Grid->heightForRows(kRowsShown));
    Grid->setGeometry(list);
    // The no-data notice starts at kHeaderTop, 16 pixels above the list, so it hides the heading
    // area too.
    NoDataLabel->setGeometry(list.adjusted(0, kHeaderTop - kListTop, 0, 0));
    EditPanel->setGeometry(kListLeft, list.bottom() + 4, list.width(), 42);

    GridHeader->setObjectName("GridHeader");
    GridHeader->setFont(Grid->font());
    GridHeader->setGeometry(kListLeft + 4, kHeaderTop, list.width(), kListTop - kHeaderTop);
    list_controls_.push_back(GridHeader);

    data::EngineTable& seasons = book.SeasonsTable();
    const QFont editFont = DesignFont(QStringLiteral("MS Sans Serif"), 11, false);
    AddPanelLabel(EditPanel, "YearLabel", SYearLabel, 6);
    YearEdit->setObjectName("YearEdit");
    YearEdit->setFont(editFont);
    YearEdit->setRange(0, 9999);
    YearEdit->setSingleStep(1);
    YearEdit->setMask(QStringLiteral("####"));
    YearEdit->setGeometry(6, 18, 56, 20);
    // The year field is written as text, the innings as an integer.
    YearEdit->setField(rows_source_, seasons.FieldByName("Year"), DbSpinEdit::Stores::Text);

    AddPanelLabel(EditPanel, "InningsLabel", SInningsLabel, 68);
    GameLengthEdit->setObjectName("GameLengthEdit");
    GameLengthEdit->setFont(editFont);
    GameLengthEdit->setRange(6, 9);
    GameLengthEdit->setSingleStep(1);
    GameLengthEdit->setMask(QStringLiteral("#"));
    GameLengthEdit->setGeometry(68, 18, 44, 20);
    GameLengthEdit->setField(rows_source_, seasons.FieldByName("GameLength"),
                             DbSpinEdit::Stores::Integer);

    AddPanelLabel(EditPanel, "TeamLabel", STeamLabel, 118);
    TeamEdit->setObjectName("TeamEdit");
    TeamEdit->setFont(editFont);
    TeamEdit->setGeometry(118, 18, list.width() - 124, 20);
    TeamEdit->setField(rows_source_, seasons.FieldByName("TeamID"), book.TeamsTable(), "TeamID",
                       "Name");

    // Only a named field changing while the table edits or inserts sets the flag; a notification
    // without a field does not.
    row_change_ = rows_source_.OnDataChange([this](const data::Field* changed) {
        if (changed != nullptr && rows_source_.DataSet().InEditOrInsert()) row_modified_ = true;
    });
    FormCreate();
}

void SeasonsWindow::Execute(data::RecordBook& book, WindowHost& host) {
    SeasonsWindow form(book, host);
    form.ShowModalWithoutWallpaper();
}

void SeasonsWindow::FormCreate() {
    StartFollowing();
    added_or_deleted_ = false;
}

// Without teams no season can pass the team check, so the user is sent to the teams window
// instead.
void SeasonsWindow::NewActionExecute() {
    if (book_.TeamsTable().IsEmpty()) {
        ShowMsg(LoadStr(SNeedTeamFirst), mbOk);
        host_.Open(Opener::Teams);
        return;
    }
    YearEdit->setLocked(false);
    row_modified_ = false;
    // Opens the new row with this year as its year; the year edit is unlocked first, since a new
    // season has no games.
    data::BeginSeasonEntry(book_, QDate::currentDate().year());
    ListOrNotice();
}

void SeasonsWindow::ChangeActionExecute() {
    data::EngineTable& seasons = rows_source_.DataSet();
    // A season with games keeps its year, so that its games stay within it.
    YearEdit->setLocked(seasons.FieldByName("UsedNum").AsInteger() > 0);
    row_modified_ = false;
    seasons.Edit();
}

void SeasonsWindow::OkActionExecute() {
    OkBtn->setFocus();
    // Each refusal shows its message and focuses the control to correct, leaving the row open.
    switch (data::CheckSeasonEntry(book_)) {
        case data::SeasonRefusal::kNone:
            break;
        case data::SeasonRefusal::kNoTeam:
            ShowMsg(LoadStr(STeamNeeded), mbOk);
            TeamEdit->setFocus();
            return;
        case data::SeasonRefusal::kYearTooEarly:
            ShowMsg(LoadStr(SBadYear), mbOk);
            YearEdit->setFocus();
            return;
    }
    data::EngineTable& seasons = rows_source_.DataSet();
    // Read before PostRow, so that it still reflects a new row.
    const bool added = seasons.State() == data::DataSetState::kInsert;
    // On a failed post the row stays open and nothing is recorded.
    if (!PostRow([this] { data::SaveSeason(book_); })) return;
    ListOrNotice();
    if (added) added_or_deleted_ = true;
}

bool SeasonsWindow::RowModified() const {
    return row_modified_;
}

QWidget* SeasonsWindow::FirstEditControl() const {
    return YearEdit;
}

bool SeasonsWindow::RowDeletable() const {
    return !rows_source_.DataSet().FieldByName("TeamID").IsNull();
}

void SeasonsWindow::DeleteRow() {
    data::DeleteSeason(book_);
    added_or_deleted_ = true;
}

void SeasonsWindow::FormClose() {
    // Changed rows alone do not move the book; an added or deleted season makes it show the last
    // season.
    if (added_or_deleted_) book_.ShowLastSeason();
}

void SeasonsWindow::PrintRosterExecute() {
    host_.Open(Opener::PrintGames);
}
