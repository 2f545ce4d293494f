// The seasons window: a new season's defaults, the checks of Ok, the teams' usage counts,
// the game length carried into a season's games, the year of a season with games, deleting,
// the scroll bar, the current season after closing, and closing with a season being entered.
#include <QtTest>

#include "data/game_flows.h"
#include "engine/day_number.h"
#include "games/seasons_window.h"
#include "kit/message_dialog.h"
#include "support/book_fixture.h"
#include "widgets/db_grid.h"
#include "widgets/db_lookup_combo.h"
#include "widgets/db_spin_edit.h"
#include "widgets/image_button.h"

namespace {

// Picks the team in the window's team list, as the user does.
void ChooseTeam(QWidget* form, const QString& name) {
    // The combo is found by its object name, and the team by its shown text, so the name must be
    // exactly as the fixture added it.
    auto* teams = Find<DbLookupCombo>(form, "TeamEdit");
    const int index = teams->findText(name);
    // findText gives -1 when no item shows the name; the failure message then carries the name.
    // QVERIFY2 returns from this helper only, so the calling test goes on but is marked failed.
    QVERIFY2(index >= 0, qPrintable(name));
    teams->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice.
    // Emitting it by hand lets the window react as it would to a pick made with the mouse.
    emit teams->activated(index);
}

// Sets the spin box's value directly, without key events, leaving any range check to the window's
// Ok.
void SetYear(QWidget* form, int year) {
    Find<DbSpinEdit>(form, "YearEdit")->setValue(year);
}

// Each grid row becomes its first three cells joined by single spaces, e.g. "2020 Cubs 9" for
// year, team and game length, the form the data rows below compare against.
QStringList ListedSeasons(QWidget* form) {
    auto* grid = Find<DbGrid>(form, "SeasonGrid");
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        rows << grid->cellText(row, 0) + ' ' + grid->cellText(row, 1) + ' ' +
                    grid->cellText(row, 2);
    }
    return rows;
}

// Both readers take the named field of the table's current record, so the table must stand on the
// record the test means.
std::string Text(data::EngineTable& table, const char* field) {
    return table.FieldByName(field).AsString();
}
int32_t Int(data::EngineTable& table, const char* field) {
    return table.FieldByName(field).AsInteger();
}

}  // namespace

// Each test builds its own BookFixture and window, so no data or window state passes from one test
// to the next.
class SeasonsFormTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before the first test; every window below needs the shell it prepares.
    void initTestCase() { InitShellForTests(); }

    void newSeasonStartsWithItsDefaults() {
        BookFixture book;
        book.addTeam("Cubs");
        book.addTeam("Mets");
        SeasonsWindow form(book.records(), book.host());
        form.show();
        // Records the texts of every message shown from here on; messages shown before this line
        // are not seen.
        MsgRecorder recorder;

        // New puts the seasons table into insert with the defaults checked below: the current
        // calendar year, a game length of 9, a usage count of 0, the fixture's user and no team.
        Click(&form, "NewBtn");
        data::EngineTable& seasons = book.seasons();
        QVERIFY(seasons.State() == data::DataSetState::kInsert);
        // The stored year is text, so it is compared as a string with the number of today's year.
        QCOMPARE(QString::fromStdString(Text(seasons, "Year")),
                 QString::number(QDate::currentDate().year()));
        QCOMPARE(Int(seasons, "GameLength"), 9);
        QCOMPARE(Int(seasons, "UsedNum"), 0);
        QCOMPARE(Int(seasons, "UserNum"), book.user_num());
        QVERIFY(seasons.FieldByName("TeamID").IsNull());
        QCOMPARE(Find<DbSpinEdit>(&form, "YearEdit")->value(), QDate::currentDate().year());
        QCOMPARE(Find<DbSpinEdit>(&form, "GameLengthEdit")->value(), 9);
        auto* teams = Find<DbLookupCombo>(&form, "TeamEdit");
        // With no team in the new record, the lookup shows no selection (-1) while still listing
        // both teams.
        QCOMPARE(teams->currentIndex(), -1);
        QCOMPARE(teams->count(), 2);
        QVERIFY(Find<QWidget>(&form, "EditPanel")->isVisible());

        // Ok without a team shows one message and leaves the record in insert, so the user can
        // correct it.
        Click(&form, "OkBtn");
        QCOMPARE(recorder.texts(), QStringList{"a Team is needed"});
        QVERIFY(seasons.State() == data::DataSetState::kInsert);
    }

    void enterSavesTheSeason() {
        BookFixture book;
        book.addTeam("Cubs");
        SeasonsWindow form(book.records(), book.host());
        form.show();
        // Waiting for the window to be active lets the focus and the key press below reach the
        // year box.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Click(&form, "NewBtn");
        ChooseTeam(&form, "Cubs");
        auto* year = Find<DbSpinEdit>(&form, "YearEdit");
        year->setFocus();
        // KeypadModifier makes this the keypad's Enter; pressing it in the year box posts the
        // season, as Ok does, bringing the table back to browse and the season into the grid.
        QTest::keyClick(year, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(book.seasons().State(), data::DataSetState::kBrowse);
        QCOMPARE(ListedSeasons(&form).size(), 1);
    }

    void newSeasonWithoutTeamsOpensTheTeamsWindow() {
        BookFixture book;
        SeasonsWindow form(book.records(), book.host());
        form.show();
        MsgRecorder recorder;
        QString opened;
        // The handler must be set before the click because the teams window opens modally and
        // would block the test; closing it lets the click return.
        WhenModalShows([&](QWidget* modal) {
            opened = modal->objectName();
            modal->close();
        });

        // With no team stored, New shows the message and opens the teams window instead of
        // starting a season, so the table stays in browse.
        Click(&form, "NewBtn");

        QCOMPARE(recorder.texts(), QStringList{"You need to have a Team Added first"});
        QCOMPARE(opened, QString("TeamsWindow"));
        QVERIFY(book.seasons().State() == data::DataSetState::kBrowse);
    }

    void okChecksYearAndKey_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("team");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("listed");  // after Cancel of a refused season
        QTest::addColumn<int>("cubsUsage");
        QTest::addColumn<int>("metsUsage");

        // The one stored season, as listed before any new one is added; Cubs' count of 1 comes
        // from it.
        const QStringList before{"2020 Cubs 9"};
        // 999 is refused and 1000, the row below, is accepted, so the lowest accepted year is
        // 1000.
        QTest::newRow("999 refused")
            << 999 << "Cubs" << QStringList{"Bad Year entered"} << before << 1 << 0;
        QTest::newRow("1000 accepted") << 1000 << "Cubs" << QStringList{}
                                       << QStringList{"1000 Cubs 9", "2020 Cubs 9"} << 2 << 0;
        // The key is year and team together: the same year with the same team is refused, while
        // the same year with the Mets is accepted and raises only the Mets' count.
        QTest::newRow("same year and team refused")
            << 2020 << "Cubs" << QStringList{"Duplicate Record"} << before << 1 << 0;
        QTest::newRow("same year, other team accepted")
            << 2020 << "Mets" << QStringList{} << QStringList{"2020 Cubs 9", "2020 Mets 9"} << 1
            << 1;
    }
    void okChecksYearAndKey() {
        QFETCH(int, year);
        QFETCH(QString, team);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, listed);
        QFETCH(int, cubsUsage);
        QFETCH(int, metsUsage);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t mets = book.addTeam("Mets");
        book.addSeason("2020", cubs);
        SeasonsWindow form(book.records(), book.host());
        form.show();
        MsgRecorder recorder;

        Click(&form, "NewBtn");
        SetYear(&form, year);
        ChooseTeam(&form, team);
        Click(&form, "OkBtn");

        QCOMPARE(recorder.texts(), messages);
        // A refused season stays open for correction; the counts stay as stored.
        QCOMPARE(book.seasons().InEditOrInsert(), !messages.isEmpty());
        // Cancel drops the refused season so the grid then lists only what was stored.
        if (book.seasons().InEditOrInsert()) Click(&form, "CancelBtn");
        QCOMPARE(ListedSeasons(&form), listed);
        QCOMPARE(book.teamUsage(cubs), cubsUsage);
        QCOMPARE(book.teamUsage(mets), metsUsage);
    }

    void changingTheTeamMovesItsCount_data() {
        QTest::addColumn<bool>("metsSeasonThatYear");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("cubsUsage");
        QTest::addColumn<int>("metsUsage");
        QTest::newRow("A to B") << false << QStringList{} << 0 << 1;
        // With a Mets season of 2020 already stored, moving the Cubs' 2020 season to the Mets
        // makes a duplicate key.
        QTest::newRow("refused, counts kept") << true << QStringList{"Duplicate Record"} << 1 << 1;
    }
    void changingTheTeamMovesItsCount() {
        QFETCH(bool, metsSeasonThatYear);
        QFETCH(QStringList, messages);
        QFETCH(int, cubsUsage);
        QFETCH(int, metsUsage);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t mets = book.addTeam("Mets");
        if (metsSeasonThatYear) book.addSeason("2020", mets);
        // Added last, the Cubs' season is the one Edit opens.
        book.addSeason("2020", cubs);  // current
        SeasonsWindow form(book.records(), book.host());
        form.show();
        MsgRecorder recorder;

        Click(&form, "EditBtn");
        ChooseTeam(&form, "Mets");
        // An accepted change moves one count from Cubs to Mets: 1-0 becomes 0-1.
        Click(&form, "OkBtn");
        // A second try of a refused change does not count twice.
        if (!messages.isEmpty()) Click(&form, "OkBtn");
        if (book.seasons().InEditOrInsert()) Click(&form, "CancelBtn");

        // A refused case expects its message twice, once per Ok; an accepted case expects none.
        QCOMPARE(recorder.texts(), messages + messages);
        QCOMPARE(book.teamUsage(cubs), cubsUsage);
        QCOMPARE(book.teamUsage(mets), metsUsage);
    }

    void newGameLengthReachesTheSeasonsGames() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t mets = book.addTeam("Mets");
        book.addSeason("2020", cubs);
        data::RecordBook& records = book.records();
        // The game is entered through the same begin and save steps as game entry, so the stats
        // and career tables hold its figures as a saved game's would.
        data::BeginGameEntry(records, false);
        records.GamesTable()
            .FieldByName("GameDate")
            .SetValue(engine::Date{static_cast<int32_t>(engine::DayNumberOf({2020, 5, 1}))});
        records.GamesTable().FieldByName("OpponentID").SetValue(mets);
        records.GamesTable().FieldByName("PRuns").SetValue(3);
        data::SaveGame(records);
        SeasonsWindow form(records, book.host());
        form.show();

        Click(&form, "EditBtn");
        Find<DbSpinEdit>(&form, "GameLengthEdit")->setValue(7);
        Click(&form, "OkBtn");

        QCOMPARE(ListedSeasons(&form), QStringList{"2020 Cubs 7"});
        // Changing the season's length rewrites the length on the season's game and on its stats
        // record.
        QCOMPARE(Int(records.GamesTable(), "GameLength"), 7);
        QCOMPARE(Int(records.StatsTable(), "GameLength"), 7);
        // The career's runs move with the length: the game's 3 runs now count under the 7-inning
        // field, and the 9-inning field falls to 0.
        QCOMPARE(Int(records.CareerStatsTable(), "PRuns7"), 3);
        QCOMPARE(Int(records.CareerStatsTable(), "PRuns9"), 0);
    }

    // A game lasts 6 to 9 innings; whatever is asked for, the stored length stays in range.
    void gameLengthStaysWithinSixToNine_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("stored");
        // Asking below 6 stores 6 and asking above 9 stores 9; 6 and 9 themselves are kept.
        QTest::newRow("below") << 3 << 6;
        QTest::newRow("lowest") << 6 << 6;
        QTest::newRow("highest") << 9 << 9;
        QTest::newRow("above") << 12 << 9;
    }

    void gameLengthStaysWithinSixToNine() {
        QFETCH(int, asked);
        QFETCH(int, stored);
        BookFixture book;
        book.addSeason("2020", book.addTeam("Cubs"));
        SeasonsWindow form(book.records(), book.host());
        form.show();
        Click(&form, "EditBtn");
        Find<DbSpinEdit>(&form, "GameLengthEdit")->setValue(asked);
        Click(&form, "OkBtn");
        QCOMPARE(Int(book.seasons(), "GameLength"), stored);
    }

    void seasonWithGamesKeepsItsYear_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<bool>("yearReadOnly");
        QTest::newRow("no games") << 0 << false;
        QTest::newRow("games") << 1 << true;
    }
    void seasonWithGamesKeepsItsYear() {
        QFETCH(int, games);
        QFETCH(bool, yearReadOnly);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        // The third argument gives the season that many games.
        book.addSeason("2020", cubs, games);
        SeasonsWindow form(book.records(), book.host());
        form.show();
        auto* year = Find<DbSpinEdit>(&form, "YearEdit");

        Click(&form, "EditBtn");
        QCOMPARE(year->isReadOnly(), yearReadOnly);
        // Key_Up raises an editable year by one, 2020 to 2021; a read-only box ignores it and 2020
        // stays.
        QTest::keyClick(year, Qt::Key_Up);
        Click(&form, "OkBtn");
        QCOMPARE(QString::fromStdString(Text(book.seasons(), "Year")),
                 yearReadOnly ? QString("2020") : QString("2021"));

        // A new season's year is open again.
        Click(&form, "NewBtn");
        QVERIFY(!year->isReadOnly());
    }

    void seasonWithGamesIsNotDeleted_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("seasonsLeft");
        QTest::addColumn<int>("cubsUsage");

        // With games, Delete asks nothing: one refusal message, and the season and the Cubs' count
        // of 1 remain.
        QTest::newRow("games") << 1 << int(idYes) << QStringList{"Cannot Delete, It is being used"}
                               << 1 << 1;
        // Without games, Delete asks first; yes removes the season, lowers the count to 0 and
        // shows the no-data label, while no keeps everything.
        QTest::newRow("no games, yes")
            << 0 << int(idYes) << QStringList{"Do you want to Delete?"} << 0 << 0;
        QTest::newRow("no games, no")
            << 0 << int(idNo) << QStringList{"Do you want to Delete?"} << 1 << 1;
    }
    void seasonWithGamesIsNotDeleted() {
        QFETCH(int, games);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, seasonsLeft);
        QFETCH(int, cubsUsage);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        book.addSeason("2020", cubs, games);
        SeasonsWindow form(book.records(), book.host());
        form.show();
        // The recorder answers the question with the row's button, yes or no.
        MsgRecorder recorder({answer});

        Click(&form, "DelBtn");

        QCOMPARE(recorder.texts(), messages);
        QCOMPARE(static_cast<int>(book.seasons().RecordCount()), seasonsLeft);
        QCOMPARE(book.teamUsage(cubs), cubsUsage);
        QCOMPARE(Find<QWidget>(&form, "NoDataLabel")->isVisible(), seasonsLeft == 0);
    }

    void scrollBarFromNineteenSeasons_data() {
        QTest::addColumn<int>("seasons");
        QTest::addColumn<bool>("scrollBar");
        // Eighteen seasons fit the grid without a scroll bar; the nineteenth switches the bar on.
        QTest::newRow("18") << 18 << false;
        QTest::newRow("19") << 19 << true;
    }
    void scrollBarFromNineteenSeasons() {
        QFETCH(int, seasons);
        QFETCH(bool, scrollBar);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        for (int i = 0; i < seasons; ++i) book.addSeason(std::to_string(2000 + i), cubs);
        SeasonsWindow form(book.records(), book.host());
        form.show();
        // Lets pending events run after show, so the grid has sized itself and set its scroll bar
        // policy before the check.
        QCoreApplication::processEvents();

        auto* grid = Find<DbGrid>(&form, "SeasonGrid");
        // The policy is fixed on or off, never as-needed.
        QCOMPARE(grid->verticalScrollBarPolicy(),
                 scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Without the scroll bar every season is in sight.
        QCOMPARE(AllRowsInSight(*grid), !scrollBar);
    }

    void closingMakesTheLastSeasonCurrent_data() {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("current");
        // After a season is added, closing leaves 2003 current rather than the 2002 just saved;
        // with nothing added, 2001 stays current.
        QTest::newRow("season added") << true << "2003";
        QTest::newRow("nothing added") << false << "2001";
    }
    void closingMakesTheLastSeasonCurrent() {
        QFETCH(bool, add);
        QFETCH(QString, current);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        book.addTeam("Mets");
        book.addSeason("2003", cubs);
        book.addSeason("2001", cubs);
        // Moves to the table's first record before the window opens, so the no-add case starts
        // from a known record.
        book.seasons().First();
        {
            SeasonsWindow form(book.records(), book.host());
            form.show();
            if (add) {
                Click(&form, "NewBtn");
                SetYear(&form, 2002);
                ChooseTeam(&form, "Mets");
                Click(&form, "OkBtn");
                // Right after Ok, the new 2002 season is the current record.
                QCOMPARE(QString::fromStdString(Text(book.seasons(), "Year")), QString("2002"));
            }
            form.close();
        }
        QCOMPARE(QString::fromStdString(Text(book.seasons(), "Year")), current);
        // After an add, the current season is also the one the book marks as its last.
        if (add) QVERIFY(book.records().CurrentSeasonMark() == book.records().LastSeasonMark());
    }

    void closingWithASeasonBeingChanged_data() {
        QTest::addColumn<bool>("newSeason");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");

        const QString asked = "Do you want to save your changes?";
        // Yes saves the pending length of 7, no drops it, keeping 9.
        QTest::newRow("yes saves")
            << false << int(idYes) << QStringList{asked} << QStringList{"2020 Cubs 7"};
        QTest::newRow("no drops") << false << int(idNo) << QStringList{asked}
                                  << QStringList{"2020 Cubs 9"};
        // Yes on a new season without a team is refused with its message, and the new season is
        // dropped all the same; only the stored one remains.
        QTest::newRow("refused new season dropped")
            << true << int(idYes) << QStringList{asked, "a Team is needed"}
            << QStringList{"2020 Cubs 9"};
    }
    void closingWithASeasonBeingChanged() {
        QFETCH(bool, newSeason);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        BookFixture book;
        book.addSeason("2020", book.addTeam("Cubs"));
        SeasonsWindow form(book.records(), book.host());
        form.show();
        if (newSeason) {
            Click(&form, "NewBtn");
        } else {
            Click(&form, "EditBtn");
            Find<DbSpinEdit>(&form, "GameLengthEdit")->setValue(7);
        }
        // Made after the edits so it records only what closing shows, and it answers the save
        // question with the row's button.
        MsgRecorder recorder({answer});
        form.close();

        QCOMPARE(recorder.texts(), messages);
        // Whatever the answer, closing leaves the table in browse.
        QVERIFY(book.seasons().State() == data::DataSetState::kBrowse);
        // The form object outlives close, so its grid can still be read.
        QCOMPARE(ListedSeasons(&form), stored);
    }

    // Edit without any change: closing shows no question and still ends the edit.
    void closingWithAnUntouchedSeasonAsksNothing() {
        BookFixture book;
        book.addSeason("2020", book.addTeam("Cubs"));
        SeasonsWindow form(book.records(), book.host());
        form.show();
        Click(&form, "EditBtn");
        MsgRecorder recorder;
        form.close();
        QVERIFY(recorder.texts().isEmpty());
        QVERIFY(book.seasons().State() == data::DataSetState::kBrowse);
    }
};

// QTEST_MAIN makes the test program's main, which runs each private slot in turn; the moc include
// compiles the Q_OBJECT class declared in this file.
QTEST_MAIN(SeasonsFormTest)
#include "seasons_window_test.moc"
