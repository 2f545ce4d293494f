// The statistics window's additions: the "More" figures of a season and of the career, the
// trends chart of 0, 1 and 5 seasons read back from its series, the lines by opponent checked
// against the games and sorted, and the CSV exports and the saved picture read back.
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "games/opponent_lines_window.h"
#include "games/statistics_window.h"
#include "games/trends_window.h"
#include "support/book_fixture.h"
#include "widgets/db_grid.h"

namespace {

// The text of the named label in the form.
QString Shown(QWidget* form, const char* name) {
    return Find<QLabel>(form, name)->text();
}

// Names the file in the save dialog as soon as it shows, after checking the name the dialog
// suggested and the folder it opened in when they are given.
void SaveAsWhenAsked(const QString& path, const QString& suggested = {},
                     const QString& openedIn = {}) {
    // The values are captured by copy because the callback runs later, when the dialog shows,
    // after this function has returned.
    WhenModalShows([path, suggested, openedIn](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files != nullptr);
        QCOMPARE(files->objectName(), QStringLiteral("SaveFileDialog"));
        if (!suggested.isEmpty()) {
            // value(0) yields an empty string when nothing is selected, so a dialog with no
            // suggested name fails this check instead of reading past the list.
            QCOMPARE(QFileInfo(files->selectedFiles().value(0)).fileName(), suggested);
        }
        if (!openedIn.isEmpty()) QCOMPARE(files->directory().absolutePath(), openedIn);
        // Selecting the path and accepting acts as the user's choice of file, so the export goes
        // to the temporary folder.
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();
    });
}

// The message after an export: the file's name and its folder.
QString SavedMessage(const QString& path) {
    // The folder is shown with the platform's native separators, so on Windows the expected text
    // has backslashes.
    return QStringLiteral("Saved %1\nin the folder %2\n\nOpen the folder?")
        .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

// Returns an empty list for a file that cannot be opened and a single marker line when the file
// lacks the three-byte byte order mark, so either case fails the comparisons; otherwise the text
// after the mark is split on CR LF and the empty piece after the final line ending is dropped.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF")) return {QStringLiteral("no byte order mark")};
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The points of a chart's series as "x:y" with y to three decimals.
QString Points(QWidget* form, const char* chart, const char* series) {
    // Looks the series up by object name, takes it to be a line series, and prints x with default
    // formatting and y fixed to three decimals, so a point at index 0 with value 0.5 reads
    // 0:0.500.
    auto* view = Find<QChartView>(form, chart);
    for (QAbstractSeries* each : view->chart()->series()) {
        if (each->objectName() != QLatin1String(series)) continue;
        QStringList points;
        for (const QPointF& point : static_cast<QLineSeries*>(each)->points()) {
            points << QStringLiteral("%1:%2").arg(point.x()).arg(point.y(), 0, 'f', 3);
        }
        return points.join(' ');
    }
    return QStringLiteral("no series");
}

// The labels of the first horizontal axis, which is taken to be a category axis; no horizontal
// axis gives an empty list.
QStringList AxisLabels(QWidget* form, const char* chart) {
    auto* view = Find<QChartView>(form, chart);
    const auto axes = view->chart()->axes(Qt::Horizontal);
    if (axes.isEmpty()) return {};
    return static_cast<QCategoryAxis*>(axes.first())->categoriesLabels();
}

}  // namespace

class StatsMoreTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // The 2024 season has no games, so the window opens on an empty season and the career totals
    // equal those of 2023 alone.
    void moreForSeasonAndCareer() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        book.addSeason("2023", cubs);
        book.addGame({.opponent = sox,
                      .at_bats = 4,
                      .singles = 1,
                      .doubles = 1,
                      .strikeouts = 1,
                      .walks = 2,
                      .stolen_bases = 1,
                      .hits_allowed = 3,
                      .earned_runs = 1,
                      .walks_allowed = 1,
                      .strikeouts_pitched = 4,
                      .innings = "2.33",
                      .won = true});
        book.addGame({.opponent = sox,
                      .day = 2,
                      .at_bats = 3,
                      .home_runs = 1,
                      .strikeouts = 2,
                      .innings = "0.67",
                      .lost = true});
        book.addSeason("2024", cubs);  // no games

        bool shown = false;
        WhenModalShows([&](QWidget* form) {
            shown = true;
            const auto closing = qScopeGuard([form] { form->close(); });
            auto* more = Find<QCheckBox>(form, "MoreChoice");
            // The More page starts hidden; checking More shows it in place of the hitting heading
            // and the pitching strikeouts, while the batting average stays in view.
            QVERIFY(!Find<QWidget>(form, "MorePage")->isVisible());
            QTest::mouseClick(more, Qt::LeftButton);
            QVERIFY(Find<QWidget>(form, "MorePage")->isVisible());
            QVERIFY(!Find<QWidget>(form, "HittingLabel")->isVisible());
            QVERIFY(!Find<QWidget>(form, "PStrikeOutsValue")->isVisible());
            QVERIFY(Find<QWidget>(form, "BatAverageValue")->isVisible());
            // The last season has no games: nothing to show.
            QCOMPARE(Shown(form, "OPSValue"), QString());
            QCOMPARE(Shown(form, "WHIPValue"), QString());

            auto* seasons = Find<DbGrid>(form, "SeasonGrid");
            seasons->setCurrentIndex(seasons->model()->index(0, 0));  // 2023
            // 3 hits, 7 bases in 7 at bats; 5 on base in 9; 3 innings.
            const std::pair<const char*, const char*> season[] = {
                {"GamesValue", "2"},
                {"OPSValue", "1.556"},
                {"TotalBasesValue", "7"},
                {"ExtraBaseHitsValue", "2"},
                {"WalksPerStrikeoutValue", "0.67"},
                {"StealsPerGameValue", "0.5"},
                {"WHIPValue", "1.33"},
                {"StrikeoutsPerNineValue", "12"},
                {"WalksPerNineValue", "3"},
                {"StrikeoutsPerWalkValue", "4"},
                {"WinPercentValue", "0.500"}};
            // Worked from the totals: 1.000 slugging + 0.556 on base = 1.556 OPS; 2 walks / 3
            // strikeouts = 0.67; 1 steal / 2 games = 0.5; (3 hits + 1 walk) / 3 innings = 1.33
            // WHIP; 4 strikeouts × 9 / 3 = 12 and 1 walk × 9 / 3 = 3 per nine; 4 / 1 = 4
            // strikeouts per walk; 1 win in 2 games = 0.500.
            for (const auto& [name, text] : season) {
                QCOMPARE(Shown(form, name), QString::fromLatin1(text));
            }

            // Career adds nothing to 2023 because 2024 has no games, so the same figures come
            // back.
            QTest::mouseClick(Find<QRadioButton>(form, "CareerChoice"), Qt::LeftButton);
            QCOMPARE(Shown(form, "GamesValue"), QStringLiteral("2"));
            QCOMPARE(Shown(form, "OPSValue"), QStringLiteral("1.556"));
            QCOMPARE(Shown(form, "WinPercentValue"), QStringLiteral("0.500"));

            // Unchecking More hides the page and brings back the regular pitching figures.
            QTest::mouseClick(more, Qt::LeftButton);
            QVERIFY(!Find<QWidget>(form, "MorePage")->isVisible());
            QVERIFY(Find<QWidget>(form, "PStrikeOutsValue")->isVisible());
        });
        StatisticsWindow::Execute(book.records(), book.host());
        QVERIFY(shown);
    }

    // One game of 4 at bats and a single: 1 / 4 = 0.250 for average, on base and slugging alike,
    // so OPS 0.500; with no strikeouts and no walks pitched, strikeouts per walk has nothing to
    // divide by and reads "-".
    void statsExportReadBack() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox, Chicago");
        book.addSeason("2023", cubs);
        book.addGame({.opponent = sox, .at_bats = 4, .singles = 1, .innings = "1.33"});
        QTemporaryDir folder;
        const QString path = folder.filePath("stats.csv");

        WhenModalShows([&](QWidget* form) {
            const auto closing = qScopeGuard([form] { form->close(); });
            SaveAsWhenAsked(path, QStringLiteral("Casey - 2023 Cubs - Statistics.csv"));
            Click(form, "ExportBtn");
        });
        // The recorder is made before Execute so it catches the message shown after the export,
        // the only one expected.
        MsgRecorder recorder;
        StatisticsWindow::Execute(book.records(), book.host());
        QCOMPARE(recorder.texts(), QStringList{SavedMessage(path)});
        const QStringList lines = FileLines(path);
        // A header plus 21 and 11 rows; the first data row has an empty area column.
        QCOMPARE(lines.size(), 1 + 21 + 11);
        QCOMPARE(lines[0], QStringLiteral("Totals of,Area,Statistic,Value"));
        QCOMPARE(lines[1], QStringLiteral("2023 Cubs,,Batting Average,0.250"));
        QVERIFY(lines.contains(QStringLiteral("2023 Cubs,PITCHING,Innings,1-1/3")));
        QVERIFY(lines.contains(QStringLiteral("2023 Cubs,HITTING,OPS,0.500")));
        QVERIFY(lines.contains(QStringLiteral("2023 Cubs,PITCHING,K per Walk,-")));
    }

    // A season without games leaves nothing to draw: the message shows instead of the chart and
    // both saving buttons are disabled.
    void trendsOfNoSeason() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        book.addSeason("2023", cubs);  // a season without games draws nothing
        TrendsWindow form(book.records(), book.host());
        form.show();
        QVERIFY(Find<QLabel>(&form, "NoDataLabel")->isVisible());
        QCOMPARE(Find<QLabel>(&form, "NoDataLabel")->text(),
                 QStringLiteral("No Seasons with Games Yet"));
        QVERIFY(!Find<QWidget>(&form, "HittingChart")->isVisible());
        QVERIFY(!Find<QPushButton>(&form, "SavePictureBtn")->isEnabled());
        QVERIFY(!Find<QPushButton>(&form, "ExportBtn")->isEnabled());
    }

    // One game: 2 hits in 4 at bats give 0.500 average and on base, 1 + 2 = 3 bases give 0.750
    // slugging, OPS 1.250; 1 earned run × 9 / 3 innings = 3.000 ERA and (2 hits + 1 walk) / 3 =
    // 1.000 WHIP, all at x 0, the first season's index.
    void trendsOfOneSeason() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        book.addSeason("2023", cubs);
        book.addGame({.opponent = sox,
                      .at_bats = 4,
                      .singles = 1,
                      .doubles = 1,
                      .hits_allowed = 2,
                      .earned_runs = 1,
                      .walks_allowed = 1,
                      .innings = "3"});
        TrendsWindow form(book.records(), book.host());
        form.show();
        QVERIFY(!Find<QLabel>(&form, "NoDataLabel")->isVisible());
        QCOMPARE(AxisLabels(&form, "HittingChart"), QStringList{"2023"});
        QCOMPARE(Points(&form, "HittingChart", "BatAverageSeries"), QStringLiteral("0:0.500"));
        QCOMPARE(Points(&form, "HittingChart", "OnBaseSeries"), QStringLiteral("0:0.500"));
        QCOMPARE(Points(&form, "HittingChart", "SluggingSeries"), QStringLiteral("0:0.750"));
        QCOMPARE(Points(&form, "HittingChart", "OPSSeries"), QStringLiteral("0:1.250"));
        QCOMPARE(Points(&form, "PitchingChart", "ERASeries"), QStringLiteral("0:3.000"));
        QCOMPARE(Points(&form, "PitchingChart", "WHIPSeries"), QStringLiteral("0:1.000"));
        auto* chart = Find<QChartView>(&form, "HittingChart")->chart();
        QVERIFY(chart->legend()->isVisible());
        QCOMPARE(chart->series().first()->name(), QStringLiteral("Batting Average"));
    }

    // In year order: 2 / 8 = 0.250, 2 / 4 = 0.500, 1 / 5 = 0.200, (4 + 2) / 12 = 0.500 with (4 +
    // 8) / 12 = 1.000 slugging, and (3 + 1) / 10 = 0.400 with 7 / 10 = 0.700; ERA is 4 × 9 / 6 =
    // 6, 0 for 2022, 27 / 13 ≈ 2.077 for 4 and a third innings, and 2 × 9 / 9 = 2.
    void trendsOfFiveSeasonsFromTheWindow() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        // Entered out of order; the chart orders by year. 2021 has no pitching.
        const struct {
            const char* year;
            int32_t atBats, singles, homeRuns;
            const char* innings;
            int32_t earnedRuns;
        } seasons[] = {{"2024", 10, 3, 1, "9", 2},
                       {"2020", 8, 2, 0, "6", 4},
                       {"2022", 5, 1, 0, "2", 0},
                       {"2021", 4, 2, 0, "0", 0},
                       {"2023", 12, 4, 2, "4.33", 1}};
        for (const auto& s : seasons) {
            book.addSeason(s.year, cubs);
            book.addGame({.opponent = sox,
                          .at_bats = s.atBats,
                          .singles = s.singles,
                          .home_runs = s.homeRuns,
                          .earned_runs = s.earnedRuns,
                          .innings = s.innings});
        }
        QTemporaryDir folder;
        const QString csv = folder.filePath("trends.csv");
        const QString png = folder.filePath("trends.png");
        bool charted = false;
        // The outer callback handles the statistics window; inside it the trends callback is
        // registered before TrendsBtn is clicked, and each scope guard closes its own window so
        // the nested modal loops end.
        WhenModalsShow({[&](QWidget* stats) {
            const auto closing = qScopeGuard([stats] { stats->close(); });
            WhenModalShows([&](QWidget* trends) {
                charted = true;
                const auto closeTrends = qScopeGuard([trends] { trends->close(); });
                QCOMPARE(trends->objectName(), QStringLiteral("TrendsWindow"));
                QCOMPARE(trends->windowTitle(), QStringLiteral("Casey's Trends"));
                QCOMPARE(AxisLabels(trends, "HittingChart"),
                         (QStringList{"2020", "2021", "2022", "2023", "2024"}));
                QCOMPARE(Points(trends, "HittingChart", "BatAverageSeries"),
                         QStringLiteral("0:0.250 1:0.500 2:0.200 3:0.500 4:0.400"));
                QCOMPARE(Points(trends, "HittingChart", "SluggingSeries"),
                         QStringLiteral("0:0.250 1:0.500 2:0.200 3:1.000 4:0.700"));
                // No innings in 2021: no point there.
                QCOMPARE(Points(trends, "PitchingChart", "ERASeries"),
                         QStringLiteral("0:6.000 2:0.000 3:2.080 4:2.000"));
                // Each save's dialog check is registered just before the click that opens it; the
                // suggested names say Career, as the chart spans every season.
                SaveAsWhenAsked(csv, QStringLiteral("Casey - Career - Trends.csv"));
                QTest::mouseClick(Find<QPushButton>(trends, "ExportBtn"), Qt::LeftButton);
                SaveAsWhenAsked(png, QStringLiteral("Casey - Career - Trends.png"));
                QTest::mouseClick(Find<QPushButton>(trends, "SavePictureBtn"), Qt::LeftButton);
            });
            Click(stats, "TrendsBtn");
        }});
        MsgRecorder recorder;
        StatisticsWindow::Execute(book.records(), book.host());
        QVERIFY(charted);
        // One saved message per file, in the order they were saved.
        QCOMPARE(recorder.texts(), (QStringList{SavedMessage(csv), SavedMessage(png)}));
        const QStringList lines = FileLines(csv);
        // A header and one line per season; lines[2] is 2021, whose 0 innings leave ERA and WHIP
        // as "-".
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("Season,Batting Average,On Base Percent,Slugging Percent,"
                                          "OPS,E.R.A.,WHIP"));
        QCOMPARE(lines[2], QStringLiteral("2021,0.500,0.500,0.500,1.000,-,-"));
        // 2023 had no hits or walks allowed, so WHIP is 0; the ERA 2.08 is 27 / 13 rounded to two
        // places, and the chart's 2.080 above shows the plotted point holds that rounded value
        // too.
        QCOMPARE(lines[4], QStringLiteral("2023,0.500,0.500,1.000,1.500,2.08,0"));
        QImage picture(png);
        QVERIFY(!picture.isNull());
        // Only checks that a picture of some size was written, not what it shows.
        QVERIFY(picture.width() > 400 && picture.height() > 400);
    }

    // A season of three games, entered out of date order, drawn game by game; the running
    // figures after each game worked out by hand: 2 hits (a double) in 4 at bats, 9 outs with
    // 2 earned runs, 3 hits and a walk allowed; then 3 at bats and a walk, no pitching; then a
    // single in 2 at bats and 4 outs with 1 earned run and 2 walks. Nine-inning games.
    void trendsGameByGame() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        const int32_t bears = book.addTeam("Bears");
        book.addSeason("2023", cubs);
        // The 2023 game, 9 hits in 9 at bats, must stay out of the 2024 running figures, yet gives
        // the 1.000 season point at the end.
        book.addGame({.opponent = sox, .at_bats = 9, .singles = 9});  // another season
        book.addSeason("2024", cubs);
        book.addGame({.opponent = bears,
                      .day = 9,
                      .at_bats = 2,
                      .singles = 1,
                      .earned_runs = 1,
                      .walks_allowed = 2,
                      .innings = "1.33"});
        book.addGame({.opponent = sox,
                      .day = 2,
                      .at_bats = 4,
                      .singles = 1,
                      .doubles = 1,
                      .hits_allowed = 3,
                      .earned_runs = 2,
                      .walks_allowed = 1,
                      .innings = "3"});
        book.addGame({.opponent = bears, .day = 5, .at_bats = 3, .strikeouts = 2, .walks = 1});
        TrendsWindow form(book.records(), book.host());
        form.show();
        // The window opens by season, one axis label per season, before By Game is chosen.
        QVERIFY(Find<QRadioButton>(&form, "BySeasonChoice")->isChecked());
        QCOMPARE(AxisLabels(&form, "HittingChart"), (QStringList{"2023", "2024"}));
        QTest::mouseClick(Find<QRadioButton>(&form, "ByGameChoice"), Qt::LeftButton);
        QVERIFY(!Find<QLabel>(&form, "NoDataLabel")->isVisible());
        QCOMPARE(Find<QChartView>(&form, "HittingChart")->chart()->title(),
                 QStringLiteral("Hitting by Game, 2024 Cubs"));
        // x counts games from 1 in date order, unlike the season view that starts at 0: after game
        // two 2 / 7 = 0.286 and (2 + 1) / (7 + 1) = 0.375, after game three 3 / 9 = 0.333, 4 / 10
        // = 0.400 and 4 / 9 = 0.444.
        QCOMPARE(Points(&form, "HittingChart", "BatAverageSeries"),
                 QStringLiteral("1:0.500 2:0.286 3:0.333"));
        QCOMPARE(Points(&form, "HittingChart", "OnBaseSeries"),
                 QStringLiteral("1:0.500 2:0.375 3:0.400"));
        QCOMPARE(Points(&form, "HittingChart", "SluggingSeries"),
                 QStringLiteral("1:0.750 2:0.429 3:0.444"));
        QCOMPARE(Points(&form, "HittingChart", "OPSSeries"),
                 QStringLiteral("1:1.250 2:0.804 3:0.844"));
        // No pitching in the second game: no point there.
        QCOMPARE(Points(&form, "PitchingChart", "ERASeries"), QStringLiteral("1:6.000 3:6.230"));
        // By game three the pitching totals are 13 outs, or 4 and a third innings, with 3 earned
        // runs and 3 hits plus 3 walks: 27 / 4.33 ≈ 6.23 ERA and 6 / 4.33 ≈ 1.38 WHIP; the 1.330
        // after game one is 4 / 3 rounded to two places before plotting.
        QCOMPARE(Points(&form, "PitchingChart", "WHIPSeries"), QStringLiteral("1:1.330 3:1.380"));
        // The tip index counts games from 0, not points of the series: WHIP's index 2 is the third
        // game although that series holds only two points.
        QCOMPARE(form.PointTip("BatAverageSeries", 1),
                 QStringLiteral("07/05/2024 vs Bears\nBatting Average 0.286"));
        QCOMPARE(form.PointTip("WHIPSeries", 2), QStringLiteral("07/09/2024 vs Bears\nWHIP 1.38"));

        QTemporaryDir folder;
        const QString csv = folder.filePath("games.csv");
        // The suggested name now names the season drawn, not Career.
        SaveAsWhenAsked(csv, QStringLiteral("Casey - 2024 Cubs - Trends.csv"));
        MsgRecorder recorder;
        // The export follows the game view: one row per game in date order, with "-" where a game
        // had no pitching.
        QTest::mouseClick(Find<QPushButton>(&form, "ExportBtn"), Qt::LeftButton);
        QCOMPARE(recorder.texts(), QStringList{SavedMessage(csv)});
        QCOMPARE(FileLines(csv),
                 (QStringList{"Game Date,Opponent,Batting Average,On Base Percent,"
                              "Slugging Percent,OPS,E.R.A.,WHIP",
                              "07/02/2024,Sox,0.500,0.500,0.750,1.250,6,1.33",
                              "07/05/2024,Bears,0.286,0.375,0.429,0.804,-,-",
                              "07/09/2024,Bears,0.333,0.400,0.444,0.844,6.23,1.38"}));
        // Back to the seasons.
        QTest::mouseClick(Find<QRadioButton>(&form, "BySeasonChoice"), Qt::LeftButton);
        // Back by season, 2023's 9 for 9 gives 1.000 and 2024's 3 hits in 9 at bats give 0.333.
        QCOMPARE(Points(&form, "HittingChart", "BatAverageSeries"),
                 QStringLiteral("0:1.000 1:0.333"));
    }

    // The Sox appear in both seasons, so the career lines add a 2023 and a 2024 game: 1 + 2 = 3
    // hits and 1 walk in 7 at bats give 0.429 and 4 / 8 = 0.500 on base, 1 earned run × 9 / 1
    // inning = 9 ERA and 2 hits / 1 inning = 2 WHIP.
    void linesByOpponent() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        const int32_t bears = book.addTeam("Bears");
        book.addSeason("2023", cubs);
        book.addGame({.opponent = sox,
                      .at_bats = 4,
                      .singles = 1,
                      .walks = 1,
                      .hits_allowed = 2,
                      .innings = "0.33",
                      .won = true});
        book.addGame({.opponent = bears,
                      .day = 2,
                      .at_bats = 2,
                      .home_runs = 1,
                      .innings = "1",
                      .lost = true});
        const int32_t later = book.addSeason("2024", cubs);
        book.addGame(
            {.opponent = sox, .at_bats = 3, .singles = 2, .earned_runs = 1, .innings = "0.67"});

        // Finds the column by its header text so the checks do not depend on column order, and
        // gives "no column" when no header matches.
        const auto cell = [](QTableWidget* grid, int row, const char* header) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                if (grid->horizontalHeaderItem(column)->text() == QLatin1String(header)) {
                    return grid->item(row, column)->text();
                }
            }
            return QStringLiteral("no column");
        };
        {
            // No season id gives the career: the games of both seasons.
            OpponentLinesWindow career(book.records(), book.host(), std::nullopt,
                                      QStringLiteral("Career"));
            career.show();
            QCOMPARE(career.windowTitle(), QStringLiteral("Casey's Lines by Opponent: Career"));
            auto* grid = Find<QTableWidget>(&career, "OpponentGrid");
            // Bears comes first although the Sox game was entered first.
            QCOMPARE(grid->rowCount(), 2);
            QCOMPARE(cell(grid, 0, "Opponent"), QStringLiteral("Bears"));
            QCOMPARE(cell(grid, 1, "Opponent"), QStringLiteral("Sox"));
            // The Sox games: 7 at bats, 3 hits, 1 walk; one out and two outs make an inning.
            QCOMPARE(cell(grid, 1, "G"), QStringLiteral("2"));
            QCOMPARE(cell(grid, 1, "AB"), QStringLiteral("7"));
            QCOMPARE(cell(grid, 1, "H"), QStringLiteral("3"));
            QCOMPARE(cell(grid, 1, "AVG"), QStringLiteral("0.429"));
            QCOMPARE(cell(grid, 1, "OBP"), QStringLiteral("0.500"));
            QCOMPARE(cell(grid, 1, "IP"), QStringLiteral("1"));
            QCOMPARE(cell(grid, 1, "ERA"), QStringLiteral("9"));
            QCOMPARE(cell(grid, 1, "WHIP"), QStringLiteral("2"));
            QCOMPARE(cell(grid, 1, "W"), QStringLiteral("1"));
            QCOMPARE(cell(grid, 0, "HR"), QStringLiteral("1"));
            QCOMPARE(cell(grid, 0, "L"), QStringLiteral("1"));

            // Sorting by a column of numbers: at bats, then slugging down.
            int atBats = 0;
            while (grid->horizontalHeaderItem(atBats)->text() != QLatin1String("AB")) ++atBats;
            // Bears' 2 at bats lead going up and the Sox' 7 lead going down.
            grid->sortByColumn(atBats, Qt::AscendingOrder);
            QCOMPARE(cell(grid, 0, "Opponent"), QStringLiteral("Bears"));
            grid->sortByColumn(atBats, Qt::DescendingOrder);
            QCOMPARE(cell(grid, 0, "Opponent"), QStringLiteral("Sox"));

            QTemporaryDir folder;
            const QString path = folder.filePath("opponents.csv");
            // Whose lines and of what.
            SaveAsWhenAsked(path, QStringLiteral("Casey - Career - Opponents.csv"));
            MsgRecorder recorder;
            // The export writes rows in the grid's current order, so after the descending sort the
            // Sox come first.
            QTest::mouseClick(Find<QPushButton>(&career, "ExportBtn"), Qt::LeftButton);
            QCOMPARE(recorder.texts(), QStringList{SavedMessage(path)});
            const QStringList lines = FileLines(path);
            QCOMPARE(lines.size(), 3);
            QVERIFY(lines[0].startsWith(QStringLiteral("Opponent,G,AB,H,2B,3B,HR,")));
            QVERIFY(lines[1].startsWith(QStringLiteral("Sox,2,7,3,")));  // as sorted
            QVERIFY(lines[2].startsWith(QStringLiteral("Bears,1,2,1,")));
        }
        // The 2024 window lists only that season's single Sox game: 3 at bats and two outs, shown
        // as two thirds of an inning.
        OpponentLinesWindow season(book.records(), book.host(), later, QStringLiteral("2024 Cubs"));
        auto* grid = Find<QTableWidget>(&season, "OpponentGrid");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(cell(grid, 0, "AB"), QStringLiteral("3"));
        QCOMPARE(cell(grid, 0, "IP"), QStringLiteral("0-2/3"));
        // The window is never shown, so isVisibleTo checks that the no-data label would stay
        // hidden once it is, given there is a row to show.
        QVERIFY(!Find<QLabel>(&season, "NoDataLabel")->isVisibleTo(&season));
    }
};

QTEST_MAIN(StatsMoreTest)
#include "stats_more_test.moc"
