// The teams window: the name checks, deleting, the list's order and scroll bar, the
// buttons following the table's state, closing with a team still being entered, and the
// openers of both list windows.
#include <QtTest>

#include "games/seasons_window.h"
#include "games/teams_window.h"
#include "kit/message_dialog.h"
#include "support/book_fixture.h"
#include "widgets/db_edit.h"
#include "widgets/db_grid.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// Reads column 0 of every grid row from top to bottom, so the tests see the teams in the order the
// list shows them, not in the table's order.
QStringList ListedNames(QWidget* form) {
    auto* grid = Find<DbGrid>(form, "TeamGrid");
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row) names << grid->cellText(row, 0);
    return names;
}

// Which of the window's buttons are enabled, as a string of their names.
QString EnabledButtons(QWidget* form) {
    QStringList enabled;
    // The names are tried in this fixed order and joined with single blanks, so an expected string
    // must name the enabled buttons in the same order, e.g. "OkBtn CancelBtn".
    for (const char* name : {"NewBtn", "EditBtn", "DelBtn", "OkBtn", "CancelBtn", "ExitBtn"}) {
        if (Find<ImageButton>(form, name)->isEnabled()) enabled << name;
    }
    return enabled.join(' ');
}

}  // namespace

// Each test builds its own BookFixture and window, so no team, table state or message answer
// carries over from one test to the next.
class TeamsFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // Each row starts from one stored team, "Cubs". Blanks alone count as no name, yet " Sox " is
    // stored with its blanks, and "CUBS" is no duplicate of "Cubs", so the duplicate check tells
    // capitals apart. The stored list is in the list's name order: "CUBS" sorts before "Cubs"
    // because 'U' comes before 'u', and " Sox " before "Cubs" because a blank comes before any
    // letter.
    void okChecksTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");  // the teams afterwards, in name order

        QTest::newRow("nothing") << "" << QStringList{"You must have a Name"}
                                 << QStringList{"Cubs"};
        QTest::newRow("blanks") << "   " << QStringList{"You must have a Name"}
                                << QStringList{"Cubs"};
        QTest::newRow("same name")
            << "Cubs" << QStringList{"Duplicate Record"} << QStringList{"Cubs"};
        QTest::newRow("other capitals") << "CUBS" << QStringList{} << QStringList{"CUBS", "Cubs"};
        QTest::newRow("kept as typed") << " Sox " << QStringList{} << QStringList{" Sox ", "Cubs"};
    }
    void okChecksTheName() {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        BookFixture book;
        book.addTeam("Cubs");
        TeamsWindow form(book.records(), book.host());
        form.show();
        // Created before any click so that it collects every message text the Ok click raises.
        MsgRecorder recorder;

        Click(&form, "NewBtn");
        QTest::keyClicks(Find<DbEdit>(&form, "TeamName"), typed);
        Click(&form, "OkBtn");

        QCOMPARE(recorder.texts(), messages);
        // A refused team stays open for correction, with what was typed.
        QCOMPARE(book.teams().InEditOrInsert(), !messages.isEmpty());
        QCOMPARE(Find<DbEdit>(&form, "TeamName")->text(), typed);
        // Cancel ends a refused insert, so the list compared next holds only posted teams.
        if (book.teams().InEditOrInsert()) Click(&form, "CancelBtn");
        QCOMPARE(ListedNames(&form), stored);
    }

    // Enter saves the team being entered, from its name field, as Ok does.
    void enterSavesTheTeam() {
        BookFixture book;
        TeamsWindow form(book.records(), book.host());
        form.show();
        // The window must be active before keys are sent, or the focus check and the Return key
        // would not reach the name field.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Click(&form, "NewBtn");
        auto* name = Find<DbEdit>(&form, "TeamName");
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, "Sox");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(book.teams().State(), data::DataSetState::kBrowse);
        QCOMPARE(ListedNames(&form), QStringList{"Sox"});
    }

    void buttonsListAndPanelFollowTheState() {
        BookFixture book;
        TeamsWindow form(book.records(), book.host());
        form.show();
        auto* grid = Find<DbGrid>(&form, "TeamGrid");
        auto* notice = Find<OutlinedLabel>(&form, "NoDataLabel");
        auto* panel = Find<QWidget>(&form, "EditPanel");
        // With no teams the notice takes the grid's place and the edit panel stays hidden.
        QVERIFY(!grid->isVisible() && notice->isVisible() && !panel->isVisible());
        QCOMPARE(EnabledButtons(&form), QString("NewBtn ExitBtn"));

        Click(&form, "NewBtn");
        QVERIFY(grid->isVisible() && !notice->isVisible() && panel->isVisible());
        // The list is disabled while a team is entered, so the current record cannot be moved away
        // from the insert.
        QVERIFY(!grid->isEnabled());
        QCOMPARE(EnabledButtons(&form), QString("OkBtn CancelBtn"));

        QTest::keyClicks(Find<DbEdit>(&form, "TeamName"), "Cubs");
        Click(&form, "OkBtn");
        QVERIFY(grid->isVisible() && grid->isEnabled() && !panel->isVisible());
        QCOMPARE(EnabledButtons(&form), QString("NewBtn EditBtn DelBtn ExitBtn"));

        // Change: the edit shows the stored name, and a double click on the list does the
        // same as the button.
        Click(&form, "CancelBtn");
        // The signal is emitted directly on row 0, the only team, so the test relies on the
        // window's connection to doubleClicked rather than on a mouse hitting the cell.
        emit grid->doubleClicked(grid->model()->index(0, 0));
        QVERIFY(book.teams().State() == data::DataSetState::kEdit);
        QCOMPARE(Find<DbEdit>(&form, "TeamName")->text(), QString("Cubs"));
        // Cancel after the change leaves the table browsing with the stored name unchanged.
        Click(&form, "CancelBtn");
        QVERIFY(book.teams().State() == data::DataSetState::kBrowse);
    }

    // The "used" row gets no delete question at all: the in-use check comes first and refuses with
    // its own message, so the prepared Yes is never asked for. Only an unused team answered Yes
    // goes away.
    void teamInUseIsNotDeleted_data() {
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("left");

        QTest::newRow("used") << 1 << int(idYes) << QStringList{"Cannot Delete, It is being used"}
                              << QStringList{"Cubs", "Mets"};
        QTest::newRow("unused, yes")
            << 0 << int(idYes) << QStringList{"Do you want to Delete?"} << QStringList{"Mets"};
        QTest::newRow("unused, no") << 0 << int(idNo) << QStringList{"Do you want to Delete?"}
                                    << QStringList{"Cubs", "Mets"};
    }
    void teamInUseIsNotDeleted() {
        QFETCH(int, used);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, left);
        BookFixture book;
        // A used value of 1 marks Cubs as in use, 0 as unused.
        book.addTeam("Cubs", used);
        book.addTeam("Mets");
        TeamsWindow form(book.records(), book.host());
        form.show();
        // Holds the one answer given to the first question the window asks.
        MsgRecorder recorder({answer});

        // Cubs is first because the open window keeps the teams in name order.
        book.teams().First();  // Cubs
        Click(&form, "DelBtn");

        QCOMPARE(recorder.texts(), messages);
        QCOMPARE(ListedNames(&form), left);
    }

    void listIsInNameOrderOnlyWhileOpen() {
        BookFixture book;
        const int32_t reds = book.addTeam("Reds");
        book.addTeam("Astros");
        book.addTeam("Mets");
        {
            TeamsWindow form(book.records(), book.host());
            form.show();
            QCOMPARE(ListedNames(&form), QStringList({"Astros", "Mets", "Reds"}));
            form.close();
        }
        // After closing, the table is back on its TeamNum index and First lands on Reds, the team
        // added first, not on Astros, which led the name order.
        QVERIFY(book.teams().IndexName() == "TeamNum");
        QVERIFY(book.records().FindTeam(reds));
        QVERIFY(book.teams().FieldByName("Name").AsString() == "Reds");
        book.teams().First();
        QCOMPARE(book.teams().FieldByName("TeamID").AsInteger(), reds);
    }

    // The bar switches on at exactly twenty teams: 19 rows show none, 20 rows show one.
    void scrollBarFromTwentyTeams_data() {
        QTest::addColumn<int>("teams");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("19") << 19 << false;
        QTest::newRow("20") << 20 << true;
    }
    void scrollBarFromTwentyTeams() {
        QFETCH(int, teams);
        QFETCH(bool, scrollBar);
        BookFixture book;
        // Names run from "Team 100" upward, all of one length, so their name order is also their
        // order of adding.
        for (int i = 0; i < teams; ++i) book.addTeam("Team " + std::to_string(100 + i));
        TeamsWindow form(book.records(), book.host());
        form.show();
        // Lets the grid finish its layout before the scroll bar policy and the rows in sight are
        // read.
        QCoreApplication::processEvents();

        auto* grid = Find<DbGrid>(&form, "TeamGrid");
        QCOMPARE(grid->verticalScrollBarPolicy(),
                 scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Without the scroll bar every team is in sight.
        QCOMPARE(AllRowsInSight(*grid), !scrollBar);
    }

    // The empty row closes without a question since nothing was typed. The blanks row is asked,
    // answers Yes, and the save is then refused for the missing name; the team is still dropped
    // and the window still closes.
    void closingWithATeamBeingEntered_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");

        const QStringList asked{"Do you want to save your changes?"};
        QTest::newRow("yes saves") << "Cubs" << int(idYes) << asked << QStringList{"Cubs"};
        QTest::newRow("no drops") << "Cubs" << int(idNo) << asked << QStringList{};
        QTest::newRow("untouched, not asked") << "" << int(idYes) << QStringList{} << QStringList{};
        QTest::newRow("refused save drops")
            << "   " << int(idYes) << (asked + QStringList{"You must have a Name"})
            << QStringList{};
    }
    void closingWithATeamBeingEntered() {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        BookFixture book;
        {
            TeamsWindow form(book.records(), book.host());
            form.show();
            Click(&form, "NewBtn");
            QTest::keyClicks(Find<DbEdit>(&form, "TeamName"), typed);
            MsgRecorder recorder({answer});
            form.close();
            QCOMPARE(recorder.texts(), messages);
            // In every row, the refused save included, the window ends hidden.
            QVERIFY(!form.isVisible());
        }
        QVERIFY(book.teams().State() == data::DataSetState::kBrowse);
        QStringList names;
        // IsEmpty is checked before Eof so that an empty table, as in the rows that drop the team,
        // yields an empty list.
        for (book.teams().First(); !book.teams().IsEmpty() && !book.teams().Eof();
             book.teams().Next()) {
            names << QString::fromStdString(book.teams().FieldByName("Name").AsString());
        }
        QCOMPARE(names, stored);
    }

    void openersShowTheWindowWithoutWallpaper_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("wallpaper");
        // Adds four rows, each window with the wallpaper on and off, named like "TeamsWindow,
        // wallpaper on".
        for (const char* window : {"TeamsWindow", "SeasonsWindow"}) {
            QTest::addRow("%s, wallpaper on", window) << window << true;
            QTest::addRow("%s, wallpaper off", window) << window << false;
        }
    }
    void openersShowTheWindowWithoutWallpaper() {
        QFETCH(QString, window);
        QFETCH(bool, wallpaper);
        BookFixture book;
        book.host().SetWallpaperOn(wallpaper);
        QString shown;
        // Starts true so that the check below fails if the handler never ran and no window showed.
        bool wallpaperWhileShown = true;
        WhenModalShows([&](QWidget* modal) {
            shown = modal->objectName();
            wallpaperWhileShown = book.host().WallpaperOn();
            // Closing the modal from inside the handler lets Execute return.
            modal->close();
        });
        if (window == "TeamsWindow") {
            TeamsWindow::Execute(book.records(), book.host());
        } else {
            SeasonsWindow::Execute(book.records(), book.host());
        }
        QCOMPARE(shown, window);
        QVERIFY(!wallpaperWhileShown);
        // After Execute returns the wallpaper is back to what it was before, on or off.
        QCOMPARE(book.host().WallpaperOn(), wallpaper);
    }
};

QTEST_MAIN(TeamsFormTest)
#include "teams_window_test.moc"
