// The print selection and the roster print: the list's clicks and Select All, the scroll
// bar, the choice of report enabling one group of tick boxes, the refusals, printing with the
// window staying open, printouts kept beside earlier ones, Export CSV and Save as PDF, the
// Print buttons of the games windows, and the roster year prompt with the seasons selected
// again afterwards.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <QStandardPaths>
#include <fstream>

#include "csv_reader.h"
#include "games/game_results_window.h"
#include "games/seasons_window.h"
#include "games/statistics_window.h"
#include "games/teams_window.h"
#include "kit/message_dialog.h"
#include "kit/print_target.h"
#include "kit/save_file.h"
#include "print/game_list.h"
#include "print/games_report.h"
#include "print/print_selection_dialog.h"
#include "print/report_columns.h"
#include "print/roster_year_dialog.h"
#include "support/book_fixture.h"
#include "support/pdf_words.h"

namespace {

// Casey's season 2026 with the Cubs against the Sox, with `games` games from July 1st.
struct Selection {
    explicit Selection(int games = 3) {
        PrintJob::SetFilesOnly(true);
        cubs = book.addTeam("Cubs");
        sox = book.addTeam("Sox");
        book.addSeason("2026", cubs);
        for (int day = 1; day <= games; ++day) {
            book.addGame({.opponent = sox, .day = day, .at_bats = 4, .singles = 1});
        }
    }
    QString printouts() { return book.host().Env().UserFolder() + "Printouts"; }
    BookFixture book;
    int32_t cubs = 0;
    int32_t sox = 0;
};

std::unique_ptr<PrintSelectionDialog> GamesSelection(Selection& s) {
    auto form = std::make_unique<PrintSelectionDialog>(
        s.book.host(), std::make_unique<GamesReportSource>(s.book.records()));
    form->show();
    return form;
}

GameList* List(QWidget* form) {
    return Find<GameList>(form, "GameGrid");
}

// Clicks on rows: the row, and whether Shift is held.
using Clicks = QList<QPair<int, bool>>;

std::vector<int> Rows(std::initializer_list<int> rows) {
    return rows;
}

// The rows a game list of the modal print selection shows, then closes it.
QStringList ListedRowsThenExit(QWidget* modal) {
    QStringList rows;
    GameList* list = List(modal);
    if (list == nullptr) return {"not the print selection"};
    for (int row = 0; row < list->rowCount(); ++row) {
        rows << list->item(row, 1)->text() + " " + list->item(row, 2)->text();
    }
    Click(modal, "ExitBtn");
    return rows;
}

// The message after an export: the file's name and its folder.
QString SavedMessage(const QString& path) {
    return QStringLiteral("Saved %1\nin the folder %2\n\nOpen the folder?")
        .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

// Answers the next file dialog with the file.
void SaveAs(const QString& path) {
    WhenModalShows([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog != nullptr);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

}  // namespace

class PrintSelFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // All 17 boxes are ticked at creation; "Hitting" is chosen and only its group enabled;
    // the other group keeps its ticks while disabled.
    void theChoiceEnablesOneGroup() {
        Selection s;
        auto form = GamesSelection(s);
        QCOMPARE(form->findChildren<QCheckBox*>().size(), 17);
        for (QCheckBox* box : form->findChildren<QCheckBox*>()) QVERIFY(box->isChecked());
        QVERIFY(Find<QRadioButton>(form.get(), "HittingChoice")->isChecked());
        for (const bool pitching : {false, true, false}) {
            Find<QRadioButton>(form.get(), pitching ? "PitchingChoice" : "HittingChoice")
                ->setChecked(true);
            for (const ReportKind kind : {ReportKind::Batting, ReportKind::Pitching}) {
                const bool enabled = (kind == ReportKind::Pitching) == pitching;
                QCOMPARE(Find<QGroupBox>(form.get(), kind == ReportKind::Batting ? "HittingGroup"
                                                                                 : "PitchingGroup")
                             ->isEnabled(),
                         enabled);
                for (const StatBox& box : BoxesOf(kind)) {
                    QCOMPARE(Find<QCheckBox>(form.get(), box.name)->isEnabled(), enabled);
                    QVERIFY(Find<QCheckBox>(form.get(), box.name)->isChecked());
                }
            }
        }
    }

    void clicksSelectRows_data() {
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<std::vector<int>>("selected");

        QTest::newRow("one click") << Clicks{{2, false}} << Rows({2});
        QTest::newRow("a second click unselects") << Clicks{{2, false}, {2, false}} << Rows({});
        QTest::newRow("two rows") << Clicks{{4, false}, {1, false}} << Rows({1, 4});
        QTest::newRow("shift-click runs down")
            << Clicks{{1, false}, {4, true}} << Rows({1, 2, 3, 4});
        QTest::newRow("shift-click runs up") << Clicks{{4, false}, {2, true}} << Rows({2, 3, 4});
        QTest::newRow("shift-click keeps the rest")
            << Clicks{{0, false}, {3, false}, {5, true}} << Rows({0, 3, 4, 5});
    }
    void clicksSelectRows() {
        QFETCH(Clicks, clicks);
        QFETCH(std::vector<int>, selected);
        Selection s(6);
        auto form = GamesSelection(s);
        GameList* list = List(form.get());
        for (const auto& [row, shift] : clicks) {
            const QRect cell = list->visualRect(list->model()->index(row, 2));
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              shift ? Qt::ShiftModifier : Qt::NoModifier, cell.center());
        }
        QCOMPARE(list->selectedRows(), selected);
        for (int row = 0; row < list->rowCount(); ++row) {
            const bool chosen = std::find(selected.begin(), selected.end(), row) != selected.end();
            QCOMPARE(list->item(row, 0)->checkState(), chosen ? Qt::Checked : Qt::Unchecked);
        }
    }

    void selectAllSelectsEveryRowOnce() {
        Selection s(5);
        auto form = GamesSelection(s);
        List(form.get())->clickRow(1, false);
        List(form.get())->clickRow(3, false);
        Click(form.get(), "SelAllBtn");
        QCOMPARE(List(form.get())->selectedRows(), Rows({0, 1, 2, 3, 4}));
        QCOMPARE(List(form.get())->item(0, 1)->text(), "07/01/2026");
        QCOMPARE(List(form.get())->item(0, 2)->text(), "Sox");
    }

    void scrollBarFromTwelveGames() {
        for (const int games : {11, 12}) {
            Selection s(games);
            auto form = GamesSelection(s);
            GameList* list = List(form.get());
            QCOMPARE(list->rowCount(), games);
            QCOMPARE(list->verticalScrollBar()->isVisible(), games == 12);
            // Eleven rows are all in sight.
            QVERIFY(list->rowViewportPosition(10) + list->rowHeight(10) <=
                    list->viewport()->height());
        }
    }

    // The two refusals change nothing and print nothing; each output button has them.
    void printRefusals_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("selectGame");
        QTest::addColumn<QString>("message");

        for (const char* button : {"PrtBtn", "CsvBtn", "PdfBtn"}) {
            QTest::addRow("%s, no game", button)
                << QByteArray(button) << false << "You need to select 1 or more Games first";
            QTest::addRow("%s, no pitching box", button)
                << QByteArray(button) << true
                << "You need to select 1 or more Hitting/Pitching Stats";
        }
    }
    void printRefusals() {
        QFETCH(QByteArray, button);
        QFETCH(bool, selectGame);
        QFETCH(QString, message);
        Selection s;
        auto form = GamesSelection(s);
        if (selectGame) List(form.get())->clickRow(0, false);
        Find<QRadioButton>(form.get(), "PitchingChoice")->setChecked(true);
        // The batting boxes stay ticked; the pitching ones are unticked unless no game is
        // selected, which is refused whatever is ticked.
        for (const StatBox& box : BoxesOf(ReportKind::Pitching)) {
            Find<QCheckBox>(form.get(), box.name)->setChecked(!selectGame);
        }
        MsgRecorder recorder;
        Click(form.get(), button.constData());
        QCOMPARE(recorder.texts(), QStringList{message});
        QVERIFY(!QDir(s.printouts()).exists());
        QVERIFY(form->isVisible());
    }

    // Print says it is complete and where the file is; the window stays for further prints.
    void printsAndStaysOpen() {
        Selection s;
        auto form = GamesSelection(s);
        Click(form.get(), "SelAllBtn");
        MsgRecorder recorder;
        Click(form.get(), "PrtBtn");
        Find<QRadioButton>(form.get(), "PitchingChoice")->setChecked(true);
        Click(form.get(), "PrtBtn");
        const QString batting = QDir(s.printouts()).filePath("Games - 2026 Cubs - Batting.pdf");
        const QString pitching = QDir(s.printouts()).filePath("Games - 2026 Cubs - Pitching.pdf");
        QCOMPARE(recorder.texts(),
                 (QStringList{"Print Complete\n\nThere is no printer; the printout is in\n" +
                                  QDir::toNativeSeparators(batting),
                              "Print Complete\n\nThere is no printer; the printout is in\n" +
                                  QDir::toNativeSeparators(pitching)}));
        QVERIFY(form->isVisible());
        QCOMPARE(PdfWords(pitching).size(), size_t{1});
    }

    // A printout never replaces an earlier one: the next print of the same report takes the
    // next free name, passing over a link that points nowhere (writing through it would put
    // the file elsewhere), and the message names the file it took.
    void printsBesideEarlierPrintouts() {
        Selection s;
        auto form = GamesSelection(s);
        Click(form.get(), "SelAllBtn");
        const QDir printouts(s.printouts());
        const auto named = [&](const QString& suffix) {
            return printouts.filePath("Games - 2026 Cubs - Batting" + suffix + ".pdf");
        };
        MsgRecorder recorder;
        Click(form.get(), "PrtBtn");
        QFile first(named(""));
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = first.readAll();
        first.close();
        const QString nowhere = QDir(s.printouts()).filePath("gone/elsewhere.pdf");
        QVERIFY(QFile::link(nowhere, named(" (2)")));
        Click(form.get(), "PrtBtn");
        Click(form.get(), "PrtBtn");

        QStringList expected;
        for (const char* suffix : {"", " (3)", " (4)"}) {
            expected << "Print Complete\n\nThere is no printer; the printout is in\n" +
                            QDir::toNativeSeparators(named(suffix));
        }
        QCOMPARE(recorder.texts(), expected);
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), firstBytes);
        QVERIFY(!QFileInfo::exists(nowhere));
        QCOMPARE(PdfWords(named(" (4)")).size(), size_t{1});
    }

    // A season without games has nothing to print.
    void noGamesNoWindow() {
        Selection s(0);
        MsgRecorder recorder;
        PrintSelectionDialog::Execute(s.book.records(), s.book.host());
        QCOMPARE(recorder.texts(), QStringList{"No Entries"});
    }

    // The game log: one row per selected game with its date, opponent, score and result and
    // the ticked columns, the totals apart after an empty line; read back with a CSV reader.
    void exportsGameLogCsv() {
        PrintJob::SetFilesOnly(true);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        const int32_t mets = book.addTeam("Mets, Inc.");
        book.addSeason("2026", cubs);
        book.addGame(
            {.opponent = sox, .day = 1, .team_runs = 7, .opp_runs = 1, .at_bats = 4, .singles = 1});
        book.addGame({.opponent = mets, .day = 2, .team_runs = 2, .opp_runs = 5, .at_bats = 3});
        book.addGame(
            {.opponent = sox, .day = 3, .team_runs = 3, .opp_runs = 3, .at_bats = 4, .singles = 2});
        PrintSelectionDialog form(book.host(), std::make_unique<GamesReportSource>(book.records()));
        form.show();
        QCOMPARE(List(&form)->item(1, 3)->text(), QStringLiteral("L 2-5"));
        Click(&form, "SelAllBtn");
        for (const StatBox& box : BoxesOf(ReportKind::Batting)) {
            Find<QCheckBox>(&form, box.name)
                ->setChecked(QByteArray(box.name) == "SinglesBox" ||
                             QByteArray(box.name) == "AtBatsBox");
        }
        QTemporaryDir folder;
        const QString path = folder.filePath("season.csv");
        SaveAs(path);
        MsgRecorder recorder;
        Click(&form, "CsvBtn");
        QCOMPARE(recorder.texts(), QStringList{SavedMessage(path)});

        std::ifstream file(path.toStdString(), std::ios::binary);
        datatool::CsvReader reader(file);
        QStringList records;  // the line each record starts on, then its fields
        while (const auto record = reader.Next()) {
            QStringList fields = {QString::number(record->line)};
            for (const datatool::CsvValue& value : record->values) {
                fields << QString::fromStdString(value.text);
            }
            records << fields.join(u'|');
        }
        QCOMPARE(
            records,
            (QStringList{
                "1|Game Date|Opponent|Score|Result|H|AB|Bat Avg|Slg %|On Base %",
                "2|07/01/2026|Sox|7-1|W|1|4|0.250|0.250|0.250",
                "3|07/02/2026|Mets, Inc.|2-5|L|0|3|0.000|0.000|0.000",
                "4|07/03/2026|Sox|3-3|T|2|4|0.500|0.500|0.500",
                // Line 5 is the empty line before the totals.
                "6|Totals of|H|AB|Bat Avg|Slg %|On Base %",
                "7|2026 - Cubs  Batting Statistics for Casey (Season Totals, Record 1-1-1)|3|11|"
                "0.273|0.273|0.273",
                "8|Batting Statistics for Casey (Career Totals)|3|11|0.273|0.273|0.273"}));
    }

    // Every export of the print selection: the save dialog opens in the folder last used for
    // its kind, the first time in "Pennantry" under the documents folder, and suggests whose
    // and what the file holds; the folder chosen is kept in the settings file.
    void exportsOpenInTheFolderLastUsed() {
        Selection s(2);
        auto form = GamesSelection(s);
        Click(form.get(), "SelAllBtn");
        const QString documents =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .filePath("Pennantry");
        QTemporaryDir chosen;
        const auto saveWhenAsked = [](const QString& path, const QString& suggested,
                                      const QString& openedIn) {
            WhenModalShows([=](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog != nullptr);
                QCOMPARE(dialog->objectName(), QStringLiteral("SaveFileDialog"));
                QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), suggested);
                QCOMPARE(dialog->directory().absolutePath(), openedIn);
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept();
            });
        };
        MsgRecorder recorder;
        saveWhenAsked(chosen.filePath("first.csv"), "Casey - 2026 Cubs - Games.csv", documents);
        Click(form.get(), "CsvBtn");
        saveWhenAsked(chosen.filePath("second.csv"), "Casey - 2026 Cubs - Games.csv",
                      chosen.path());
        Click(form.get(), "CsvBtn");
        // Another kind keeps its own folder.
        saveWhenAsked(chosen.filePath("report.pdf"), "Casey - 2026 Cubs - Games Batting.pdf",
                      documents);
        Click(form.get(), "PdfBtn");
        QCOMPARE(recorder.texts(), (QStringList{SavedMessage(chosen.filePath("first.csv")),
                                                SavedMessage(chosen.filePath("second.csv")),
                                                SavedMessage(chosen.filePath("report.pdf"))}));
        QCOMPARE(recorder.messages.value(0).buttons, quint16(mbYes | mbNo));
        s.book.host().restart();
        QCOMPARE(ExportFolder(s.book.host().Env().Settings(), ExportKind::kPdf), chosen.path());
        // A folder that is gone is not offered.
        QVERIFY(QDir(chosen.path()).removeRecursively());
        QCOMPARE(ExportFolder(s.book.host().Env().Settings(), ExportKind::kCsv), documents);
    }

    void savesPdfWhereTheUserChose() {
        Selection s(2);
        auto form = GamesSelection(s);
        Click(form.get(), "SelAllBtn");
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath("casey.pdf");
        SaveAs(path);
        MsgRecorder recorder;
        Click(form.get(), "PdfBtn");
        QCOMPARE(recorder.texts(), QStringList{SavedMessage(path)});
        const std::vector<PdfPage> pages = PdfWords(path);
        QCOMPARE(pages.size(), size_t{1});
        QCOMPARE(PdfLineTexts(pages[0]).value(1), "2026 - Cubs Batting Statistics for Casey");
    }

    // Game results and statistics print a season with games; seasons and teams print
    // through their actions.
    void printButtonsOpenThePrintout_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("games");
        QTest::addColumn<QList<int>>("opened");

        const QList<int> games = {IndexOf(Opener::PrintGames)};
        const QList<int> roster = {IndexOf(Opener::PrintRoster)};
        QTest::newRow("game results") << "games" << 1 << games;
        QTest::newRow("game results, no games") << "games" << 0 << QList<int>{};
        QTest::newRow("statistics") << "stats" << 1 << games;
        QTest::newRow("statistics, no games") << "stats" << 0 << QList<int>{};
        QTest::newRow("seasons") << "seasons" << 0 << games;
        QTest::newRow("teams") << "teams" << 0 << roster;
    }
    void printButtonsOpenThePrintout() {
        QFETCH(QString, window);
        QFETCH(int, games);
        QFETCH(QList<int>, opened);
        Selection s(games);
        QList<int> asked;
        for (const Opener which : {Opener::PrintGames, Opener::PrintRoster}) {
            s.book.host().SetOpener(which, [&asked, which] { asked << IndexOf(which); });
        }
        std::unique_ptr<QWidget> form;
        data::RecordBook& records = s.book.records();
        if (window == "games") form = std::make_unique<GameResultsWindow>(records, s.book.host());
        if (window == "stats") form = std::make_unique<StatisticsWindow>(records, s.book.host());
        if (window == "seasons") form = std::make_unique<SeasonsWindow>(records, s.book.host());
        if (window == "teams") form = std::make_unique<TeamsWindow>(records, s.book.host());
        form->show();
        Click(form.get(), "PrtBtn");
        QCOMPARE(asked, opened);
    }

    // A team with seasons in one year prints it at once; with two the prompt lists both; a
    // team that no season names has nothing to print.
    void rosterYearPrompt() {
        Selection s(2);
        const int32_t mets = s.book.addTeam("Mets");
        s.book.records().FindTeam(s.cubs);
        QStringList listed;
        WhenModalShows([&listed](QWidget* modal) { listed = ListedRowsThenExit(modal); });
        RosterYearDialog::Execute(s.book.records(), s.book.host());
        QCOMPARE(listed, (QStringList{"07/01/2026 Sox", "07/02/2026 Sox"}));
        QCOMPARE(RosterYearDialog::Roster().year, "2026");
        QCOMPARE(RosterYearDialog::Roster().teamId, s.cubs);

        s.book.addSeason("2027", s.cubs);
        s.book.addGame({.opponent = s.sox, .day = 9});
        s.book.records().FindTeam(s.cubs);
        QStringList years;
        listed.clear();
        WhenModalsShow({[&years](QWidget* prompt) {
                            auto* grid = Find<QListWidget>(prompt, "YearGrid");
                            for (int row = 0; row < grid->count(); ++row) {
                                years << grid->item(row)->text();
                            }
                            // Ok needs one chosen year.
                            grid->clearSelection();
                            Click(prompt, "OkBtn");
                            QVERIFY(prompt->isVisible());
                            grid->setCurrentRow(1);
                            Click(prompt, "OkBtn");
                        },
                        [&listed](QWidget* modal) { listed = ListedRowsThenExit(modal); }});
        RosterYearDialog::Execute(s.book.records(), s.book.host());
        QCOMPARE(years, (QStringList{"2026", "2027"}));
        QCOMPARE(listed, QStringList{"07/09/2027 Sox"});
        QCOMPARE(RosterYearDialog::Roster().year, "2027");

        s.book.records().FindTeam(s.sox);  // only an opponent
        MsgRecorder recorder;
        RosterYearDialog::Execute(s.book.records(), s.book.host());
        s.book.records().FindTeam(mets);  // not used at all
        RosterYearDialog::Execute(s.book.records(), s.book.host());
        QCOMPARE(recorder.texts(), (QStringList{"No Entries", "No Entries"}));
    }

    // However the roster print ends, the user's first season is current afterwards.
    void rosterPrintSelectsTheFirstSeasonAgain() {
        Selection s(1);
        const int32_t first = s.book.seasons().FieldByName("SeasonNum").AsInteger();
        s.book.addSeason("2027", s.cubs);
        QVERIFY(s.book.seasons().FieldByName("SeasonNum").AsInteger() != first);
        for (const char* year : {"2026", "1999"}) {
            s.book.seasons().Last();
            MsgRecorder recorder;
            if (QByteArray(year) == "2026") {
                WhenModalShows([](QWidget* modal) { ListedRowsThenExit(modal); });
            }
            PrintSelectionDialog::ExecuteRoster(s.book.records(), s.book.host(), {year, s.cubs});
            QCOMPARE(recorder.texts(),
                     QByteArray(year) == "2026" ? QStringList{} : QStringList{"No Entries"});
            QCOMPARE(s.book.seasons().FieldByName("SeasonNum").AsInteger(), first);
            QCOMPARE(s.book.records().GamesTable().RecordCount(), 1);
        }
    }
};

QTEST_MAIN(PrintSelFormTest)
#include "print_selection_dialog_test.moc"
