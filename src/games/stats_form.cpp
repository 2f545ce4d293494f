/*
 * Builds the statistics window: a season list bound to the seasons table, a season-or-career
 * choice, and three columns of value labels that show either the selected season's totals or the
 * career totals. The constructor lays out every widget and records each value label with its field
 * name in values_, but binds none of them. The labels are bound when the season choice is checked,
 * which calls SeasonOrCareerChange. Execute moves the seasons table to its last row before
 * construction, so the first totals shown are that season's. The window registers itself with the
 * host as the Stats window when built, and clears that entry in done and again in the destructor.
 */
#include "games/stats_form.h"

#include <QHBoxLayout>
#include <QRadioButton>

#include "data/data_module.h"
#include "games/board_labels.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/help_form.h"
#include "kit/modal_window.h"
#include "kit/msg_form.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/db_grid.h"
#include "widgets/db_outlined_label.h"
#include "widgets/image_button.h"

namespace {

constexpr QSize kClientSize(700, 356);
// The list shows this many seasons; one more brings the scroll bar.
constexpr int kRowsShown = 7;
constexpr int kCaptionSize = 13;
constexpr int kHeadingSize = 16;
constexpr int kRowPitch = 24;
constexpr int kLedgeTop = 306;
constexpr int kButtonFontSize = 13;
constexpr int kPrintGlyph = 26;
constexpr int kExitGlyph = 5;
constexpr int kExitHoverGlyph = 43;

}  // namespace

TStatsForm::TStatsForm(data::TDataModule1& module, WindowHost& host)
    : SkinnedWindow(kClientSize, &host.HostWindow()),
      module_(module),
      host_(host),
      DsSeasons(module.SeasonsTable()),
      DsStats(module.StatsTable()),
      DsCareerStats(module.CareerStatsTable()),
      SeasonGrid(new DbGrid(this)),
      SeasonChoice(new QRadioButton(LoadStr(SSeasonChoice))),
      CareerChoice(new QRadioButton(LoadStr(SCareerChoice))),
      PrtBtn(MakeGlyphButton(this, "PrtBtn", SPrintBtn, kButtonFontSize, kPrintGlyph, kPrintGlyph)),
      ExitBtn(MakeGlyphButton(this, "ExitBtn", SCloseExitBtn, kButtonFontSize, kExitGlyph,
                              kExitHoverGlyph)) {
    setObjectName("StatsForm");
    InstallHelpKey(this, kStatsTopic);
    LoadFormSkin(QStringLiteral("GAMERESULT"), fcImageForm1());
    const QWidget& over = host.HostWindow();
    // Centres the window on the host window by mapping the host's centre to global coordinates and
    // subtracting this window's own centre; with a 700 by 356 rect the centre is (349, 177), so a
    // host centred at (800, 500) puts the window's corner at (451, 323).
    move(over.mapToGlobal(over.rect().center()) - rect().center());
    MakeCaption(this, "TitleLabel", SStatsTitle, {20, 12, 290, 38}, 24);

    SeasonGrid->setObjectName("SeasonGrid");
    SeasonGrid->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 12, false));
    // The year column is wider than its four characters' average width, so that the digits fit.
    SeasonGrid->setColumns({{"Year", 6}, {"TeamName", 20}});
    SeasonGrid->setScrollBarFrom(kRowsShown + 1);
    SeasonGrid->setDataSource(DsSeasons);
    // Width comes from the column widths and height from seven rows, so changing the columns or
    // kRowsShown resizes the list without touching these numbers.
    SeasonGrid->setGeometry(20, 56, SeasonGrid->widthForColumns(),
                            SeasonGrid->heightForRows(kRowsShown));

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
        // toggled fires for the button being unchecked as well as the one being checked, so the
        // `on` test makes each switch rebind the labels once, not twice.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) SeasonOrCareerChange();
        });
    }
    // The choice sits 8 pixels under the grid's bottom edge; the grid's geometry must be set
    // before this line.
    choice->setGeometry(20, SeasonGrid->geometry().bottom() + 8, 220, 24);

    // Stacks an optional heading and then one caption with its value label per line, each row
    // kRowPitch lower. For the hitting column at (320, 14) the heading takes y 14 and the rows
    // start at 38, 62, 86 and so on. Each value label goes into values_ with its field name and
    // stays unbound until SeasonOrCareerChange.
    const auto lines = [&](const char* heading, int headingText, QPoint at, int captionWidth,
                           int valueWidth, const std::vector<BoardLine>& shown) {
        if (heading != nullptr) {
            MakeCaption(this, heading, headingText, {at, QSize(200, 22)}, kHeadingSize);
            at += QPoint(0, 24);
        }
        for (const BoardLine& line : shown) {
            MakeCaption(this, line.caption, line.text, {at, QSize(captionWidth, kRowPitch)},
                        kCaptionSize);
            DbOutlinedLabel* value = MakeValueLabel(
                this, line.value, {at + QPoint(captionWidth, 0), QSize(valueWidth, kRowPitch)},
                kCaptionSize);
            values_.emplace_back(value, line.field);
            at += QPoint(0, kRowPitch);
        }
    };
    // No heading: the three averages sit under the choice, starting 10 pixels below it.
    lines(nullptr, 0, {20, choice->geometry().bottom() + 10}, 150, 60,
          {{"BatAverageLabel", SBatAverageCaption, "BatAverageValue", "BatAverage"},
           {"SluggingLabel", SSluggingCaption, "SluggingValue", "Slugging"},
           {"OnBaseLabel", SOnBaseCaption, "OnBaseValue", "OnBase"}});
    lines("HittingLabel", SHittingHeading, {320, 14}, 104, 50, HittingLines(SStatsRBIsCaption));
    // Eight pitching rows under a heading at y 14 put the last row at y 206.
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
    connect(PrtBtn, &ImageButton::clicked, this, &TStatsForm::PrtBtnClick);
    connect(ExitBtn, &ImageButton::clicked, this, &TStatsForm::ExitBtnClick);

    setWindowTitle(
        FmtLoadStr(SStatsCaption,
                   {QString::fromStdString(module.UserTable().FieldByName("User").AsString())}));
    // Checking the button emits toggled, which binds every value label and shows the grid. This
    // must come after values_ is filled, or the labels stay unbound.
    SeasonChoice->setChecked(true);
    host_.SetFeatureWindow(Opener::Stats, this);
}

TStatsForm::~TStatsForm() {
    // done clears the same entry first; setting it to null again here is harmless.
    host_.SetFeatureWindow(Opener::Stats, nullptr);
}

void TStatsForm::Execute(data::TDataModule1& module, WindowHost& host) {
    // The list and the season's totals start on the user's last season.
    module.SeasonsTable().Last();
    // The window lives on the stack, so it is destroyed when ExecWithoutWallpaper returns.
    TStatsForm form(module, host);
    ExecWithoutWallpaper(form, host);
}

void TStatsForm::SeasonOrCareerChange() {
    const bool season = SeasonChoice->isChecked();
    const data::TDataSource& source = season ? DsStats : DsCareerStats;
    for (const auto& [label, field] : values_) {
        // Each field is looked up by name in the chosen source's own table, so both tables must
        // have every field listed in values_.
        label->setField(source, source.DataSet().FieldByName(field));
    }
    SeasonGrid->setVisible(season);
}

void TStatsForm::PrtBtnClick() {
    // Without games the button does nothing and shows no message.
    if (!module_.GamesTable().IsEmpty()) host_.Open(Opener::PrintGames);
}

void TStatsForm::ExitBtnClick() {
    close();
}

void TStatsForm::done(int result) {
    host_.SetFeatureWindow(Opener::Stats, nullptr);
    SkinnedWindow::done(result);
}
