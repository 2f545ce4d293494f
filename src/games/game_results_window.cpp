/*
 * Shows one season's games on the "GAMERESULT" skin: a grid of GamesTable rows with date, opponent
 * and a computed score, or a red notice when there is nothing to list. Beside it sit box score and
 * line figures bound to the current game, a season selector with previous and next buttons, and
 * the season record. FormCreate shows the last season, subscribes to seasons, games and book
 * notices, and registers the window with the host. Each notice reruns some of ListOrNotice,
 * RenewSeasonButtons, GamesSourceStateChange and ShowRecord. New, Change and double-click go
 * through EnterGame, and closing through done first settles any open entry.
 */
#include "games/game_results_window.h"

#include <QComboBox>
#include <QFrame>
#include <algorithm>

#include "data/game_flows.h"
#include "data/game_outcome.h"
#include "data/record_book.h"
#include "games/board_labels.h"
#include "games/print_menu.h"
#include "games/game_entry_dialog.h"
#include "games/season_record_label.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/game_result_color.h"
#include "kit/help_window.h"
#include "kit/message_dialog.h"
#include "kit/modal_window.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "widgets/backdrop.h"
#include "widgets/data_action.h"
#include "widgets/db_outlined_label.h"
#include "widgets/db_range.h"
#include "widgets/engine_date.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

constexpr QSize kClientSize(700, 356);
// The list shows this many games; one more brings the scroll bar.
constexpr int kRowsShown = 7;
constexpr int kValueSize = 13;
constexpr int kCaptionSize = 13;
constexpr int kHeadingSize = 16;
constexpr int kRowPitch = 22;
// The action buttons share one row at y 306, each 36 px high, and only their left edge and width
// differ.
constexpr int kLedgeTop = 306;
constexpr int kLedgeButtonHeight = 36;
constexpr int kButtonFontSize = 13;

// Glyphs of ButtonGlyphs: normal and hover.
constexpr int kNewGlyph = 40;
constexpr int kChangeGlyph = 19;
constexpr int kDeleteGlyph = 3;
constexpr int kDeleteHoverGlyph = 32;
constexpr int kPrintGlyph = 26;
constexpr int kExitGlyph = 5;
constexpr int kExitHoverGlyph = 43;

}  // namespace

GameResultsWindow::GameResultsWindow(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kClientSize, host, QStringLiteral("GAMERESULT")),
      book_(book),
      host_(host),
      seasons_source_(book.SeasonsTable()),
      games_source_(book.GamesTable()),
      TitleLabel(MakeCaption(this, "TitleLabel", SGameResultsTitle, {20, 12, 300, 36}, 28)),
      TeamNameLabel(MakeValueLabel(this, "TeamNameLabel", {22, 48, 290, 24}, 17)),
      GamesGrid(new DbGrid(this)),
      NoDataLabel(new OutlinedLabel(this)),
      RecordLabel(MakeRecordLabel(this, 15)),
      BoxScoreFrame(new QFrame(this)),
      DateSelector(new QComboBox(this)),
      PrevBtn(MakeStepButton(this, "PrevBtn", StepDirection::Previous)),
      NextBtn(MakeStepButton(this, "NextBtn", StepDirection::Next)),
      NewBtn(MakeLedgeButton("NewBtn", SNewGameBtn, kNewGlyph, kNewGlyph, 26, 132)),
      EditBtn(MakeLedgeButton("EditBtn", SChangeGameBtn, kChangeGlyph, kChangeGlyph, 162, 154)),
      DelBtn(MakeLedgeButton("DelBtn", SDeleteBtn, kDeleteGlyph, kDeleteHoverGlyph, 320, 108)),
      PrtBtn(MakeLedgeButton("PrtBtn", SPrintBtn, kPrintGlyph, kPrintGlyph, 432, 108)),
      ExitBtn(MakeLedgeButton("ExitBtn", SCloseExitBtn, kExitGlyph, kExitHoverGlyph, 556, 104)),
      NewAction(new DataAction(this)),
      ChangeAction(new DataAction(this)),
      DeleteAction(new DataAction(this)) {
    setObjectName("GameResultsWindow");
    InstallHelpKey(this, kGameResultsTopic);
    TeamNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TeamNameLabel->setFaceColor(Qt::yellow);
    // Shows the TeamName of the current season and follows the seasons source as it moves.
    TeamNameLabel->setField(seasons_source_, book.SeasonsTable().FieldByName("TeamName"));

    GamesGrid->setObjectName("GamesGrid");
    GamesGrid->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 12, false));
    // Date and opponent come from the row. The third column is computed for each row by
    // data::GameScoreText, against today's date.
    GamesGrid->setColumns({{"GameDate", 10},
                           {"OpponentName", 18},
                           {.width_chars = 7, .calculated = [this] {
                                return QString::fromStdString(
                                    data::GameScoreText(book_.GamesTable(), TodayAsEngineDate()));
                            }}});
    // With seven rows shown, the scroll bar appears only from the eighth game on.
    GamesGrid->setScrollBarFrom(kRowsShown + 1);
    // Each row's first colour is GameResultColor of that game against today's date, and its second
    // is white.
    GamesGrid->setRowColors([this] { return GamesGridCalcCellColors(); });
    GamesGrid->setDataSource(games_source_);
    // The grid is sized to its columns and seven rows. The notice takes the same rectangle, so one
    // replaces the other in place.
    const QRect list(20, 78, GamesGrid->widthForColumns(), GamesGrid->heightForRows(kRowsShown));
    GamesGrid->setGeometry(list);
    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 22, true));
    NoDataLabel->setFaceColor(Qt::red);
    NoDataLabel->setExtrudeDepth(2);
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setText(LoadStr(SNoInfoEntered));
    NoDataLabel->setGeometry(list);

    // The season selector under the list.
    const int selectorTop = list.bottom() + 14;
    PrevBtn->move(20, selectorTop);
    PrevBtn->setToolTip(LoadStr(SPrevSeasonHint));
    DateSelector->setObjectName("DateSelector");
    DateSelector->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 12, false));
    DateSelector->setGeometry(60, selectorTop + 5, 80, 22);
    DateSelector->setToolTip(LoadStr(SSeasonSelectorHint));
    NextBtn->move(148, selectorTop);
    NextBtn->setToolTip(LoadStr(SNextSeasonHint));
    // Both step buttons go through PrevBtnClick, and the flag picks the direction.
    connect(PrevBtn, &ImageButton::clicked, this, [this] { PrevBtnClick(false); });
    connect(NextBtn, &ImageButton::clicked, this, [this] { PrevBtnClick(true); });
    // QComboBox::activated fires only on a user's choice. The setCurrentIndex calls in
    // RenewSeasonButtons therefore never move the seasons table back.
    connect(DateSelector, &QComboBox::activated, this, &GameResultsWindow::SeasonSelectorChange);
    RecordLabel->setGeometry(192, selectorTop + 3, list.right() - 192, 26);

    // The box score: a heading cell, then Runs, Hits and Errors, over the rows You and Them.
    data::EngineTable& games = book.GamesTable();
    // With a 318 x 74 box, each row is 74 / 3 = 24 high, the figure columns start at 360 + 318 -
    // 210 = 468, and the heading column runs from 366 and is 100 wide.
    const QRect box(360, 16, 318, 74);
    BoxScoreFrame->setObjectName("BoxScoreFrame");
    BoxScoreFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    BoxScoreFrame->setStyleSheet(QStringLiteral("QFrame#BoxScoreFrame { color: white; }"));
    BoxScoreFrame->setGeometry(box);
    // The frame and its rules are drawn under the box score's cells.
    MarkAsBackdrop(BoxScoreFrame);
    const int cellWidth = 70;
    const int firstColumn = box.left() + box.width() - 3 * cellWidth;
    const int rowHeight = box.height() / 3;
    // Two horizontal rules inside the frame, at y 24 and 48, split the heading row from You and
    // You from Them.
    for (int rule = 1; rule < 3; ++rule) {
        auto* across = new QFrame(BoxScoreFrame);
        across->setStyleSheet(QStringLiteral("background: white;"));
        across->setGeometry(0, rule * rowHeight, box.width(), 1);
        MarkAsBackdrop(across);
    }
    // Three vertical rules at frame x 108, 178 and 248 mark off the Runs, Hits and Errors columns.
    for (int rule = 0; rule < 3; ++rule) {
        auto* down = new QFrame(BoxScoreFrame);
        down->setStyleSheet(QStringLiteral("background: white;"));
        down->setGeometry(firstColumn - box.left() + rule * cellWidth, 0, 1, box.height());
        MarkAsBackdrop(down);
    }
    // Column -1 is the heading column, and columns 0 to 2 are the figures. For example, cell(1, 0)
    // is x 468, y 16 + 24 + 1 = 41, 64 wide and 23 high, which keeps the 1 px rules uncovered.
    const auto cell = [&](int row, int column) {
        const int left = column < 0 ? box.left() + 6 : firstColumn + column * cellWidth;
        const int width = column < 0 ? firstColumn - box.left() - 8 : cellWidth - 6;
        return QRect(left, box.top() + row * rowHeight + 1, width, rowHeight - 1);
    };
    MakeCaption(this, "BoxScoreLabel", SBoxScoreHeading, cell(0, -1), kHeadingSize);
    // The figures and their headings stand in the middle of their cells.
    const auto centred = [](OutlinedLabel* label) { label->setAlignment(Qt::AlignCenter); };
    MakeCaption(this, "YouLabel", SYouRow, cell(1, -1), kCaptionSize);
    MakeCaption(this, "ThemLabel", SThemRow, cell(2, -1), kCaptionSize);
    const int heads[] = {SRunsHeading, SHitsHeading, SErrorsHeading};
    const char* headNames[] = {"RunsHead", "HitsHead", "ErrorsHead"};
    const char* boxValues[2][3] = {{"TRunsLabel", "THitsLabel", "TErrorsLabel"},
                                   {"ORunsLabel", "OHitsLabel", "OErrorsLabel"}};
    const char* boxFields[2][3] = {{"TeamRuns", "TeamHits", "TeamErrs"},
                                   {"OppRuns", "OppHits", "OppErrs"}};
    for (int column = 0; column < 3; ++column) {
        centred(MakeCaption(this, headNames[column], heads[column], cell(0, column), kCaptionSize));
        for (int row = 0; row < 2; ++row) {
            DbOutlinedLabel* value =
                MakeValueLabel(this, boxValues[row][column], cell(row + 1, column), kValueSize);
            centred(value);
            // Each figure follows its field of the current games row, with You on top and Them
            // below.
            value->setField(games_source_, games.FieldByName(boxFields[row][column]));
        }
    }

    // The player's lines: hitting in two columns of five, pitching in one of seven.
    const auto lines = [&](const char* heading, int headingText, QPoint at, int captionWidth,
                           int valueWidth, int perColumn, const std::vector<BoardLine>& shown) {
        MakeCaption(this, heading, headingText, {at, QSize(150, 22)}, kHeadingSize);
        int i = 0;
        for (const BoardLine& line : shown) {
            const QPoint place = at + QPoint((i / perColumn) * (captionWidth + valueWidth + 10),
                                             24 + (i % perColumn) * kRowPitch);
            MakeCaption(this, line.caption, line.text, {place, QSize(captionWidth, kRowPitch)},
                        kCaptionSize);
            DbOutlinedLabel* value = MakeValueLabel(
                this, line.value, {place + QPoint(captionWidth, 0), QSize(valueWidth, kRowPitch)},
                kValueSize);
            value->setField(games_source_, games.FieldByName(line.field));
            ++i;
        }
    };
    lines("HittingLabel", SHittingHeading, {300, 100}, 84, 26, 5, HittingLines(SRBIsCaption));
    lines("PitchingLabel", SPitchingHeading, {536, 100}, 90, 52, 7,
          {{"HitsAllowedLabel", SHitsAllowedCaption, "PHitsValue", "PHits"},
           {"EarnedRunsLabel", SEarnedRunsCaption, "PRunsValue", "PRuns"},
           {"PWalksLabel", SWalksCaption, "PWalksValue", "PWalks"},
           {"PStrikeoutsLabel", SStrikeoutsCaption, "PStrikeOutsValue", "PStrikeOuts"},
           {"InningsLabel", SInningsLabel, "InningsValue", "Innings"},
           {"WonLabel", SWonCaption, "WonValue", "Won"},
           {"LostLabel", SLostCaption, "LostValue", "Lost"}});

    // The action runs `execute` when triggered and takes `button` under its control, so
    // GamesSourceStateChange enables the button through its action.
    const auto bind = [](DataAction* action, ImageButton* button, std::function<void()> execute) {
        action->setOnExecute(std::move(execute));
        action->addButton(button);
    };
    bind(NewAction, NewBtn, [this] { NewActionExecute(); });
    bind(ChangeAction, EditBtn, [this] { ChangeActionExecute(); });
    bind(DeleteAction, DelBtn, [this] { DeleteActionExecute(); });
    // Print goes through the print menu, and PrtBtnClick opens printing only when there are games.
    AttachPrintMenu(PrtBtn, host_, [this] { PrtBtnClick(); });
    connect(ExitBtn, &ImageButton::clicked, this, &GameResultsWindow::ExitBtnClick);
    connect(GamesGrid, &DbGrid::doubleClicked, this, &GameResultsWindow::GamesGridDblClick);
    // Runs last, after every control is built, because its notices and first refresh touch the
    // grid, the buttons and the selector.
    FormCreate();
}

GameResultsWindow::~GameResultsWindow() {
    // Unregisters here as well as in done, so the host never keeps a pointer to a destroyed
    // window.
    host_.SetFeatureWindow(Opener::Games, nullptr);
}

ImageButton* GameResultsWindow::MakeLedgeButton(const char* name, int caption, int glyph,
                                                int hoverGlyph, int left, int width) {
    ImageButton* button = MakeGlyphButton(this, name, caption, kButtonFontSize, glyph, hoverGlyph);
    button->setGeometry(left, kLedgeTop, width, kLedgeButtonHeight);
    return button;
}

void GameResultsWindow::Execute(data::RecordBook& book, WindowHost& host) {
    GameResultsWindow form(book, host);
    // The window lives on the stack for the modal run and is gone when the call returns.
    ExecWithoutWallpaper(form, host);
}

void GameResultsWindow::FormCreate() {
    setWindowTitle(
        FmtLoadStr(SGameResultsCaption,
                   {QString::fromStdString(book_.UserTable().FieldByName("User").AsString())}));
    // Until a game is changed, the entry calendar opens on today.
    last_game_date_ = QDate::currentDate();
    book_.ShowLastSeason();
    seasons_changed_ = book_.OnSeasonsChanged([this] { UpdateSeasonButtons(); });
    season_change_ = seasons_source_.OnDataChange(
        [this](const data::Field* field) { SeasonsSourceDataChange(field); });
    games_state_ = games_source_.OnStateChange([this] { GamesSourceStateChange(); });
    games_changed_ = book_.OnGamesChanged([this] { ShowRecord(); });
    // Only notices for the whole row (a null field) refresh the actions and the list. Edits to
    // single fields are left to the bound labels.
    games_change_ = games_source_.OnDataChange([this](const data::Field* field) {
        if (field == nullptr) {
            GamesSourceStateChange();
            ListOrNotice();
        }
    });
    ReadSeasonList();
    SeasonsSourceDataChange(nullptr);
    host_.SetFeatureWindow(Opener::Games, this);
}

// Builds the selector from a walk over all seasons, keeping one bookmark per year, so selector
// index i and season_marks_[i] name the same season.
void GameResultsWindow::ReadSeasonList() {
    std::vector<std::string> marks;
    QStringList years;
    data::EngineTable& seasons = book_.SeasonsTable();
    const data::Field& year = seasons.FieldByName("Year");
    if (!ReadRange(seasons, [&] {
            marks.push_back(seasons.Bookmark());
            years << QString::fromStdString(year.AsString());
        })) {
        // The old list and bookmarks stay as they were, so the selector and season_marks_ never
        // disagree.
        return;  // a season is being entered; the next renewal reads them
    }
    season_marks_ = std::move(marks);
    DateSelector->clear();
    DateSelector->addItems(years);
}

void GameResultsWindow::SeasonsSourceDataChange(const data::Field* field) {
    // Field edits are ignored, as are the moves of a walk over the seasons table, which would
    // otherwise refresh the whole window once per row.
    if (field != nullptr || RangeBeingRead(book_.SeasonsTable())) return;
    ListOrNotice();
    RenewSeasonButtons();
    GamesSourceStateChange();
    ShowRecord();
}

void GameResultsWindow::ShowRecord() {
    ShowSeasonRecord(RecordLabel, book_);
}

void GameResultsWindow::UpdateSeasonButtons() {
    ReadSeasonList();
    RenewSeasonButtons();
}

void GameResultsWindow::RenewSeasonButtons() {
    // Season stepping is offered only while the seasons table is browsing, so an open season entry
    // is never moved away from.
    const bool browsing = book_.SeasonsTable().State() == data::DataSetState::kBrowse;
    PrevBtn->setEnabled(browsing && book_.PriorSeasonOffered());
    NextBtn->setEnabled(browsing && book_.NextSeasonOffered());
    // Selects the year of the current season, or shows none (index -1) when its bookmark is not
    // among those read.
    const auto current =
        std::find(season_marks_.begin(), season_marks_.end(), book_.SeasonsTable().Bookmark());
    DateSelector->setCurrentIndex(
        current == season_marks_.end() ? -1 : static_cast<int>(current - season_marks_.begin()));
}

void GameResultsWindow::GamesSourceStateChange() {
    const data::EngineTable& games = book_.GamesTable();
    const bool browsing = games.State() == data::DataSetState::kBrowse;
    // New needs the games table in browse, Change and Delete also need a row, and Exit is disabled
    // while an entry is open.
    NewAction->setEnabled(browsing);
    ChangeAction->setEnabled(browsing && !games.IsEmpty());
    DeleteAction->setEnabled(browsing && !games.IsEmpty());
    ExitBtn->setEnabled(browsing);
}

void GameResultsWindow::ListOrNotice() {
    const data::EngineTable& games = book_.GamesTable();
    // The list stays visible during an entry or a key search even with no stored rows, so that the
    // row being entered has a place. Otherwise, an empty table shows the notice.
    const bool list =
        !games.IsEmpty() || games.InEditOrInsert() || games.State() == data::DataSetState::kSetKey;
    GamesGrid->setVisible(list);
    NoDataLabel->setVisible(!list);
}

std::optional<DbGridRowColors> GameResultsWindow::GamesGridCalcCellColors() const {
    return DbGridRowColors{GameResultColor(book_.GamesTable(), QDate::currentDate()), Qt::white};
}

void GameResultsWindow::SeasonSelectorChange(int index) {
    // Ignores an index outside the bookmarks read, such as -1.
    if (index < 0 || index >= static_cast<int>(season_marks_.size())) return;
    book_.SeasonsTable().GotoBookmark(season_marks_[static_cast<size_t>(index)]);
}

void GameResultsWindow::PrevBtnClick(bool next) {
    if (next) {
        book_.SeasonsTable().Next();
    } else {
        book_.SeasonsTable().Prior();
    }
}

void GameResultsWindow::NewActionExecute() {
    // A game needs a season. Without one, the user is told and the seasons window is opened
    // instead.
    if (book_.SeasonsTable().IsEmpty()) {
        ShowMsg(LoadStr(SNeedSeasonFirst), mbOk);
        host_.Open(Opener::Seasons);
        return;
    }
    EnterGame(false);
}

void GameResultsWindow::ChangeActionExecute() {
    const engine::Value date = book_.GamesTable().FieldByName("GameDate").Value();
    // Changing a game opens the calendar on that game's own date, when it has one.
    if (date.IsDate()) last_game_date_ = ToQDate(date.AsDate());
    EnterGame(true);
}

void GameResultsWindow::EnterGame(bool change) {
    bool accepted = false;
    // When opening the entry or the dialog throws, the message is shown and nothing is cancelled,
    // because the exception means nothing was changed.
    try {
        accepted = GameEntryDialog::Execute(book_, host_, change, last_game_date_, pitches_);
    } catch (const std::exception& failure) {
        // The entry could not be opened, or its dialog not shown; nothing was changed.
        ShowMsg(QString::fromUtf8(failure.what()), mbOk);
        return;
    }
    // After Ok, the window saves. A failed save shows its message and, while the row is still in
    // insert or edit, reopens the dialog on what was entered, until a save succeeds or the user
    // cancels.
    while (accepted && !SaveGameEntry()) {
        // The failed save left the entry open on what was entered, unless even that failed.
        if (!book_.GamesTable().InEditOrInsert()) return;
        try {
            accepted = GameEntryDialog::ShowEntry(book_, host_, last_game_date_, pitches_);
        } catch (const std::exception& failure) {
            ShowMsg(QString::fromUtf8(failure.what()), mbOk);
            accepted = false;
        }
    }
    // Cancel, or a failure to reshow the dialog, drops the entry and returns the table to browse.
    if (!accepted) CancelGameEntry();
}

bool GameResultsWindow::SaveGameEntry() {
    try {
        // pitches_ carries the count from the dialog into the save.
        data::SaveGame(book_, pitches_);
    } catch (const std::exception& failure) {
        ShowMsg(QString::fromUtf8(failure.what()), mbOk);
        return false;
    }
    ListOrNotice();
    // After a save, the focus goes to New, ready for the next game.
    NewBtn->setFocus();
    return true;
}

void GameResultsWindow::CancelGameEntry() {
    data::CancelGame(book_);
    ListOrNotice();
}

void GameResultsWindow::DeleteActionExecute() {
    if (ShowMsg(LoadStr(SDeleteQuestion), mbYes | mbNo) != idYes) return;
    try {
        // The hourglass shows only while the delete runs and is gone before any failure message.
        const WaitCursor hourglass;
        data::DeleteGame(book_);
    } catch (const std::exception& failure) {
        ShowMsg(QString::fromUtf8(failure.what()), mbOk);
    }
    // The list and buttons are refreshed whether or not the delete succeeded.
    ListOrNotice();
    GamesSourceStateChange();
}

void GameResultsWindow::GamesGridDblClick() {
    // Ignored during an entry. A row with a null GameID, which is what the empty list offers,
    // starts a new game instead of a change.
    if (book_.GamesTable().State() != data::DataSetState::kBrowse) return;
    if (book_.GamesTable().FieldByName("GameID").IsNull()) {
        NewActionExecute();
    } else {
        ChangeActionExecute();
    }
}

void GameResultsWindow::PrtBtnClick() {
    if (!book_.GamesTable().IsEmpty()) host_.Open(Opener::PrintGames);
}

void GameResultsWindow::ExitBtnClick() {
    // Closing the dialog reaches done, where an open entry is settled.
    close();
}

void GameResultsWindow::FormCloseQuery() {
    if (!book_.GamesTable().InEditOrInsert()) return;
    // A Yes whose save succeeds leaves the entry saved. A No, or a failed save, falls through to
    // the cancel below.
    if (ShowMsg(LoadStr(SSaveChangesQuestion), mbYes | mbNo) == idYes && SaveGameEntry()) {
        return;
    }
    // Whatever was not saved is dropped: the shared tables never stay in insert or edit once
    // the window has gone.
    if (book_.GamesTable().InEditOrInsert()) CancelGameEntry();
}

void GameResultsWindow::done(int result) {
    // The question comes before unregistering and before the base class closes, and it runs for
    // Ok, reject and close alike.
    FormCloseQuery();
    host_.SetFeatureWindow(Opener::Games, nullptr);
    SkinnedDialog::done(result);
}
