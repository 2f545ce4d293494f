// The printed game and team statistics reports, printed to PDF and read back: the column
// table, the cells' texts, the page breaks with their repeated header, the place of the
// totals blocks, the team report's rows and totals, the games table left as it was, and
// long names and large figures kept within the printable area of Letter and A4 paper.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "../../engine/fault_file_system.h"
#include "kit/message_dialog.h"
#include "kit/print_target.h"
#include "print/game_list.h"
#include "print/games_report.h"
#include "print/print_selection_dialog.h"
#include "print/report_columns.h"
#include "print/team_report.h"
#include "support/paper_locale.h"
#include "support/pdf_words.h"
#include "support/book_fixture.h"

namespace {

// Casey's season 2026 with the Cubs, against the Sox.
struct PrintBook {
    PrintBook() {
        PrintJob::SetFilesOnly(true);
        cubs = book.addTeam("Cubs");
        sox = book.addTeam("Sox");
        book.addSeason("2026", cubs);
    }
    // Games on consecutive days from July 1st.
    void addGames(int count) {
        for (int day = 0; day < count; ++day) {
            book.addGame({.opponent = sox,
                          .month = 7 + day / 28,
                          .day = 1 + day % 28,
                          .at_bats = 4,
                          .singles = 1});
        }
    }
    BookFixture book;
    int32_t cubs = 0;
    int32_t sox = 0;
};

// Chooses the report kind and ticks exactly the named boxes of its group (all when none are
// named).
void Choose(QWidget* form, ReportKind kind, const QStringList& ticked = {}) {
    Find<QRadioButton>(form, kind == ReportKind::Batting ? "HittingChoice" : "PitchingChoice")
        ->setChecked(true);
    for (const StatBox& box : BoxesOf(kind)) {
        Find<QCheckBox>(form, box.name)
            ->setChecked(ticked.isEmpty() || ticked.contains(QLatin1String(box.name)));
    }
}

void SelectFirst(QWidget* form, int rows) {
    auto* list = Find<GameList>(form, "GameGrid");
    for (int row = 0; row < rows; ++row) list->clickRow(row, false);
}

// Prints and gives the file the completion message names (on its last line); empty when
// the print did not complete.
QString PrintFile(QWidget* form) {
    MsgRecorder recorder;
    Click(form, "PrtBtn");
    if (recorder.texts().size() != 1 || !recorder.texts()[0].startsWith("Print Complete")) {
        qWarning() << recorder.texts();
        return {};
    }
    return QDir::fromNativeSeparators(recorder.texts()[0].section(u'\n', -1));
}

// Prints and reads the printout back, page by page, as lines of text.
std::vector<QStringList> PrintedPages(QWidget* form) {
    std::vector<QStringList> pages;
    for (const PdfPage& page : PdfWords(PrintFile(form))) pages.push_back(PdfLineTexts(page));
    return pages;
}

// The tests print on Letter unless they choose another paper.
const QLocale kLetterLocale(QLocale::English, QLocale::UnitedStates);

constexpr double kMarginPoints = 18;  // a quarter inch
const QSizeF kLetterLandscape(792, 612);
const QSizeF kA4Landscape(842, 595);  // the PDF's page box is in whole points

// The words of the page that reach beyond its printable area (the page less its margins),
// with their boxes.
QStringList WordsOutside(const PdfPage& page, QSizeF paper) {
    constexpr double kSlack = 0.5;  // the PDF's rounding
    QStringList outside;
    for (const PdfWord& word : page) {
        if (word.x < kMarginPoints - kSlack || word.y < kMarginPoints - kSlack ||
            word.right > paper.width() - kMarginPoints + kSlack ||
            word.bottom > paper.height() - kMarginPoints + kSlack) {
            outside << QStringLiteral("%1 [%2,%3 - %4,%5]")
                           .arg(word.text)
                           .arg(word.x)
                           .arg(word.y)
                           .arg(word.right)
                           .arg(word.bottom);
        }
    }
    return outside;
}

}  // namespace

class StatisticsReportsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        InitShellForTests();
        QLocale::setDefault(kLetterLocale);
        // One season of 59 games serves every test of the page breaks.
        long_ = std::make_unique<PrintBook>();
        long_->addGames(59);
    }
    void cleanupTestCase() { long_.reset(); }

    void columnsFollowTheTickedBoxes_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("titles");

        QTest::newRow("homeruns alone") << ReportKind::Batting << QStringList{"HomerunsBox"}
                                        << "Opponent Game Date HR Bat Avg Slg % On Base %";
        QTest::newRow("singles alone") << ReportKind::Batting << QStringList{"SinglesBox"}
                                       << "Opponent Game Date H Bat Avg Slg % On Base %";
        QTest::newRow("stolen bases alone") << ReportKind::Batting << QStringList{"StolenBasesBox"}
                                            << "Opponent Game Date SB Bat Avg Slg % On Base %";
        QTest::newRow("every batting box")
            << ReportKind::Batting << QStringList{}
            << "Opponent Game Date H 2B 3B HR K R RBI BB AB SB Bat Avg Slg % On Base %";
        QTest::newRow("every pitching box")
            << ReportKind::Pitching << QStringList{}
            << "Opponent Game Date Hits Runs Walks K Innings Won Lost E.R.A.";
        QTest::newRow("innings alone") << ReportKind::Pitching << QStringList{"InningsBox"}
                                       << "Opponent Game Date Innings E.R.A.";
    }
    void columnsFollowTheTickedBoxes() {
        QFETCH(ReportKind, kind);
        QFETCH(QStringList, ticked);
        QFETCH(QString, titles);
        PrintBook p;
        p.addGames(1);
        PrintSelectionDialog form(p.book.host(), std::make_unique<GamesReportSource>(p.book.records()));
        SelectFirst(&form, 1);
        Choose(&form, kind, ticked);

        const auto pages = PrintedPages(&form);
        QCOMPARE(pages.size(), size_t{1});
        const QString word = kind == ReportKind::Batting ? "Batting" : "Pitching";
        QCOMPARE(
            pages[0].mid(0, 3),
            (QStringList{"Page - 1", "2026 - Cubs " + word + " Statistics for Casey", titles}));
        // The totals blocks show the statistic columns only.
        QString statTitles = titles;
        statTitles.remove("Opponent Game Date ");
        QCOMPARE(pages[0].size(), 10);
        QCOMPARE(
            pages[0].mid(4),
            (QStringList{"2026 - Cubs " + word +
                             " Statistics for Casey (Season Totals, Record 0-0-1)",
                         statTitles, pages[0][6], word + " Statistics for Casey (Career Totals)",
                         statTitles, pages[0][9]}));
    }

    void cellsShowTheDisplayTexts_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("totals");  // the season's and the career's

        // 4 at bats, a single, a double and a walk: 2 hits of 4 (.500), 3 bases (.750), on
        // base 3 of 5 (.600). 3 earned runs in 6 2/3 innings of a 9-inning game: 4.05.
        QTest::newRow("batting") << ReportKind::Batting
                                 << "Sox 07/01/2026 1 1 0 0 1 2 3 1 4 1 0.500 0.750 0.600"
                                 << "1 1 0 0 1 2 3 1 4 1 0.500 0.750 0.600";
        QTest::newRow("pitching") << ReportKind::Pitching
                                  << "Sox 07/01/2026 5 3 2 4 6-2/3 Yes No 4.05"
                                  << "5 3 2 4 6-2/3 1 0 4.05";
    }
    void cellsShowTheDisplayTexts() {
        QFETCH(ReportKind, kind);
        QFETCH(QString, detail);
        QFETCH(QString, totals);
        PrintBook p;
        p.book.addGame({.opponent = p.sox,
                        .at_bats = 4,
                        .singles = 1,
                        .doubles = 1,
                        .strikeouts = 1,
                        .runs = 2,
                        .rbi = 3,
                        .walks = 1,
                        .stolen_bases = 1,
                        .hits_allowed = 5,
                        .earned_runs = 3,
                        .walks_allowed = 2,
                        .strikeouts_pitched = 4,
                        .innings = "6.67",
                        .won = true});
        PrintSelectionDialog form(p.book.host(), std::make_unique<GamesReportSource>(p.book.records()));
        SelectFirst(&form, 1);
        Choose(&form, kind);

        const auto pages = PrintedPages(&form);
        QCOMPARE(pages.size(), size_t{1});
        QCOMPARE(pages[0].size(), 10);
        QCOMPARE(pages[0][3], detail);
        QCOMPARE(pages[0][6], totals);
        QCOMPARE(pages[0][9], totals);
    }

    // 58 detail lines fill a page; the next one starts a page with the page header again.
    void theFiftyNinthGameStartsPageTwo() {
        PrintSelectionDialog form(long_->book.host(),
                           std::make_unique<GamesReportSource>(long_->book.records()));
        SelectFirst(&form, 59);
        Choose(&form, ReportKind::Batting, {"HomerunsBox"});

        const auto pages = PrintedPages(&form);
        QCOMPARE(pages.size(), size_t{2});
        const QStringList header = {"Page - 1", "2026 - Cubs Batting Statistics for Casey",
                                    "Opponent Game Date HR Bat Avg Slg % On Base %"};
        QCOMPARE(pages[0].mid(0, 3), header);
        QCOMPARE(pages[0].size(), 3 + 58);
        QCOMPARE(pages[0][3], "Sox 07/01/2026 0 0.250 0.250 0.250");
        QCOMPARE(pages[0].last(), "Sox 09/02/2026 0 0.250 0.250 0.250");
        QStringList second = header;
        second[0] = "Page - 2";
        QCOMPARE(pages[1].mid(0, 3), second);
        QCOMPARE(pages[1][3], "Sox 09/03/2026 0 0.250 0.250 0.250");
        // The season's record counts all 59 games, the printed ones or not: level runs, ties.
        QCOMPARE(pages[1][4],
                 "2026 - Cubs Batting Statistics for Casey (Season Totals, Record 0-0-59)");
    }

    // With more than 48 detail lines on the last page the season totals start a new page,
    // their title on the line of its page number; with 48 or fewer they follow after one
    // empty line. The career totals follow the season totals after one empty line.
    void seasonTotalsFollowOrTurnThePage_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("totalsPage");

        QTest::newRow("48 lines") << 48 << 0;
        QTest::newRow("49 lines") << 49 << 1;
        QTest::newRow("58 lines") << 58 << 1;
    }
    void seasonTotalsFollowOrTurnThePage() {
        QFETCH(int, games);
        QFETCH(int, totalsPage);
        PrintSelectionDialog form(long_->book.host(),
                           std::make_unique<GamesReportSource>(long_->book.records()));
        SelectFirst(&form, games);
        Choose(&form, ReportKind::Batting, {"HomerunsBox"});
        const std::vector<PdfPage> pages = PdfWords(PrintFile(&form));
        QCOMPARE(pages.size(), size_t(totalsPage + 1));
        const std::vector<PdfLine> first = PdfLines(pages[0]);
        QCOMPARE(first.size(), size_t(3 + games + (totalsPage == 0 ? 6 : 0)));
        const double lineHeight = first[4].top - first[3].top;
        const PdfLine& lastDetail = first[2 + games];
        const std::vector<PdfLine> totals = PdfLines(pages[size_t(totalsPage)]);
        const auto season = std::find_if(totals.begin(), totals.end(), [](const PdfLine& line) {
            return line.text.contains("(Season Totals");
        });
        QVERIFY(season != totals.end());
        if (totalsPage == 0) {
            // One empty line: the block's title starts two lines below the last detail line
            // (its 12 point letters reach higher than the 8 point ones).
            QVERIFY2(season->top > lastDetail.top + 1.5 * lineHeight &&
                         season->top < lastDetail.top + 2.5 * lineHeight,
                     qPrintable(QString::number(season->top - lastDetail.top)));
        } else {
            QCOMPARE(season - totals.begin(), 0);
            QCOMPARE(season->text,
                     "2026 - Cubs Batting Statistics for Casey (Season Totals, Record 0-0-59) "
                     "Page - 2");
            QCOMPARE(totals.size(), size_t(6));
        }
        const auto career = season + 3;
        QCOMPARE(career->text, "Batting Statistics for Casey (Career Totals)");
        QVERIFY(career->top > (season + 2)->top + 1.5 * lineHeight);
    }

    // Columns too wide for the page first narrow the opponent column, down to its title's
    // width, then take the next smaller font, never smaller than 6 point. Measured here in a
    // fixed-pitch font whose every character is as wide as its point size: the opponent
    // (30 characters), Game Date (10), HR (2), Bat Avg (7), Slg % (5), On Base % (9) and 5
    // gaps of 5 blanks make 88 characters, the title "Opponent" 8.
    void fittingNarrowsTheOpponentThenTheFont_data() {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("opponentWidth");

        QTest::newRow("fits at 8 point") << 704 << 8 << 240;
        QTest::newRow("a little too wide") << 700 << 8 << 236;
        QTest::newRow("opponent as narrow as its title") << 528 << 8 << 64;
        QTest::newRow("7 point") << 527 << 7 << 121;
        QTest::newRow("6 point") << 400 << 6 << 52;
        QTest::newRow("too wide even at 6 point") << 300 << 6 << 48;
    }
    void fittingNarrowsTheOpponentThenTheFont() {
        QFETCH(int, pageWidth);
        QFETCH(int, points);
        QFETCH(int, opponentWidth);
        ReportLine line;
        line[Cell::Opponent] = QString(30, u'x');
        line[Cell::GameDate] = "07/01/2026";
        line[Cell::HR] = "1";
        line[Cell::BatAverage] = line[Cell::Slugging] = line[Cell::OnBase] = "0.250";
        ReportContent content;
        content.details.push_back(line);

        const ColumnFit fit = FitColumns(
            ReportColumns(ReportKind::Batting, {Cell::HR}), content, pageWidth,
            [](int size, const QString& text) { return size * static_cast<int>(text.size()); });
        QCOMPARE(fit.points, points);
        QCOMPARE(fit.columns.front().width, opponentWidth);
        QCOMPARE(fit.columns.front().x, 0);
        for (size_t i = 1; i < fit.columns.size(); ++i) {
            const ReportColumn& before = fit.columns[i - 1];
            QCOMPARE(fit.columns[i].x, before.x + before.width + 5 * points);
        }
        const ReportColumn& last = fit.columns.back();
        QCOMPARE(last.x + last.width <= pageWidth, pageWidth != 300);
    }

    // A 30-character opponent, team and user and four-digit totals stay within the printable
    // area on either paper: on Letter the batting report shortens the opponent's name and
    // both reports the season totals' title; on A4 all of it is whole.
    void longNamesAndLargeFiguresStayOnThePage_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<int>("territory");
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<bool>("opponentWhole");
        QTest::addColumn<bool>("totalsTitleWhole");

        QTest::newRow("batting on Letter") << ReportKind::Batting << int(QLocale::UnitedStates)
                                           << kLetterLandscape << false << false;
        QTest::newRow("batting on A4")
            << ReportKind::Batting << int(QLocale::UnitedKingdom) << kA4Landscape << true << false;
        QTest::newRow("pitching on Letter") << ReportKind::Pitching << int(QLocale::UnitedStates)
                                            << kLetterLandscape << true << false;
        QTest::newRow("pitching on A4")
            << ReportKind::Pitching << int(QLocale::UnitedKingdom) << kA4Landscape << true << false;
    }
    void longNamesAndLargeFiguresStayOnThePage() {
        QFETCH(ReportKind, kind);
        QFETCH(int, territory);
        QFETCH(QSizeF, paper);
        QFETCH(bool, opponentWhole);
        QFETCH(bool, totalsTitleWhole);
        const PaperOf paperOf(static_cast<QLocale::Territory>(territory));
        const QString opponent = "Saskatoon Prairie Dog Ramblers";
        BookFixture book;
        book.addUser("Alexandra Fairweather-Hastings");
        const int32_t team = book.addTeam("Lakeshore Township Ironmasters");
        const int32_t rival = book.addTeam(opponent.toStdString());
        book.addSeason("2026", team);
        for (const int day : {1, 2}) {
            book.addGame({.opponent = rival,
                          .day = day,
                          .at_bats = 600,
                          .singles = 150,
                          .doubles = 30,
                          .triples = 5,
                          .home_runs = 40,
                          .strikeouts = 120,
                          .runs = 110,
                          .rbi = 105,
                          .walks = 100,
                          .stolen_bases = 30,
                          .hits_allowed = 600,
                          .earned_runs = 250,
                          .walks_allowed = 300,
                          .strikeouts_pitched = 500,
                          .innings = "999.67",
                          .won = true});
        }
        PrintSelectionDialog form(book.host(), std::make_unique<GamesReportSource>(book.records()));
        SelectFirst(&form, 2);
        Choose(&form, kind);

        const QString file = PrintFile(&form);
        QCOMPARE(PdfPageSizes(file), std::vector<QSizeF>{paper});
        const std::vector<PdfPage> pages = PdfWords(file);
        QCOMPARE(pages.size(), size_t{1});
        QCOMPARE(WordsOutside(pages[0], paper), QStringList{});
        const QStringList lines = PdfLineTexts(pages[0]);
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[2],
                 kind == ReportKind::Batting
                     ? "Opponent Game Date H 2B 3B HR K R RBI BB AB SB Bat Avg Slg % On Base %"
                     : "Opponent Game Date Hits Runs Walks K Innings Won Lost E.R.A.");
        for (const QString& detail : lines.mid(3, 2)) {
            QVERIFY2(detail.startsWith("Saskatoon Prairie"), qPrintable(detail));
            QCOMPARE(detail.contains(opponent), opponentWhole);
            QCOMPARE(detail.contains(QChar(0x2026)), !opponentWhole);
        }
        QVERIFY2(lines[5].startsWith("2026 - Lakeshore Township Ironmasters"),
                 qPrintable(lines[5]));
        // A title too long loses letters in its middle, keeping the season, the block and
        // the record (two games of 0-0, both played).
        QVERIFY2(lines[5].endsWith("Hastings (Season Totals, Record 0-0-2)"),
                 qPrintable(lines[5]));
        QCOMPARE(lines[5].contains(QChar(0x2026)), !totalsTitleWhole);
        for (const int totals : {7, 10}) {
            QVERIFY2(lines[totals].startsWith(kind == ReportKind::Batting
                                                  ? "300 60 10 80 240 220 210 200 1200 60 "
                                                  : "1200 500 600 1000 "),
                     qPrintable(lines[totals]));
        }
    }

    // A4 is too short for 58 lines: a page holds as many as fit under its header, each page
    // repeats the page number, the title and the column titles, and the season totals turn
    // the page when they would not fit below the last detail line.
    void aShortPageHoldsFewerLines() {
        const PaperOf a4(QLocale::UnitedKingdom);
        const QStringList header = {"Page - 1", "2026 - Cubs Batting Statistics for Casey",
                                    "Opponent Game Date HR Bat Avg Slg % On Base %"};
        const auto detail = [](int game) {
            const QDate date(2026, 7 + game / 28, 1 + game % 28);
            return "Sox " + date.toString("MM/dd/yyyy") + " 0 0.250 0.250 0.250";
        };
        // The lines of each page; any word beyond the printable area joins `outside`.
        QStringList outside;
        const auto print = [&](int games) {
            PrintSelectionDialog form(long_->book.host(),
                               std::make_unique<GamesReportSource>(long_->book.records()));
            SelectFirst(&form, games);
            Choose(&form, ReportKind::Batting, {"HomerunsBox"});
            std::vector<QStringList> pages;
            for (const PdfPage& page : PdfWords(PrintFile(&form))) {
                outside << WordsOutside(page, kA4Landscape);
                pages.push_back(PdfLineTexts(page));
            }
            return pages;
        };

        auto pages = print(59);
        QCOMPARE(outside, QStringList{});
        QCOMPARE(pages.size(), size_t{2});
        QCOMPARE(pages[0].mid(0, 3), header);
        const int full = static_cast<int>(pages[0].size()) - 3;
        QVERIFY2(full > 50 && full < 58, qPrintable(QString::number(full)));
        QCOMPARE(pages[0].last(), detail(full - 1));
        QStringList second = header;
        second[0] = "Page - 2";
        QCOMPARE(pages[1].mid(0, 3), second);
        QCOMPARE(pages[1][3], detail(full));
        QCOMPARE(pages[1].size(), 3 + (59 - full) + 6);
        QCOMPARE(pages[1][3 + 59 - full],
                 "2026 - Cubs Batting Statistics for Casey (Season Totals, Record 0-0-59)");

        pages = print(full);
        QCOMPARE(outside, QStringList{});
        QCOMPARE(pages.size(), size_t{2});
        QCOMPARE(pages[0].size(), 3 + full);
        QCOMPARE(pages[1].value(0),
                 "2026 - Cubs Batting Statistics for Casey (Season Totals, Record 0-0-59) Page - 2");
        QCOMPARE(pages[1].size(), 6);
    }

    // Several users' games of one date are one row; the totals are the team's whole year,
    // also when only some dates print; there are no career totals.
    void teamReportSumsEveryUsersGames() {
        PrintBook p;
        p.book.addGame({.opponent = p.sox,
                        .day = 1,
                        .at_bats = 3,
                        .singles = 1,
                        .earned_runs = 2,
                        .innings = "3"});
        p.book.addGame({.opponent = p.sox,
                        .day = 2,
                        .at_bats = 4,
                        .home_runs = 2,
                        .earned_runs = 1,
                        .innings = "2",
                        .won = true});
        p.book.addUser("Jo");
        p.book.addSeason("2026", p.cubs);
        p.book.addGame({.opponent = p.sox,
                        .day = 1,
                        .at_bats = 1,
                        .doubles = 1,
                        .earned_runs = 1,
                        .innings = "0.33",
                        .won = true});
        p.book.addSeason("2025", p.cubs);
        p.book.addGame({.opponent = p.sox, .day = 1, .at_bats = 9, .home_runs = 9});

        PrintSelectionDialog form(p.book.host(),
                           std::make_unique<TeamReportSource>(p.book.records().Database().Engine(),
                                                              RosterChoice{"2026", p.cubs}));
        auto* list = Find<GameList>(&form, "GameGrid");
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 1)->text(), "07/01/2026");
        QCOMPARE(list->item(0, 2)->text(), "Sox");
        SelectFirst(&form, 1);

        Choose(&form, ReportKind::Batting,
               {"SinglesBox", "DoublesBox", "HomerunsBox", "AtBatsBox"});
        auto pages = PrintedPages(&form);
        QCOMPARE(pages.size(), size_t{1});
        QCOMPARE(pages[0],
                 (QStringList{"Page - 1", "2026 - Cubs Team Batting Statistics",
                              "Opponent Game Date H 2B HR AB Bat Avg Slg % On Base %",
                              "Sox 07/01/2026 1 1 0 4 0.500 0.750 0.500",
                              "2026 - Cubs Team Batting Statistics (Season Totals)",
                              "H 2B HR AB Bat Avg Slg % On Base %", "1 1 2 8 0.500 1.375 0.500"}));

        // Earned runs weighted by the game length (9 innings): 4 runs in 5 1/3 innings.
        Choose(&form, ReportKind::Pitching, {"EarnedRunsBox", "InningsBox", "WonBox"});
        pages = PrintedPages(&form);
        QCOMPARE(pages.size(), size_t{1});
        QCOMPARE(pages[0].mid(2),
                 (QStringList{"Opponent Game Date Runs Innings Won E.R.A.",
                              "Sox 07/01/2026 3 3-1/3 Yes 8.1",
                              "2026 - Cubs Team Pitching Statistics (Season Totals)",
                              "Runs Innings Won E.R.A.", "4 5-1/3 2 6.75"}));
    }

    // Printing reads the games but leaves the table on the game it stood on, updating its
    // windows again, also when the print fails.
    void theCurrentGameStaysCurrent() {
        PrintBook p;
        p.addGames(3);
        data::EngineTable& games = p.book.records().GamesTable();
        games.First();
        games.Next();
        const std::string second = games.Bookmark();
        PrintSelectionDialog form(p.book.host(), std::make_unique<GamesReportSource>(p.book.records()));
        SelectFirst(&form, 3);
        int notices = 0;
        const data::Subscription watch =
            games.OnDataChange([&](const data::Field*) { ++notices; });

        for (const bool fails : {false, true}) {
            if (fails) {
                // A file where the printouts' folder belongs: the PDF cannot be written.
                QVERIFY(QDir(p.book.host().Env().UserFolder() + "Printouts").removeRecursively());
                QFile blocker(p.book.host().Env().UserFolder() + "Printouts");
                QVERIFY(blocker.open(QIODevice::WriteOnly));
            }
            MsgRecorder recorder;
            Click(&form, "PrtBtn");
            QCOMPARE(recorder.texts().size(), 1);
            QCOMPARE(recorder.texts()[0].startsWith("Printing failed: "), fails);
            QCOMPARE(games.Bookmark(), second);
            QVERIFY(!games.ControlsDisabled());
        }
        // The windows were told once per print, not once per game read.
        QCOMPARE(notices, 2);
    }

    // Printing only reads: neither report nor the roster print's reselection of the seasons
    // writes a byte of the data.
    void printingWritesNothing() {
        engine::testing::FaultFileSystem fs;
        BookFixture book(fs);
        PrintJob::SetFilesOnly(true);
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        book.addSeason("2026", cubs);
        book.addGame({.opponent = sox, .at_bats = 4, .singles = 1});
        book.addSeason("2027", cubs);
        const long steps = fs.Steps();
        QVERIFY(steps > 0);  // the counter sees the data's writes

        for (const bool roster : {false, true}) {
            WhenModalShows([](QWidget* modal) {
                Click(modal, "SelAllBtn");
                MsgRecorder recorder;
                Click(modal, "PrtBtn");
                QCOMPARE(recorder.texts().size(), 1);
                QVERIFY(recorder.texts()[0].startsWith("Print Complete"));
                Click(modal, "ExitBtn");
            });
            if (roster) {
                PrintSelectionDialog::ExecuteRoster(book.records(), book.host(), {"2026", cubs});
            } else {
                book.seasons().First();
                PrintSelectionDialog::Execute(book.records(), book.host());
            }
        }
        QCOMPARE(fs.Steps(), steps);
    }

  private:
    std::unique_ptr<PrintBook> long_;
};

QTEST_MAIN(StatisticsReportsTest)
#include "statistics_reports_test.moc"
