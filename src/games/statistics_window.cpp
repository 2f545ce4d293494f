/*
 * StatisticsWindow shows the stored totals of the current user through labels bound to either the
 * season-stats source or the career-stats source, beside a list of the user's seasons and the
 * chosen season's record. The two radio buttons rebind every value label and show or hide the
 * list. The More box swaps the hitting and pitching boards for a board of further figures, which
 * is refilled when the totals or the scope change. Buttons along the bottom ledge open the trends
 * and opponents windows, print, export what is shown to CSV, and close the window. While open, the
 * window is registered with the host as the Stats feature window.
 */
#include "games/statistics_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "data/opponent_lines.h"
#include "data/record_book.h"
#include "data/stats_rows.h"
#include "games/board_labels.h"
#include "games/more_figures_board.h"
#include "games/opponent_lines_window.h"
#include "games/season_record_label.h"
#include "games/trends_window.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/help_window.h"
#include "kit/message_dialog.h"
#include "kit/modal_window.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/db_grid.h"
#include "widgets/db_outlined_label.h"
#include "widgets/image_button.h"

namespace {

// The window's client area; the 36-pixel buttons at kLedgeTop 306 end at 342, inside its height of
// 356.
constexpr QSize kClientSize(700, 356);
// The list shows this many seasons; one more brings the scroll bar.
constexpr int kRowsShown = 7;
constexpr int kCaptionSize = 13;
constexpr int kHeadingSize = 16;
// The height of every caption and value line; the record label takes two of them.
constexpr int kRowPitch = 24;
constexpr int kLedgeTop = 306;
constexpr int kButtonFontSize = 13;
constexpr int kPrintGlyph = 26;
constexpr int kExitGlyph = 5;
constexpr int kExitHoverGlyph = 43;
constexpr int kChartGlyph = 39;
constexpr int kPennantGlyph = 40;
constexpr int kEnvelopeGlyph = 59;
// Where the hitting and pitching boards begin.
constexpr int kBoardsLeft = 320;

}  // namespace

StatisticsWindow::StatisticsWindow(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kClientSize, host, QStringLiteral("GAMERESULT")),
      book_(book),
      host_(host),
      seasons_source_(book.SeasonsTable()),
      stats_source_(book.StatsTable()),
      career_stats_source_(book.CareerStatsTable()),
      SeasonGrid(new DbGrid(this)),
      RecordLabel(MakeRecordLabel(this, kCaptionSize)),
      SeasonChoice(new QRadioButton(LoadStr(SSeasonChoice))),
      CareerChoice(new QRadioButton(LoadStr(SCareerChoice))),
      PrtBtn(MakeGlyphButton(this, "PrtBtn", SPrintBtn, kButtonFontSize, kPrintGlyph, kPrintGlyph)),
      ExitBtn(MakeGlyphButton(this, "ExitBtn", SCloseExitBtn, kButtonFontSize, kExitGlyph,
                              kExitHoverGlyph)),
      MoreChoice(new QCheckBox(LoadStr(SMoreChoice), this)),
      MorePage(new MoreFiguresBoard(this)),
      TrendsBtn(MakeGlyphButton(this, "TrendsBtn", STrendsBtn, kButtonFontSize, kChartGlyph,
                                kChartGlyph)),
      OpponentsBtn(MakeGlyphButton(this, "OpponentsBtn", SOpponentsBtn, kButtonFontSize,
                                   kPennantGlyph, kPennantGlyph)),
      ExportBtn(MakeGlyphButton(this, "ExportBtn", SExportCsvBtn, kButtonFontSize, kEnvelopeGlyph,
                                kEnvelopeGlyph)) {
    setObjectName("StatisticsWindow");
    InstallHelpKey(this, kStatsTopic);
    MakeCaption(this, "TitleLabel", SStatsTitle, {20, 12, 290, 38}, 24);

    SeasonGrid->setObjectName("SeasonGrid");
    SeasonGrid->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 12, false));
    // The year column is wider than its four characters' average width, so that the digits fit.
    SeasonGrid->setColumns({{"Year", 6}, {"TeamName", 20}});
    SeasonGrid->setScrollBarFrom(kRowsShown + 1);
    SeasonGrid->setDataSource(seasons_source_);
    // The geometry comes from the columns and seven rows, so it is set after the columns.
    SeasonGrid->setGeometry(20, 56, SeasonGrid->widthForColumns(),
                            SeasonGrid->heightForRows(kRowsShown));
    // The chosen season's record, beside the list of seasons and shown with it; a long
    // record takes a second line.
    RecordLabel->setWordWrap(true);
    RecordLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fills the gap from 8 pixels right of the grid to 4 pixels short of the boards: with the grid
    // ending at x 200, the label spans x 208 to 315.
    RecordLabel->setGeometry(SeasonGrid->geometry().right() + 8, 56,
                             kBoardsLeft - SeasonGrid->geometry().right() - 12, 2 * kRowPitch);
    // Only notifications without a field redraw the record; field-level notifications are ignored.
    season_change_ = seasons_source_.OnDataChange([this](const data::Field* field) {
        if (field == nullptr) ShowSeasonRecord(RecordLabel, book_);
    });

    auto* choice = new QWidget(this);
    choice->setObjectName("SeasonOrCareer");
    auto* sideBySide = new QHBoxLayout(choice);
    sideBySide->setContentsMargins(0, 0, 0, 0);
    SeasonChoice->setObjectName("SeasonChoice");
    CareerChoice->setObjectName("CareerChoice");
    for (QRadioButton* button : {SeasonChoice, CareerChoice}) {
        button->setFont(DesignFont(QStringLiteral("Comic Sans MS"), kCaptionSize, true));
        button->setStyleSheet(QStringLiteral("color: yellow;"));
        sideBySide->addWidget(button);
        // Both buttons report toggles, the one going off and the one going on; acting only when on
        // runs the change once per switch.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) SeasonOrCareerChange();
        });
    }
    choice->setGeometry(20, SeasonGrid->geometry().bottom() + 8, 220, 24);

    // Lays out a column of caption and value pairs from `at`, kRowPitch apart, with an optional
    // heading 24 pixels above the first pair. Each value is later bound through values_ and
    // exported through shown_. Only the headed areas go into boards_, which More hides. The
    // pitching area at (500, 14) puts its heading there, its first line at y 38 and its eighth at
    // y 206.
    const auto lines = [&](const char* heading, int headingText, QPoint at, int captionWidth,
                           int valueWidth, const std::vector<BoardLine>& shown) {
        if (heading != nullptr) {
            boards_.push_back(
                MakeCaption(this, heading, headingText, {at, QSize(200, 22)}, kHeadingSize));
            at += QPoint(0, 24);
        }
        for (const BoardLine& line : shown) {
            QWidget* caption = MakeCaption(this, line.caption, line.text,
                                           {at, QSize(captionWidth, kRowPitch)}, kCaptionSize);
            DbOutlinedLabel* value = MakeValueLabel(
                this, line.value, {at + QPoint(captionWidth, 0), QSize(valueWidth, kRowPitch)},
                kCaptionSize);
            values_.emplace_back(value, line.field);
            shown_.push_back({headingText, line.text, value});
            if (heading != nullptr) boards_.insert(boards_.end(), {caption, value});
            at += QPoint(0, kRowPitch);
        }
    };
    // The three averages have no heading, so they stay visible when More is ticked; their heading
    // of 0 also leaves the area column of the export empty.
    lines(nullptr, 0, {20, choice->geometry().bottom() + 10}, 150, 60,
          {{"BatAverageLabel", SBatAverageCaption, "BatAverageValue", "BatAverage"},
           {"SluggingLabel", SSluggingCaption, "SluggingValue", "Slugging"},
           {"OnBaseLabel", SOnBaseCaption, "OnBaseValue", "OnBase"}});
    lines("HittingLabel", SHittingHeading, {kBoardsLeft, 14}, 104, 50,
          HittingLines(SStatsRBIsCaption));
    lines("PitchingLabel", SPitchingHeading, {500, 14}, 110, 70,
          {{"HitsAllowedLabel", SHitsAllowedCaption, "PHitsValue", "PHits"},
           {"EarnedRunsLabel", SEarnedRunsCaption, "PRunsValue", "PRuns"},
           {"PWalksLabel", SWalksCaption, "PWalksValue", "PWalks"},
           {"PStrikeoutsLabel", SStrikeoutsCaption, "PStrikeOutsValue", "PStrikeOuts"},
           {"InningsLabel", SInningsLabel, "InningsValue", "Innings"},
           {"WinsLabel", SWinsCaption, "WinsValue", "Wins"},
           {"LossesLabel", SLossesCaption, "LossesValue", "Losses"},
           {"ERALabel", SERACaption, "ERAValue", "ERA"}});

    PrtBtn->setGeometry(440, kLedgeTop, 110, 36);
    ExitBtn->setGeometry(556, kLedgeTop, 104, 36);
    connect(PrtBtn, &ImageButton::clicked, this, &StatisticsWindow::PrtBtnClick);
    connect(ExitBtn, &ImageButton::clicked, this, &StatisticsWindow::ExitBtnClick);

    MoreChoice->setObjectName("MoreChoice");
    MoreChoice->setFont(DesignFont(QStringLiteral("Comic Sans MS"), kCaptionSize, true));
    MoreChoice->setStyleSheet(QStringLiteral("color: yellow;"));
    MoreChoice->setGeometry(choice->geometry().right() + 8, choice->y(), 90, 24);
    connect(MoreChoice, &QCheckBox::toggled, this, &StatisticsWindow::MoreChoiceClick);
    // MorePage covers the same region as the boards, which start at x 320 and y 14.
    MorePage->setGeometry(320, 14, 370, 280);
    MorePage->hide();
    // A switch of scope refills the More board, which reads the season choice directly.
    for (QRadioButton* button : {SeasonChoice, CareerChoice}) {
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ShowMoreFigures();
        });
    }
    // Every notification from the season totals, with or without a field, refills the More board
    // while it is on show.
    stats_change_ = stats_source_.OnDataChange([this](const data::Field*) { ShowMoreFigures(); });
    TrendsBtn->setGeometry(20, kLedgeTop, 112, 36);
    OpponentsBtn->setGeometry(134, kLedgeTop, 140, 36);
    ExportBtn->setGeometry(276, kLedgeTop, 160, 36);
    connect(TrendsBtn, &ImageButton::clicked, this, &StatisticsWindow::TrendsBtnClick);
    connect(OpponentsBtn, &ImageButton::clicked, this, &StatisticsWindow::OpponentsBtnClick);
    connect(ExportBtn, &ImageButton::clicked, this, &StatisticsWindow::ExportBtnClick);

    setWindowTitle(
        FmtLoadStr(SStatsCaption,
                   {QString::fromStdString(book.UserTable().FieldByName("User").AsString())}));
    // Checking Season last fires its toggled handler, which binds every value label and shows the
    // record now that values_ is complete.
    SeasonChoice->setChecked(true);
    // Undone both in done and in the destructor.
    host_.SetFeatureWindow(Opener::Stats, this);
}

StatisticsWindow::~StatisticsWindow() {
    host_.SetFeatureWindow(Opener::Stats, nullptr);
}

void StatisticsWindow::Execute(data::RecordBook& book, WindowHost& host) {
    // The list and the season's totals start on the user's last season.
    book.SeasonsTable().Last();
    StatisticsWindow form(book, host);
    ExecWithoutWallpaper(form, host);
}

void StatisticsWindow::SeasonOrCareerChange() {
    const bool season = SeasonChoice->isChecked();
    const data::DataSource& source = season ? stats_source_ : career_stats_source_;
    // Each label is rebound to the field of the same name in the chosen source, so every name in
    // values_ is looked up in both tables.
    for (const auto& [label, field] : values_) {
        label->setField(source, source.DataSet().FieldByName(field));
    }
    // The season list and the record belong to one season, so the Career view hides them.
    SeasonGrid->setVisible(season);
    RecordLabel->setVisible(season);
    ShowSeasonRecord(RecordLabel, book_);
}

void StatisticsWindow::PrtBtnClick() {
    // Nothing is opened when there are no games at all.
    if (!book_.GamesTable().IsEmpty()) host_.Open(Opener::PrintGames);
}

void StatisticsWindow::ExitBtnClick() {
    close();
}

void StatisticsWindow::MoreChoiceClick() {
    const bool more = MoreChoice->isChecked();
    for (QWidget* board : boards_) board->setVisible(!more);
    MorePage->setVisible(more);
    ShowMoreFigures();
}

std::optional<int32_t> StatisticsWindow::ChosenSeason() const {
    // In the Season view, the season is the row under the seasons table's cursor, the one picked
    // in the list.
    if (!SeasonChoice->isChecked()) return std::nullopt;
    return book_.SeasonsTable().FieldByName("SeasonNum").AsInteger();
}

QString StatisticsWindow::ScopeText() const {
    if (!ChosenSeason()) return LoadStr(SCareerScope);
    const data::EngineTable& seasons = book_.SeasonsTable();
    return FmtLoadStr(SSeasonScope,
                      {QString::fromStdString(seasons.FieldByName("Year").Text()),
                       QString::fromStdString(seasons.FieldByName("TeamName").Text())});
}

void StatisticsWindow::ShowMoreFigures() {
    if (MoreChoice->isChecked()) FillMoreFigures();
}

// The Season view reads the season-stats rows and the Career view the career rows. With no totals,
// the board gets no totals and zero games. Otherwise it gets the totals and the games the current
// user played, in the season or, with nullopt, over the career.
void StatisticsWindow::FillMoreFigures() {
    const std::optional<int32_t> season = ChosenSeason();
    const data::EngineTable& totalsRow = season ? stats_source_.DataSet() : career_stats_source_.DataSet();
    if (totalsRow.IsEmpty()) {
        MorePage->showFigures(std::nullopt, 0);
        return;
    }
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    MorePage->showFigures(data::TotalsOf(totalsRow),
                          data::GamesPlayed(book_.Database().Engine(), user, season));
}

void StatisticsWindow::TrendsBtnClick() {
    TrendsWindow::Execute(book_, host_);
}

void StatisticsWindow::OpponentsBtnClick() {
    OpponentLinesWindow::Execute(book_, host_, ChosenSeason(), ScopeText());
}

void StatisticsWindow::ExportBtnClick() {
    const QString scope = ScopeText();
    // The first record is the header: scope, area, statistic, value.
    std::vector<data::CsvRecord> records = {
        {LoadStr(SCsvScopeHeader).toStdString(), LoadStr(SCsvAreaHeader).toStdString(),
         LoadStr(SCsvStatisticHeader).toStdString(), LoadStr(SCsvValueHeader).toStdString()}};
    // Every record repeats the scope; an area heading of 0 becomes an empty string.
    const auto add = [&](int heading, int caption, const QLabel* value) {
        records.push_back({scope.toStdString(),
                           heading == 0 ? std::string() : LoadStr(heading).toStdString(),
                           LoadStr(caption).toStdString(), value->text().toStdString()});
    };
    // The values go out as the labels show them, in the order of the face.
    for (const ShownLine& line : shown_) add(line.heading, line.caption, line.value);
    // The "More" figures of the same totals, whether or not they are on show.
    FillMoreFigures();
    for (const MoreFiguresBoard::Line& line : MorePage->lines()) {
        add(line.heading, line.caption, line.value);
    }
    // The file name is built from the user's name, the scope and what is exported; the settings
    // come from the host's environment.
    ExportCsv(this, host_.Env().Settings(),
              ExportName(QString::fromStdString(book_.UserTable().FieldByName("User").AsString()),
                         scope, LoadStr(SStatisticsExportWhat)),
              records);
}

// Unregistered here as well as in the destructor, so the host drops the window as soon as it
// closes.
void StatisticsWindow::done(int result) {
    host_.SetFeatureWindow(Opener::Stats, nullptr);
    SkinnedDialog::done(result);
}
