/*
 * Builds and drives the games report window. The constructor lays out a fixed-size skinned form:
 * the game list, the Hitting/Pitching radio pair, one group of statistic tick boxes per report
 * kind built from BoxesOf, and a ledge of five glyph buttons; FormCreate then picks Hitting. Every
 * output first passes CheckSelection, then WriteReport, which asks the ReportSource for the
 * content of the selected rows in the current Kind and runs a writer under a wait cursor, turning
 * any std::exception into a message. Print, PDF and CSV differ only in that writer; PDF and CSV
 * first ask for a path through SaveReport.
 */
#include "print/print_selection_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <functional>
#include <stdexcept>

#include "data/record_book.h"
#include "kit/choice_caption.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/print_target.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "print/game_list.h"
#include "print/games_report.h"
#include "print/report_columns.h"
#include "print/report_csv.h"
#include "print/report_print.h"
#include "print/team_report.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// Fixed client size; every setGeometry below is an absolute position inside it.
constexpr QSize kClientSize(570, 290);
// The list shows this many games; one more brings the scroll bar.
constexpr int kRowsShown = 11;
constexpr int kButtonFontSize = 13;
// The buttons' row: 246 plus kButtonHeight 36 ends at 282, inside the 290 height.
constexpr int kLedgeTop = 246;
constexpr int kButtonHeight = 36;
// The hitting group starts here and the pitching group at 340 + 106 + 4 = 450, so the pair ends at
// 556, inside the width of 570.
constexpr int kGroupsLeft = 340;
constexpr int kGroupWidth = 106;
constexpr int kGroupsTop = 50;
// A group's height is kBoxTop + rows * kBoxPitch + 6; with eight boxes that is 18 + 128 + 6 = 152.
constexpr int kBoxTop = 18;
constexpr int kBoxPitch = 16;

// Glyphs of ButtonGlyphs.
constexpr int kSelectAllGlyph = 4;
constexpr int kSelectAllHoverGlyph = 33;
// Print, CSV and PDF pass the same glyph for both states, so they do not change on hover;
// select-all and exit have a separate hover glyph.
constexpr int kPrintGlyph = 26;
constexpr int kCsvGlyph = 39;
constexpr int kExitGlyph = 5;
constexpr int kExitHoverGlyph = 43;

// Colours only the group titles; since exactly one stat group is enabled at a time, the other's
// title shows faded.
const QString kChalkStyle = QStringLiteral(
    "QGroupBox { color: white; }"
    "QGroupBox:disabled { color: #9fb89f; }");
// The captions of the choices on the chalkboard; their boxes stay white with black marks.
const QColor kChalk(Qt::white);
const QColor kFadedChalk(0xd8, 0xe4, 0xd8);

// The user's seasons selected again, the first one current. A season being entered or
// changed is left as it is, since moving would save it.
void SelectUserSeasonsAgain(data::RecordBook& book) {
    data::EngineTable& seasons = book.SeasonsTable();
    if (!seasons.Active() || seasons.InEditOrInsert()) return;
    const engine::Value user(book.UserTable().FieldByName("UserNum").AsInteger());
    // Equal lower and upper bounds limit the table to the rows keyed by this user's number.
    seasons.SetRange({user}, {user});
    seasons.First();
}

}  // namespace

PrintSelectionDialog::PrintSelectionDialog(WindowHost& host, std::unique_ptr<ReportSource> source)
    : SkinnedDialog(kClientSize, host, QStringLiteral("GAMEEDIT")),
      host_(host),
      source_(std::move(source)),
      GameGrid(new GameList(this)),
      SelAllBtn(MakeGlyphButton(this, "SelAllBtn", SSelectAllBtn, kButtonFontSize, kSelectAllGlyph,
                                kSelectAllHoverGlyph)),
      PrtBtn(MakeGlyphButton(this, "PrtBtn", SPrintBtn, kButtonFontSize, kPrintGlyph, kPrintGlyph)),
      CsvBtn(MakeGlyphButton(this, "CsvBtn", SExportCsvBtn, kButtonFontSize, kCsvGlyph, kCsvGlyph)),
      PdfBtn(
          MakeGlyphButton(this, "PdfBtn", SSavePdfBtn, kButtonFontSize, kPrintGlyph, kPrintGlyph)),
      ExitBtn(MakeGlyphButton(this, "ExitBtn", SCloseExitBtn, kButtonFontSize, kExitGlyph,
                              kExitHoverGlyph)),
      PrintGroup(new QGroupBox(LoadStr(SPrintChoice), this)),
      HittingChoice(new QRadioButton(LoadStr(SHittingChoice))),
      PitchingChoice(new QRadioButton(LoadStr(SPitchingChoice))),
      HittingGroup(new QGroupBox(LoadStr(SHittingChoice), this)),
      PitchingGroup(new QGroupBox(LoadStr(SPitchingChoice), this)) {
    setObjectName("PrintSelectionDialog");
    setWindowTitle(LoadStr(SPrintSelCaption));
    setStyleSheet(kChalkStyle);
    // One font for the list, the radio group and both stat groups; AddBox copies its group's font,
    // so the group lambda sets the font before adding boxes.
    const QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 11, false);

    auto* heading = new OutlinedLabel(this);
    heading->setObjectName("SelectLabel");
    heading->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 16, true));
    heading->setFaceColor(Qt::yellow);
    heading->setText(LoadStr(SSelectGamesLabel));
    heading->setGeometry(18, 12, 300, 24);

    GameGrid->setObjectName("GameGrid");
    GameGrid->setFont(font);
    // The grid is sized to exactly kRowsShown rows and to its columns' width.
    GameGrid->setGames(source_->Games(), kRowsShown);
    GameGrid->setGeometry(18, 40, GameGrid->widthForColumns(), GameGrid->heightForRows(kRowsShown));

    PrintGroup->setObjectName("PrintGroup");
    PrintGroup->setFont(font);
    auto* sideBySide = new QHBoxLayout(PrintGroup);
    sideBySide->setContentsMargins(8, 2, 8, 2);
    HittingChoice->setObjectName("HittingChoice");
    PitchingChoice->setObjectName("PitchingChoice");
    // The radio buttons were made without a parent; adding them to the layout on PrintGroup
    // reparents them there, and as siblings they exclude each other.
    for (QRadioButton* choice : {HittingChoice, PitchingChoice}) {
        choice->setFont(font);
        SetChoiceCaptionColor(choice, kChalk, kFadedChalk);
        sideBySide->addWidget(choice);
    }
    // The radio group spans both stat groups: 2 * 106 + 4 = 216.
    PrintGroup->setGeometry(kGroupsLeft, 6, 2 * kGroupWidth + 4, 40);

    const auto group = [&](QGroupBox* box, const char* name, ReportKind kind, int left) {
        box->setObjectName(name);
        box->setFont(font);
        int row = 0;
        for (const StatBox& stat : BoxesOf(kind)) AddBox(box, stat, row++);
        // row has counted the boxes just added, so the height follows their number.
        box->setGeometry(left, kGroupsTop, kGroupWidth, kBoxTop + row * kBoxPitch + 6);
    };
    group(HittingGroup, "HittingGroup", ReportKind::Batting, kGroupsLeft);
    group(PitchingGroup, "PitchingGroup", ReportKind::Pitching, kGroupsLeft + kGroupWidth + 4);

    // Laid left to right from 10 with a 1-pixel gap: lefts 10, 127, 222, 343, 468, the last ending
    // at 552.
    const std::pair<ImageButton*, int> ledge[] = {
        {SelAllBtn, 116}, {PrtBtn, 94}, {CsvBtn, 120}, {PdfBtn, 124}, {ExitBtn, 84}};
    int left = 10;
    for (const auto& [button, width] : ledge) {
        button->setGeometry(left, kLedgeTop, width, kButtonHeight);
        left += width + 1;
    }
    connect(SelAllBtn, &ImageButton::clicked, this, &PrintSelectionDialog::SelAllBtnClick);
    connect(PrtBtn, &ImageButton::clicked, this, &PrintSelectionDialog::PrtBtnClick);
    connect(CsvBtn, &ImageButton::clicked, this, &PrintSelectionDialog::CsvBtnClick);
    connect(PdfBtn, &ImageButton::clicked, this, &PrintSelectionDialog::PdfBtnClick);
    connect(ExitBtn, &ImageButton::clicked, this, &PrintSelectionDialog::ExitBtnClick);
    // Only Hitting's toggled is connected: it fires on check and on uncheck, and choosing Pitching
    // unchecks Hitting, so this one connection sees both choices.
    connect(HittingChoice, &QRadioButton::toggled, this, &PrintSelectionDialog::PrintGroupClick);
    FormCreate();
}

PrintSelectionDialog::~PrintSelectionDialog() = default;

// Boxes are recorded in boxes_ in creation order, so the hitting boxes come first because
// HittingGroup is built first.
QCheckBox* PrintSelectionDialog::AddBox(QGroupBox* group, const StatBox& box, int row) {
    auto* tick = new QCheckBox(LoadStr(box.caption), group);
    tick->setObjectName(box.name);
    tick->setFont(group->font());
    tick->setChecked(true);
    SetChoiceCaptionColor(tick, kChalk, kFadedChalk);
    tick->setGeometry(8, kBoxTop + row * kBoxPitch, kGroupWidth - 12, kBoxPitch);
    boxes_.emplace_back(tick, box.cell);
    return tick;
}

void PrintSelectionDialog::Execute(data::RecordBook& book, WindowHost& host) {
    // Games mode refuses before building the window or its source.
    if (book.GamesTable().IsEmpty()) {
        ShowMsg(LoadStr(SNoEntries), mbOk);
        return;
    }
    PrintSelectionDialog form(host, std::make_unique<GamesReportSource>(book));
    form.exec();
}

void PrintSelectionDialog::ExecuteRoster(data::RecordBook& book, WindowHost& host,
                                  const RosterChoice& roster) {
    try {
        auto source = std::make_unique<TeamReportSource>(book.Database().Engine(), roster);
        if (source->Games().empty()) {
            ShowMsg(LoadStr(SNoEntries), mbOk);
        } else {
            PrintSelectionDialog form(host, std::move(source));
            form.exec();
        }
    } catch (...) {
        SelectUserSeasonsAgain(book);
        throw;
    }
    SelectUserSeasonsAgain(book);
}

void PrintSelectionDialog::FormCreate() {
    // setChecked emits toggled only when the state changes, so PrintGroupClick is called directly
    // to set the groups' enabled state in every case.
    HittingChoice->setChecked(true);
    PrintGroupClick();
}

ReportKind PrintSelectionDialog::Kind() const {
    return HittingChoice->isChecked() ? ReportKind::Batting : ReportKind::Pitching;
}

void PrintSelectionDialog::PrintGroupClick() {
    const bool hitting = HittingChoice->isChecked();
    HittingGroup->setEnabled(hitting);
    PitchingGroup->setEnabled(!hitting);
}

void PrintSelectionDialog::SelAllBtnClick() {
    GameGrid->selectAll();
}

std::optional<std::vector<Cell>> PrintSelectionDialog::CheckSelection() const {
    // Refusals in order: no games selected first, then no statistic ticked.
    if (GameGrid->selectedRows().empty()) {
        ShowMsg(LoadStr(SSelectGames), mbOk);
        return std::nullopt;
    }
    const QGroupBox* enabled = Kind() == ReportKind::Batting ? HittingGroup : PitchingGroup;
    std::vector<Cell> ticked;
    for (const auto& [box, cell] : boxes_) {
        // Boxes of the other group are skipped even when ticked; they keep their ticks across a
        // switch of report kind.
        if (box->parent() == enabled && box->isChecked()) ticked.push_back(cell);
    }
    if (ticked.empty()) {
        ShowMsg(LoadStr(SSelectStats), mbOk);
        return std::nullopt;
    }
    return ticked;
}

bool PrintSelectionDialog::WriteReport(int failureText,
                                       const std::function<void(const ReportContent&)>& write) {
    try {
        const WaitCursor hourglass;
        // The content is built afresh from the current selection and kind, and the writer runs
        // inside the try, so its own exceptions also become the message. The wait cursor ends with
        // this block, before any message shows.
        write(source_->Content(GameGrid->selectedRows(), Kind()));
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(failureText, {QString::fromUtf8(failure.what())}), mbOk);
        return false;
    }
    return true;
}

void PrintSelectionDialog::PrtBtnClick() {
    const std::optional<std::vector<Cell>> ticked = CheckSelection();
    if (!ticked) return;
    QString completion;
    // completion is set only when the writer finishes, and it is shown only when WriteReport
    // reports success.
    const bool printed = WriteReport(SPrintFailed, [&](const ReportContent& content) {
        PrintJob job(host_.Env().UserFolder(), source_->PrintoutName(Kind()),
                     QPageLayout::Landscape);
        PrintReport(job, content, Kind(), *ticked);
        // The text is read while the job still exists, as the job ends with the lambda.
        completion = job.CompletionText();
    });
    if (printed) ShowMsg(completion, mbOk);
}

void PrintSelectionDialog::PdfBtnClick() {
    SaveReport(
        ExportKind::kPdf, LoadStr(SGamesCaption) + u' ' + KindWord(Kind()),
        [this](const QString& path, const ReportContent& content, const std::vector<Cell>& ticked) {
            const auto job =
                PrintJob::ToPdfFile(path, source_->PrintoutName(Kind()), QPageLayout::Landscape);
            PrintReport(*job, content, Kind(), ticked);
        });
}

void PrintSelectionDialog::CsvBtnClick() {
    SaveReport(
        ExportKind::kCsv, LoadStr(SGamesCaption),
        [this](const QString& path, const ReportContent& content, const std::vector<Cell>& ticked) {
            WriteReportCsv(path, content, Kind(), ticked);
        });
}

void PrintSelectionDialog::SaveReport(ExportKind kind, const QString& what,
                                      const SaveFunction& save) {
    const std::optional<std::vector<Cell>> ticked = CheckSelection();
    if (!ticked) return;
    const QString path =
        AskExportFile(this, host_.Env().Settings(), kind, source_->ExportName(what));
    // An empty path means no file was chosen; nothing is written.
    if (path.isEmpty()) return;
    // The location is shown only after the writer succeeded.
    if (WriteReport(SSaveFailed,
                    [&](const ReportContent& content) { save(path, content, *ticked); })) {
        ShowExported(path);
    }
}

void PrintSelectionDialog::ExitBtnClick() {
    close();
}
