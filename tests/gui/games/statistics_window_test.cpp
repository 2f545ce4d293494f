// The statistics window: it opens on the user's last season, a season without games shows
// no values, Career hides the list and shows the career's totals, back to Season shows the
// season last picked, and the list's scroll bar.
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "games/statistics_window.h"
#include "support/book_fixture.h"
#include "widgets/db_grid.h"

namespace {

// The text of the label with the given object name inside the form.
QString Shown(QWidget* form, const char* name) {
    return Find<QLabel>(form, name)->text();
}

}  // namespace

class StatsFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // Two seasons with one game each, on different teams, plus a 2025 season without games; the
    // career figures below are their sums: 3 + 4 = 7 at bats and 1 + 2 = 3 hits give 3 / 7 =
    // 0.429, and 2.33 + 6.67 innings make 9, with both games won.
    void seasonAndCareer() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        book.addSeason("2023", cubs);
        book.addGame({.opponent = sox, .at_bats = 3, .singles = 1, .innings = "2.33", .won = true});
        book.addSeason("2025", cubs);
        book.addSeason("2024", sox);
        book.addGame({.opponent = cubs,
                      .team_runs = 6,
                      .opp_runs = 2,
                      .at_bats = 4,
                      .singles = 1,
                      .doubles = 1,
                      .innings = "6.67",
                      .won = true});
        // With the seasons table on its first record, the window opening on 2025 below shows it
        // picks its own season rather than the table's current one.
        book.seasons().First();

        bool shown = false;
        // The callback runs once the modal window is up; the scope guard closes it even when a
        // failed check returns early, so Execute below returns, and the flag proves the callback
        // ran at all.
        WhenModalShows([&](QWidget* form) {
            shown = true;
            const auto closing = qScopeGuard([form] { form->close(); });
            QCOMPARE(form->windowTitle(), QStringLiteral("Casey's Statistics"));
            QCOMPARE(Shown(form, "TitleLabel"), QStringLiteral("Season & Career Stats"));
            // While open, the window is the host's Stats feature window; once it closes that entry
            // is cleared, as checked after Execute.
            QCOMPARE(book.host().featureWindow(Opener::Stats), form);
            // The last season in key order (2025) has no games: no values.
            auto* seasons = Find<DbGrid>(form, "SeasonGrid");
            QCOMPARE(seasons->cellText(seasons->currentRow(), 0), QStringLiteral("2025"));
            QCOMPARE(Shown(form, "BatAverageValue"), QString());
            QCOMPARE(Shown(form, "InningsValue"), QString());
            QCOMPARE(Shown(form, "RecordLabel"), QStringLiteral("Record 0-0-0"));

            // Row 1 is 2024: a single and a double in 4 at bats give 2 / 4 = 0.500 and 3 bases / 4
            // = 0.750, and 6.67 innings read as 6 and two thirds.
            seasons->setCurrentIndex(seasons->model()->index(1, 0));  // 2024
            QCOMPARE(Shown(form, "BatAverageValue"), QStringLiteral("0.500"));
            QCOMPARE(Shown(form, "SluggingValue"), QStringLiteral("0.750"));
            QCOMPARE(Shown(form, "DoublesValue"), QStringLiteral("1"));
            QCOMPARE(Shown(form, "InningsValue"), QStringLiteral("6-2/3"));
            QCOMPARE(Shown(form, "RecordLabel"), QStringLiteral("Record 1-0-0"));

            QTest::mouseClick(Find<QRadioButton>(form, "CareerChoice"), Qt::LeftButton);
            QVERIFY(!seasons->isVisible());
            QVERIFY(!Find<QLabel>(form, "RecordLabel")->isVisible());
            QCOMPARE(Shown(form, "AtBatsValue"), QStringLiteral("7"));
            QCOMPARE(Shown(form, "BatAverageValue"), QStringLiteral("0.429"));
            QCOMPARE(Shown(form, "InningsValue"), QStringLiteral("9"));
            QCOMPARE(Shown(form, "WinsValue"), QStringLiteral("2"));

            // Back to the season last picked; the arrow keys change the choice too.
            auto* career = Find<QRadioButton>(form, "CareerChoice");
            // Key clicks need the window active and the Career button focused; Left then moves the
            // check to the Season button of the same group.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form));
            career->setFocus();
            QTest::keyClick(career, Qt::Key_Left);
            QVERIFY(Find<QRadioButton>(form, "SeasonChoice")->isChecked());
            QVERIFY(seasons->isVisible());
            QVERIFY(Find<QLabel>(form, "RecordLabel")->isVisible());
            // 4 at bats is the 2024 season picked on row 1, not the 2025 season the window opened
            // on.
            QCOMPARE(Shown(form, "AtBatsValue"), QStringLiteral("4"));
            Click(form, "ExitBtn");
            QVERIFY(!form->isVisible());
        });
        StatisticsWindow::Execute(book.records(), book.host());
        QVERIFY(shown);
        QCOMPARE(book.host().featureWindow(Opener::Stats), nullptr);
    }

    // Seven seasons fit the grid without a scroll bar and an eighth turns it on; a fresh window is
    // built on each pass so it reads the book after the eighth season is added.
    void scrollBarFromEightSeasons() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        for (int year = 2001; year <= 2007; ++year) book.addSeason(std::to_string(year), cubs);
        for (const bool eighth : {false, true}) {
            if (eighth) book.addSeason("2008", cubs);
            StatisticsWindow form(book.records(), book.host());
            form.show();
            auto* seasons = Find<DbGrid>(&form, "SeasonGrid");
            QCOMPARE(seasons->rowCount(), eighth ? 8 : 7);
            QCOMPARE(seasons->verticalScrollBarPolicy(),
                     eighth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        }
    }
};

QTEST_MAIN(StatsFormTest)
#include "statistics_window_test.moc"
