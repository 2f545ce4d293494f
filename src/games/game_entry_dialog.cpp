/*
 * Builds the game entry face on the "GAMEEDIT" skin, with date, opponent, box score spins and the
 * player's hitting and pitching lines, each bound through games_source_ to a field of the
 * GamesTable's current row, plus an unbound Pitches field with a warning label under the box
 * score. The constructor lays out the controls, chains the tab order and ends with FormCreate.
 * FormCreate limits the date to the current season's year, reads the player's birth date and
 * throwing log, and subscribes so that any row change or Pitches edit reruns ShowPitchWarnings. Ok
 * accepts only when FirstRefusal finds no failing check. Execute and ShowEntry return the result,
 * the last date and the pitch count, and saving is left to the caller.
 */
#include "games/game_entry_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "data/arm_care_text.h"
#include "data/game_checks.h"
#include "data/game_flows.h"
#include "data/profile.h"
#include "data/record_book.h"
#include "data/statistics.h"
#include "data/workload.h"
#include "games/board_labels.h"
#include "kit/date_format.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/modal_window.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/db_bool_combo.h"
#include "widgets/db_date_edit.h"
#include "widgets/db_innings_edit.h"
#include "widgets/db_lookup_combo.h"
#include "widgets/db_spin_edit.h"
#include "widgets/engine_date.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

constexpr QSize kClientSize(570, 290);
constexpr int kCaptionSize = 12;
constexpr int kHeadingSize = 16;
constexpr int kEditHeight = 20;
constexpr int kSpinWidth = 38;
// Upper bound of every spin and of the innings edit; it matches the two-digit "##" mask that
// AddSpin sets.
constexpr int kLargestCount = 99;
constexpr int kTwoDigitYearEpoch = 1950;
// The number of decimals the innings edit uses for the stored Innings field.
constexpr int kStoredInningsDecimals = 2;

// Box score: a caption column, then Runs, Hits and Errors.
constexpr int kBoxLeft = 18;
// Box column c starts at 62 + c * 44, so Runs, Hits and Errors sit at x 62, 106 and 150, with
// headings 40 wide and spins 38 wide.
constexpr int kBoxColumnLeft = 62;
constexpr int kBoxColumnPitch = 44;
constexpr int kBoxTop = 62;
// Hitting: two columns of five; pitching: one column of seven.
constexpr int kHittingLeft = 190;
// Hitting item i goes to column i / 5 and row i % 5, so Walks (i = 7) lands at x 190 + 118 = 308
// and y 62 + 24 + 2 * 27 = 140.
constexpr int kHittingColumnPitch = 118;
constexpr int kHittingCaptionWidth = 78;
constexpr int kHittingRowPitch = 27;
constexpr int kPitchingLeft = 430;
constexpr int kPitchingCaptionWidth = 76;
constexpr int kPitchingRowPitch = 21;
constexpr int kWideEditWidth = 50;  // innings, won and lost

// An invalid date or one before `earliest` gives `earliest`, and one after `latest` gives
// `latest`. For example, a last date in a later year becomes December 31 of the season's year.
QDate Clamped(QDate date, QDate earliest, QDate latest) {
    if (!date.isValid() || date < earliest) return earliest;
    return date > latest ? latest : date;
}

}  // namespace

// GameDateEdit and TeamEdit are created in the initializer list and every other control in the
// body. The rule set is read from the user folder here, before any warning can be shown.
GameEntryDialog::GameEntryDialog(data::RecordBook& book, WindowHost& host, QDate lastDate,
                                 std::optional<int32_t> pitches)
    : SkinnedDialog(kClientSize, host, QStringLiteral("GAMEEDIT")),
      book_(book),
      host_(host),
      games_source_(book.GamesTable()),
      last_date_(lastDate),
      rules_(data::ReadRuleSetInUse(host.Env().UserFolder().toStdString())),
      GameDateEdit(new DbDateEdit(this)),
      TeamEdit(new DbLookupCombo(this)) {
    setObjectName("GameEntryDialog");
    const QFont editFont = DesignFont(QStringLiteral("MS Sans Serif"), 11, false);
    data::EngineTable& games = book.GamesTable();

    MakeCaption(this, "GameDateLabel", SGameDateCaption, {18, 14, 120, 18}, kCaptionSize);
    GameDateEdit->setObjectName("GameDateEdit");
    GameDateEdit->setFont(editFont);
    GameDateEdit->setGeometry(18, 33, 110, 22);
    GameDateEdit->setDisplayFormat(ShortDateFormat());
    GameDateEdit->setTwoDigitYearEpoch(kTwoDigitYearEpoch);
    // The date edit reads and writes GameDate of the row that games_source_ follows. Its range and
    // calendar start are set later, in FormCreate.
    GameDateEdit->setField(games_source_, games.FieldByName("GameDate"));
    connect(GameDateEdit, &DbDateEdit::dropDown, this, &GameEntryDialog::GameDateEditDropDown);
    connect(GameDateEdit, &DbDateEdit::closeUp, this, &GameEntryDialog::GameDateEditCloseUp);

    MakeCaption(this, "OpponentLabel", SOpponentCaption, {140, 14, 120, 18}, kCaptionSize);
    TeamEdit->setObjectName("TeamEdit");
    TeamEdit->setFont(editFont);
    TeamEdit->setGeometry(140, 33, 200, 22);
    TeamEdit->setDropDownOnTyping(true);
    // Stores the chosen team's TeamID in OpponentID and shows the team's Name from TeamsTable.
    TeamEdit->setField(games_source_, games.FieldByName("OpponentID"), book.TeamsTable(), "TeamID",
                       "Name");

    // Hidden or shown by FormCreate, according to the ties_allowed option.
    TiesLabel =
        MakeCaption(this, "TiesLabel", STiesAllowed, {380, 33, 160, 20}, kCaptionSize, Qt::white);

    // Box score.
    MakeCaption(this, "BoxScoreLabel", SBoxScoreHeading, {kBoxLeft, kBoxTop, 170, 22},
                kHeadingSize);
    // Headings sit at y 62 + 24 = 86, and the You and Them rows below them.
    const int headTop = kBoxTop + 24;
    const int heads[] = {SRunsHeading, SHitsHeading, SErrorsHeading};
    const char* headNames[] = {"RunsHead", "HitsHead", "ErrorsHead"};
    for (int column = 0; column < 3; ++column) {
        MakeCaption(this, headNames[column], heads[column],
                    {kBoxColumnLeft + column * kBoxColumnPitch, headTop, kBoxColumnPitch - 4, 18},
                    11);
    }
    // Row 0 (You) gets top 86 + 20 = 106 and row 1 (Them) gets 132. The three spins are returned
    // so that the caller can store them in their members.
    const auto boxRow = [&](int row, const char* caption, int text, const char* runs,
                            const char* runsField, const char* hits, const char* hitsField,
                            const char* errors, const char* errorsField) {
        const int top = headTop + 20 + row * 26;
        MakeCaption(this, caption, text, {kBoxLeft, top, 44, kEditHeight}, kCaptionSize);
        DbSpinEdit* spins[3] = {};
        const char* names[] = {runs, hits, errors};
        const char* fields[] = {runsField, hitsField, errorsField};
        for (int column = 0; column < 3; ++column) {
            spins[column] =
                AddSpin(names[column], fields[column],
                        {kBoxColumnLeft + column * kBoxColumnPitch, top, kSpinWidth, kEditHeight});
        }
        return std::array<DbSpinEdit*, 3>{spins[0], spins[1], spins[2]};
    };
    const auto you = boxRow(0, "YouLabel", SYouRow, "TRunsEdit", "TeamRuns", "THitsEdit",
                            "TeamHits", "TErrorEdit", "TeamErrs");
    const auto them = boxRow(1, "ThemLabel", SThemRow, "ORunsEdit", "OppRuns", "OHitsEdit",
                             "OppHits", "OErrorEdit", "OppErrs");
    TRunsEdit = you[0];
    THitsEdit = you[1];
    TErrorEdit = you[2];
    ORunsEdit = them[0];
    OHitsEdit = them[1];
    OErrorEdit = them[2];

    // Hitting, in two columns of five.
    MakeCaption(this, "HittingLabel", SEntryHittingHeading, {kHittingLeft, kBoxTop, 200, 22},
                kHeadingSize);
    // Each entry names a caption, its text, the edit and its field, and points at the member that
    // receives the spin. One table then drives both the layout and the member assignment.
    struct Line {
        const char* caption;
        int text;
        const char* edit;
        const char* field;
        DbSpinEdit** spin;
    };
    const Line hitting[] = {
        {"SinglesLabel", SSinglesCaption, "HitsEdit", "Hits", &HitsEdit},
        {"DoublesLabel", SDoublesCaption, "DoublesEdit", "Doubles", &DoublesEdit},
        {"TriplesLabel", STriplesCaption, "TriplesEdit", "Triples", &TriplesEdit},
        {"HomerunsLabel", SHomerunsCaption, "HrsEdit", "HR", &HrsEdit},
        {"StrikeoutsLabel", SStrikeoutsCaption, "StrikeoutsEdit", "Strikeouts", &StrikeoutsEdit},
        {"RunsLabel", SRunsHeading, "RunsEdit", "Runs", &RunsEdit},
        {"RBIsLabel", SRBIsCaption, "RBIEdit", "RBI", &RBIEdit},
        {"WalksLabel", SWalksCaption, "WalksEdit", "Walks", &WalksEdit},
        {"AtBatsLabel", SAtBatsCaption, "AtBatsEdit", "AtBats", &AtBatsEdit},
        {"StolenBasesLabel", SStolenBasesCaption, "StolenBaseEdit", "StolenBases", &StolenBaseEdit},
    };
    // Walks all ten entries of `hitting`, five per column.
    for (int i = 0; i < 10; ++i) {
        const Line& line = hitting[i];
        const int left = kHittingLeft + (i / 5) * kHittingColumnPitch;
        const int top = kBoxTop + 24 + (i % 5) * kHittingRowPitch;
        MakeCaption(this, line.caption, line.text, {left, top, kHittingCaptionWidth, kEditHeight},
                    kCaptionSize);
        *line.spin = AddSpin(line.edit, line.field,
                             {left + kHittingCaptionWidth, top, kSpinWidth, kEditHeight});
    }

    // Pitching, in one column.
    MakeCaption(this, "PitchingLabel", SEntryPitchingHeading, {kPitchingLeft, kBoxTop, 120, 22},
                kHeadingSize);
    // Only the four spin lines are in the table. Innings, Won and Lost take rows 4 to 6 further
    // down, with wider controls.
    const Line pitching[] = {
        {"HitsAllowedLabel", SHitsAllowedCaption, "PHitsEdit", "PHits", &PHitsEdit},
        {"EarnedRunsLabel", SEarnedRunsCaption, "PRunsEdit", "PRuns", &PRunsEdit},
        {"PWalksLabel", SWalksCaption, "PWalksEdit", "PWalks", &PWalksEdit},
        {"PStrikeoutsLabel", SStrikeoutsCaption, "PStrikeOutEdit", "PStrikeOuts", &PStrikeOutEdit},
    };
    const int pitchingTop = kBoxTop + 24;
    // Places the caption in row `row` and returns where its control goes, 2 px past
    // QRect::topRight. Row 0 gives a caption at (430, 86) 76 wide, so its control starts at x 507.
    // Row 4 sits at y 86 + 4 * 21 = 170.
    const auto pitchingRow = [&](int row, const char* caption, int text) {
        const QRect line(kPitchingLeft, pitchingTop + row * kPitchingRowPitch,
                         kPitchingCaptionWidth, kEditHeight);
        MakeCaption(this, caption, text, line, kCaptionSize);
        return line.topRight() + QPoint(2, 0);
    };
    for (int row = 0; row < 4; ++row) {
        const Line& line = pitching[row];
        const QPoint at = pitchingRow(row, line.caption, line.text);
        *line.spin = AddSpin(line.edit, line.field, {at, QSize(kSpinWidth, kEditHeight)});
    }
    // Innings is kept apart from AddSpin because it is stored as a decimal with two places, within
    // the same 0 to 99 range.
    PInningsEdit = new DbInningsEdit(this);
    PInningsEdit->setObjectName("PInningsEdit");
    PInningsEdit->setFont(editFont);
    PInningsEdit->setRange(0, kLargestCount);
    PInningsEdit->setToolTip(LoadStr(SInningsHint));
    PInningsEdit->setGeometry(
        {pitchingRow(4, "InningsLabel", SInningsLabel), QSize(kWideEditWidth, kEditHeight)});
    PInningsEdit->setField(games_source_, games.FieldByName("Innings"), kStoredInningsDecimals);
    // Builds a two-choice combo showing the No and Yes texts for a boolean field, placed in the
    // given pitching row.
    const auto yesNo = [&](int row, const char* caption, int text, const char* name,
                           const char* field) {
        auto* list = new DbBoolCombo(this);
        list->setObjectName(name);
        list->setFont(editFont);
        list->setGeometry({pitchingRow(row, caption, text), QSize(kWideEditWidth, kEditHeight)});
        list->setField(games_source_, games.FieldByName(field), LoadStr(SChoiceNo),
                       LoadStr(SChoiceYes));
        return list;
    };
    PWonEdit = yesNo(5, "WonLabel", SWonCaption, "PWonEdit", "Won");
    PLostEdit = yesNo(6, "LostLabel", SLostCaption, "PLostEdit", "Lost");
    // Under the box score, where the face has room: the count and what the rules say of it.
    MakeCaption(this, "PitchesLabel", SPitchesCaption,
                {kBoxLeft, 164, kBoxColumnLeft - kBoxLeft, kEditHeight},
                kCaptionSize);
    // The caption fills the 44 px left of the Runs column, and the field starts at x 62 under the
    // Them row.
    AddPitchesField({kBoxColumnLeft, 164});
    // A stored count fills the field, while an empty optional leaves it blank. The text change
    // this causes reruns ShowPitchWarnings once the label exists.
    if (pitches) PitchesEdit->setText(QString::number(*pitches));

    // Cancel only rejects, and the open entry is left to the caller. Ok goes through the checks in
    // OkBtnClick.
    OkBtn = MakeOkButton(this, {196, 246});
    CancelBtn = MakeCancelButton(this, {290, 246});
    connect(OkBtn, &ImageButton::clicked, this, &GameEntryDialog::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &QDialog::reject);
    // Runs after every control exists. FormCreate comes last because it calls ShowPitchWarnings,
    // which needs PitchWarningLabel and the bound fields.
    SetTabOrder();
    FormCreate();
}

GameEntryDialog::~GameEntryDialog() = default;

DbSpinEdit* GameEntryDialog::AddSpin(const char* name, const char* field, const QRect& geometry) {
    auto* spin = new DbSpinEdit(this);
    spin->setObjectName(name);
    spin->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    spin->setRange(0, kLargestCount);
    spin->setSingleStep(1);
    spin->setMask(QStringLiteral("##"));
    spin->setGeometry(geometry);
    spin->setField(games_source_, book_.GamesTable().FieldByName(field),
                   DbSpinEdit::Stores::Integer);
    return spin;
}

// The order of the face: date, opponent, the box score row by row, hitting and pitching top
// to bottom, Ok.
void GameEntryDialog::SetTabOrder() {
    QWidget* const order[] = {GameDateEdit, TeamEdit,       TRunsEdit,      THitsEdit, TErrorEdit,
                              ORunsEdit,    OHitsEdit,      OErrorEdit,     HitsEdit,  DoublesEdit,
                              TriplesEdit,  HrsEdit,        StrikeoutsEdit, RunsEdit,  RBIEdit,
                              WalksEdit,    AtBatsEdit,     StolenBaseEdit, PHitsEdit, PRunsEdit,
                              PWalksEdit,   PStrikeOutEdit, PInningsEdit,   PWonEdit,  PLostEdit,
                              PitchesEdit,  OkBtn,          CancelBtn};
    // Links each control to the next, from GameDateEdit through CancelBtn.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void GameEntryDialog::FormCreate() {
    // The season year comes from the Year field of the SeasonsTable's current row, read as text
    // and converted to a number.
    const int year =
        QString::fromStdString(book_.SeasonsTable().FieldByName("Year").AsString()).toInt();
    const QDate earliest(year, 1, 1);
    const QDate latest(year, 12, 31);
    GameDateEdit->setDateRange(earliest, latest);
    // Keeps the calendar's first date inside the season, so the calendar never opens outside the
    // allowed range.
    last_date_ = Clamped(last_date_, earliest, latest);
    GameDateEdit->setCalendarStart(last_date_);
    // Stays open for the dialog's lifetime. FirstRefusal hands it to CheckGameEntry, which checks
    // the date against the stored games.
    stored_games_ = std::make_unique<data::StoredGames>(book_);
    TiesLabel->setVisible(host_.Env().options.ties_allowed);
    const int32_t player = book_.GamesTable().FieldByName("PlayerID").AsInteger();
    // When there is no profile, birth_ stays empty and the rule check runs without a birth date.
    if (const std::optional<data::PlayerProfile> profile = data::ReadProfile(book_, player))
        birth_ = profile->birth_date;
    std::vector<data::WorkloadEvent> others = data::ReadWorkload(book_, player);
    // A changed game's stored row is the game as it was; the entry takes its place.
    const int32_t game = book_.GamesTable().FieldByName("GameID").AsInteger();
    // Removes only this game's own game event. When GameID reads 0, nothing is removed and the
    // whole log stays.
    std::erase_if(others, [game](const data::WorkloadEvent& event) {
        return event.kind == data::WorkloadKind::kGame && event.game_id == game && game != 0;
    });
    // Only the throwing events of the remaining log are kept, because the warnings are checked
    // against them.
    other_throwing_ = data::ThrowingEventsOf(others);
    // Reruns the warnings whenever any bound field of the games row changes, such as the date,
    // innings or pitching line.
    game_change_ = games_source_.OnDataChange([this](const data::Field*) { ShowPitchWarnings(); });
    // Shows the warnings once at opening, so that a changed game shows what the rules say of it
    // before any edit.
    ShowPitchWarnings();
    GameDateEdit->setFocus();
}

// The field is not bound to the table; its value leaves the dialog only through Pitches().
void GameEntryDialog::AddPitchesField(const QPoint& at) {
    PitchesEdit = new QLineEdit(this);
    PitchesEdit->setObjectName("PitchesEdit");
    PitchesEdit->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    PitchesEdit->setGeometry({at, QSize(kWideEditWidth, kEditHeight)});
    // Accepts zero to three digits, so the field holds empty or a value from 0 to 999.
    PitchesEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    PitchesEdit->setToolTip(tr("The pitches thrown in this game, for the arm-care log; may stay empty"));
    // Typing a count reruns the warnings, just as a change to a bound field does.
    connect(PitchesEdit, &QLineEdit::textChanged, this, &GameEntryDialog::ShowPitchWarnings);
    PitchWarningLabel = new QLabel(this);
    PitchWarningLabel->setObjectName("PitchWarningLabel");
    PitchWarningLabel->setGeometry(kBoxLeft, 188, 165, 48);
    PitchWarningLabel->setWordWrap(true);
    PitchWarningLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PitchWarningLabel->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 10, true));
    PitchWarningLabel->setStyleSheet(QStringLiteral("color: #ffe070;"));
}

std::optional<int32_t> GameEntryDialog::Pitches() const {
    bool ok = false;
    // The validator allows only digits, so toInt fails only on the empty text, which gives
    // nullopt. "007" reads as 7.
    const int value = PitchesEdit->text().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Only a pitching line is checked: a game the player did not pitch gets no warning.
void GameEntryDialog::ShowPitchWarnings() {
    data::EngineTable& games = book_.GamesTable();
    const engine::Value date = games.FieldByName("GameDate").Value();
    // An empty Pitches field counts as 0 pitches.
    const int pitches = Pitches().value_or(0);
    // Converts the stored Innings decimal into outs with data::OutsOf, for the rule check.
    const int outs = static_cast<int>(data::OutsOf(games.FieldByName("Innings").AsDecimal()));
    QStringList warnings;
    // Needs a rule set in use, a date in the row and at least one pitch or out. Otherwise the list
    // stays empty and the label is cleared, so for example empty pitches with 0 innings show
    // nothing.
    if (rules_.rules && date.IsDate() && (pitches > 0 || outs > 0)) {
        for (const data::PitchWarning warning :
             data::CheckOuting(*rules_.rules, birth_, other_throwing_, date.AsDate(), pitches, outs))
            warnings << QString::fromStdString(data::PitchWarningText(warning));
    }
    // One warning per line, in the order that CheckOuting returns them.
    PitchWarningLabel->setText(warnings.join(QLatin1Char('\n')));
}

bool GameEntryDialog::Execute(data::RecordBook& book, WindowHost& host, bool change,
                            QDate& lastDate, std::optional<int32_t>& pitches) {
    // A new game's field starts empty, and a changed game's field starts with its stored count.
    pitches = change ? data::StoredGamePitches(book) : std::nullopt;
    // data::ShowGameEntry is handed the showing of the dialog as a callback, and its boolean
    // result is returned as this call's result.
    return data::ShowGameEntry(book, change,
                               [&] { return ShowEntry(book, host, lastDate, pitches); });
}

bool GameEntryDialog::ShowEntry(data::RecordBook& book, WindowHost& host, QDate& lastDate,
                                std::optional<int32_t>& pitches) {
    // The dialog lives on the stack. The last date and the pitches are read back even after
    // Cancel, so the caller keeps the calendar position and the typed count for a later showing.
    GameEntryDialog form(book, host, lastDate, pitches);
    const bool accepted = form.exec() == QDialog::Accepted;
    lastDate = form.LastDate();
    pitches = form.Pitches();
    return accepted;
}

void GameEntryDialog::GameDateEditDropDown() {
    // A date typed so far is kept; the calendar opens on it.
    if (GameDateEdit->isBlank()) GameDateEdit->setDate(last_date_);
}

void GameEntryDialog::GameDateEditCloseUp() {
    // Only a valid picked date moves last_date_; closing the calendar without a date keeps the old
    // one.
    if (GameDateEdit->date().isValid()) last_date_ = GameDateEdit->date();
}

GameEntryDialog::Refusal GameEntryDialog::FirstRefusal() {
    using data::GameRefusal;
    // Each failing check maps to its message and to the control where it can be corrected. The two
    // hits checks share one message and differ only in which team's Hits spin takes the focus, and
    // the two runs checks work the same way.
    switch (data::CheckGameEntry(book_, *stored_games_, host_.Env().options.ties_allowed)) {
        case GameRefusal::kNone: return {};
        case GameRefusal::kNoDate: return {SPickValidDate, GameDateEdit};
        case GameRefusal::kDateTaken: return {SGameOnDate, GameDateEdit};
        case GameRefusal::kNoOpponent: return {SPickTeam, TeamEdit};
        case GameRefusal::kOpponentIsTeam: return {SOpponentIsTeam, TeamEdit};
        case GameRefusal::kNeedWinner: return {SNeedWinner, TRunsEdit};
        case GameRefusal::kTeamHitsTooLow: return {SHitsTooLow, THitsEdit};
        case GameRefusal::kOppHitsTooLow: return {SHitsTooLow, OHitsEdit};
        case GameRefusal::kTeamRunsTooLow: return {SRunsTooLow, TRunsEdit};
        case GameRefusal::kOppRunsTooLow: return {SRunsTooLow, ORunsEdit};
        case GameRefusal::kAtBatsTooLow: return {SAtBatsTooLow, AtBatsEdit};
        case GameRefusal::kWonAndLost: return {SWinAndLose, PLostEdit};
        case GameRefusal::kWinInALoss: return {STeamLost, PWonEdit};
        case GameRefusal::kLossInAWin: return {STeamWon, PLostEdit};
    }
    // A result outside the listed cases counts as no refusal.
    return {};
}

void GameEntryDialog::OkBtnClick() {
    const Refusal refusal = FirstRefusal();
    if (refusal.message != 0) {
        // The message is shown, the focus moves to the control that needs changing, and the dialog
        // stays open with the entry as typed.
        ShowMsg(LoadStr(refusal.message), mbOk);
        refusal.focus->setFocus();
        return;
    }
    // Keeps the accepted game's date, so the calendar of the next entry opens on it.
    last_date_ = GameDateEdit->date();
    accept();
}
