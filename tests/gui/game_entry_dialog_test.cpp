// The game entry dialog: the checks of Ok in their order with their messages and focus, the
// date check of a changed game, innings in thirds, the calendar kept in the season's year,
// two-digit years, Ties Allowed, and a whole game entered from the keyboard.
#include <QCalendarWidget>
#include <QtTest>

#include "games/game_entry_dialog.h"
#include "kit/message_dialog.h"
#include "support/book_fixture.h"
#include "widgets/db_bool_combo.h"
#include "widgets/db_date_edit.h"
#include "widgets/db_innings_edit.h"
#include "widgets/db_lookup_combo.h"
#include "widgets/db_spin_edit.h"
#include "widgets/engine_date.h"
#include "widgets/outlined_label.h"

namespace {

using Entry = std::function<void(QWidget* form)>;

// A season of 2024 for the Cubs, with the Sox and the Mets to play; the entry of a new game
// is open.
struct Season {
    // The Mets are added but their id is not kept: no test here picks them, so they only make a
    // third team in the book besides the season's own team and the opponent.
    Season() {
        cubs = book.addTeam("Cubs");
        sox = book.addTeam("Sox");
        book.addTeam("Mets");
        book.addSeason("2024", cubs);
    }
    BookFixture book;
    int32_t cubs = 0;
    int32_t sox = 0;
};

// QVERIFY2 in this helper returns only from the helper, so a missing name fails the test row with
// the name as its message. setCurrentIndex alone does not emit activated, which Qt sends only on
// user choice, so it is emitted here to run what the dialog does when a team is picked.
void ChooseOpponent(QWidget* form, const QString& name) {
    auto* teams = Find<DbLookupCombo>(form, "TeamEdit");
    const int index = teams->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    teams->setCurrentIndex(index);
    emit teams->activated(index);
}

// Widgets are found by object name, so a renamed spin edit in the dialog fails here instead of
// leaving the value unset.
void Spin(QWidget* form, const char* name, int value) {
    Find<DbSpinEdit>(form, name)->setValue(value);
}

// In this combo index 1 is yes and index 0 is no; the keyboard test reaches the same yes with one
// Down from the start.
void Choose(QWidget* form, const char* name, bool yes) {
    Find<DbBoolCombo>(form, name)->setCurrentIndex(yes ? 1 : 0);
}

void Date(QWidget* form, QDate date) {
    Find<DbDateEdit>(form, "GameDateEdit")->setDate(date);
}

// Everything a game needs to pass: a date and an opponent.
void Dated(QWidget* form) {
    // July 2 is one day past the game okChecksInOrder stores on day 1, so this date passes the
    // date check and the row moves on to the later checks.
    Date(form, {2024, 7, 2});
    ChooseOpponent(form, "Sox");
}

// ours goes to TRunsEdit and theirs to ORunsEdit; the returned entry captures both by value, so it
// can be stored in a test row and run later.
Entry Scored(int ours, int theirs) {
    return [=](QWidget* form) {
        Dated(form);
        Spin(form, "TRunsEdit", ours);
        Spin(form, "ORunsEdit", theirs);
    };
}

// first runs before then, so values set in then override those from first; Scored(3, 1) followed
// by a box score spin is the usual shape.
Entry With(Entry first, std::function<void(QWidget*)> then) {
    return [=](QWidget* form) {
        first(form);
        then(form);
    };
}

}  // namespace

class EditGameFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // Each row fills just enough to pass every earlier check and fail one, so the rows together
    // pin down the order in which Ok makes its checks. An empty message means the dialog must
    // accept.
    void okChecksInOrder_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<bool>("ties");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Entering nothing leaves the date empty, which is the first check Ok makes.
        const Entry nothing = [](QWidget*) {};
        QTest::newRow("no date") << Entry(nothing) << false << "You need to Pick a Valid Date"
                                 << "GameDateEdit";
        // July 1 is the date of the game stored before the dialog opens, so the new game clashes
        // with it.
        QTest::newRow("date of a stored game") << Entry([](QWidget* form) {
            Date(form, {2024, 7, 1});
        }) << false << "You already have a game on this date"
                                               << "GameDateEdit";
        // A valid date without a team stops at the second check, and focus goes to the team list.
        QTest::newRow("no opponent") << Entry([](QWidget* form) {
            Date(form, {2024, 7, 2});
        }) << false << "You need to Pick a Team"
                                     << "TeamEdit";
        // The Cubs own the season, so picking them as opponent is refused.
        QTest::newRow("own team") << Entry([](QWidget* form) {
            Date(form, {2024, 7, 2});
            ChooseOpponent(form, "Cubs");
        }) << false << "Your opponent cannot be your Team"
                                  << "TeamEdit";
        // A level score is refused when ties are off, and focus goes to our runs.
        QTest::newRow("3-3 without ties") << Scored(3, 3) << false << "You must have a winner"
                                          << "TRunsEdit";
        // The same 3-3 is accepted once the ties option is on.
        QTest::newRow("3-3 with ties") << Scored(3, 3) << true << ""
                                       << "";
        // With ties off a 0-0 score is still accepted, so the winner rule does not hold a
        // scoreless game.
        QTest::newRow("0-0 without ties") << Scored(0, 0) << false << ""
                                          << "";
        // Singles 1 plus doubles 1 make 2 hits, above the 1 team hit in the box score. AtBats 4
        // keeps the at bats above those hits, so the hits check is the only one that fails.
        QTest::newRow("our hits") << With(Scored(3, 1),
                                          [](QWidget* form) {
                                              Spin(form, "HitsEdit", 1);
                                              Spin(form, "DoublesEdit", 1);
                                              Spin(form, "THitsEdit", 1);
                                              Spin(form, "AtBatsEdit", 4);
                                          })
                                  << false << "The hits in the Box Score must be too low"
                                  << "THitsEdit";
        // The pitcher allowed 5 hits but the opponents' box score shows 4, so the hits check fails
        // on their side and focuses OHitsEdit.
        QTest::newRow("their hits") << With(Scored(3, 1),
                                            [](QWidget* form) {
                                                Spin(form, "PHitsEdit", 5);
                                                Spin(form, "OHitsEdit", 4);
                                            })
                                    << false << "The hits in the Box Score must be too low"
                                    << "OHitsEdit";
        // 2 runs scored by the player against 1 team run.
        QTest::newRow("our runs") << With(Scored(1, 0),
                                          [](QWidget* form) { Spin(form, "RunsEdit", 2); })
                                  << false << "The runs in the Box Score must be too low"
                                  << "TRunsEdit";
        // 2 RBIs against 1 team run gives the same message and focus as the runs row, so runs
        // batted in are held to the same limit.
        QTest::newRow("runs batted in")
            << With(Scored(1, 0), [](QWidget* form) { Spin(form, "RBIEdit", 2); }) << false
            << "The runs in the Box Score must be too low"
            << "TRunsEdit";
        // The pitcher allowed 2 runs while the opponents scored 1; focus goes to their runs.
        QTest::newRow("their runs")
            << With(Scored(3, 1), [](QWidget* form) { Spin(form, "PRunsEdit", 2); }) << false
            << "The runs in the Box Score must be too low"
            << "ORunsEdit";
        // 2 hits and 2 strikeouts need at least 4 at bats, but only 3 are given. THitsEdit 2 keeps
        // the hits check passing.
        QTest::newRow("at bats") << With(Scored(3, 1),
                                         [](QWidget* form) {
                                             Spin(form, "THitsEdit", 2);
                                             Spin(form, "HitsEdit", 2);
                                             Spin(form, "StrikeoutsEdit", 2);
                                             Spin(form, "AtBatsEdit", 3);
                                         })
                                 << false << "Your At bats must be too low"
                                 << "AtBatsEdit";
        // Both Won and Lost set to yes is refused, with focus on the second one.
        QTest::newRow("won and lost") << With(Scored(3, 1),
                                              [](QWidget* form) {
                                                  Choose(form, "PWonEdit", true);
                                                  Choose(form, "PLostEdit", true);
                                              })
                                      << false << "You can not both Win and Lose"
                                      << "PLostEdit";
        // A 2-5 loss marked as a win is refused and focus goes to PWonEdit.
        QTest::newRow("lost 2-5 marked won")
            << With(Scored(2, 5), [](QWidget* form) { Choose(form, "PWonEdit", true); }) << false
            << "Your Team Lost"
            << "PWonEdit";
        // The mirror case: a 5-2 win marked as a loss.
        QTest::newRow("won 5-2 marked lost")
            << With(Scored(5, 2), [](QWidget* form) { Choose(form, "PLostEdit", true); }) << false
            << "Your Team Won"
            << "PLostEdit";
        // With ties on, a 3-3 game marked as a win is still accepted, so the won/lost check
        // compares only against a decided score.
        QTest::newRow("tie marked won")
            << With(Scored(3, 3), [](QWidget* form) { Choose(form, "PWonEdit", true); }) << true
            << ""
            << "";
    }

    void okChecksInOrder() {
        QFETCH(Entry, entry);
        QFETCH(bool, ties);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Season season;
        // This stored game on July 1 is the one the date-clash row runs into.
        season.book.addGame({.opponent = season.sox, .day = 1, .teamRuns = 1, .won = true});
        // The option is set before the dialog is built, because the dialog is made after this
        // line.
        season.book.host().Env().options.ties_allowed = ties;
        // false begins a new game, so the Games table is in insert state for the dialog to fill.
        data::BeginGameEntry(season.book.records(), false);
        GameEntryDialog form(season.book.records(), season.book.host(), QDate(2024, 7, 1));
        form.show();
        entry(&form);
        MsgRecorder recorder;
        Click(&form, "OkBtn");
        // An accepted entry has shown no message, and LastDate has moved from the July 1 it was
        // given to the July 2 entered by Dated.
        if (message.isEmpty()) {
            QCOMPARE(recorder.texts(), QStringList());
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QCOMPARE(form.LastDate(), QDate(2024, 7, 2));
        } else {
            // A refusal shows exactly one message with only an Ok button, leaves the dialog open,
            // and puts focus on the field to correct.
            QCOMPARE(recorder.texts(), QStringList{message});
            QCOMPARE(recorder.messages[0].buttons, quint16(mbOk));
            QVERIFY(form.isVisible());
            QCOMPARE(form.focusWidget()->objectName(), focus);
        }
        // The dialog never posts.
        QVERIFY(season.book.records().GamesTable().State() == data::DataSetState::kInsert);
        // Each row cancels its open entry, because the Games table is still in insert state.
        data::CancelGame(season.book.records());
    }

    // A changed game keeps its own date without a check; moved onto another game's date it
    // is refused.
    void changedGameDateCheck() {
        // Two games, on July 1 and July 3; true makes the entry a change, and being accepted on
        // July 3 shows that the day-3 game is the one changed.
        Season season;
        season.book.addGame({.opponent = season.sox, .day = 1, .teamRuns = 1, .won = true});
        season.book.addGame({.opponent = season.sox, .day = 3, .teamRuns = 1, .won = true});
        data::RecordBook& records = season.book.records();
        data::BeginGameEntry(records, true);
        GameEntryDialog form(records, season.book.host(), QDate(2024, 7, 3));
        form.show();
        MsgRecorder recorder;
        // Moving the changed game onto July 1 clashes with the other stored game.
        Date(&form, {2024, 7, 1});
        Click(&form, "OkBtn");
        QCOMPARE(recorder.texts(), QStringList{"You already have a game on this date"});
        // Back on its own date the game passes: the count of one message shows that no second
        // message appeared.
        Date(&form, {2024, 7, 3});
        Click(&form, "OkBtn");
        QCOMPARE(recorder.texts().size(), 1);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        data::CancelGame(records);
    }

    // Innings are read the way scorekeepers write them (x.1 one out, x.2 two), other
    // fractions go to the nearest third; once the field is left it shows them in thirds.
    void inningsAreReadAsScorekeepersWriteThem_data() {
        // Worked roundings: 5.333 is 0.999 of an inning, about 1 out, so 5-1/3; 5.67 is 2.01 outs,
        // so 5-2/3; 5.5 is 1.5 outs, rounded up to 5-2/3; 5.9 is 2.7 outs, rounded up to 3 outs,
        // which gives 6.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one out") << "6.1" << "6-1/3";
        QTest::newRow("two outs") << "6.2" << "6-2/3";
        QTest::newRow("two outs, no inning") << "0.2" << "0-2/3";
        QTest::newRow("thirds as decimals") << "5.333" << "5-1/3";
        QTest::newRow("two thirds rounded") << "5.67" << "5-2/3";
        QTest::newRow("a half") << "5.5" << "5-2/3";
        QTest::newRow("nine tenths") << "5.9" << "6";
        QTest::newRow("whole") << "5" << "5";
        QTest::newRow("thirds as shown") << "4-2/3" << "4-2/3";
    }

    void inningsAreReadAsScorekeepersWriteThem() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Season season;
        data::BeginGameEntry(season.book.records(), false);
        GameEntryDialog form(season.book.records(), season.book.host(), QDate(2024, 7, 1));
        form.show();
        // The window must be active before keys are sent, or the key clicks would not reach the
        // focused field.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* innings = Find<DbInningsEdit>(&form, "PInningsEdit");
        QVERIFY(innings->toolTip().contains(QStringLiteral("6.2 is 6 2/3")));
        innings->setFocus();
        // Selecting everything first makes the typed text replace whatever the field held instead
        // of adding to it.
        innings->selectAll();
        QTest::keyClicks(innings, typed);
        QCOMPARE(innings->text(), typed);  // kept as typed while in the field
        // Tab leaves the field, and leaving is what turns the typed form into thirds.
        QTest::keyClick(innings, Qt::Key_Tab);
        QCOMPARE(innings->text(), shown);
        // The record's Innings field reads the same text, so the value has been written to the
        // Games table, not just shown.
        QCOMPARE(
            QString::fromStdString(season.book.records().GamesTable().FieldByName("Innings").Text()),
            shown);
        data::CancelGame(season.book.records());
    }

    // The last date, from another year, is kept in the season's year; the calendar opens on
    // it and a date picked there becomes the last date.
    void calendarStaysInTheSeasonsYear_data() {
        // Worked cases: August 2023 is moved to the first day of 2024 and March 2025 to the last
        // day of 2024, while a 2024 date stays as it is.
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("opensOn");
        QTest::newRow("earlier year") << QDate(2023, 8, 1) << QDate(2024, 1, 1);
        QTest::newRow("later year") << QDate(2025, 3, 1) << QDate(2024, 12, 31);
        QTest::newRow("same year") << QDate(2024, 5, 6) << QDate(2024, 5, 6);
    }

    void calendarStaysInTheSeasonsYear() {
        QFETCH(QDate, last);
        QFETCH(QDate, opensOn);
        Season season;
        data::BeginGameEntry(season.book.records(), false);
        GameEntryDialog form(season.book.records(), season.book.host(), last);
        form.show();
        auto* date = Find<DbDateEdit>(&form, "GameDateEdit");
        // The field opens empty even though a last date is given; that date is used only when the
        // calendar opens.
        QVERIFY(date->text().isEmpty());
        // Opening the calendar sets both the calendar and the field to the adjusted date, and the
        // calendar range limits picks to the season's year.
        date->showCalendar();
        QCOMPARE(date->calendar()->selectedDate(), opensOn);
        QCOMPARE(date->date(), opensOn);
        QCOMPARE(date->calendar()->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(date->calendar()->maximumDate(), QDate(2024, 12, 31));
        // clicked is emitted by hand to stand for a pick. It must close the calendar, become the
        // dialog's last date and fill the GameDate field.
        emit date->calendar()->clicked(QDate(2024, 6, 9));
        QVERIFY(!date->calendarShown());
        QCOMPARE(form.LastDate(), QDate(2024, 6, 9));
        QVERIFY(!season.book.records().GamesTable().FieldByName("GameDate").IsNull());
        data::CancelGame(season.book.records());
    }

    // A date typed before the calendar is opened stays in the field; the calendar opens on it.
    void theCalendarKeepsATypedDate() {
        Season season;
        data::BeginGameEntry(season.book.records(), false);
        GameEntryDialog form(season.book.records(), season.book.host(), QDate(2024, 7, 1));
        form.show();
        auto* date = Find<DbDateEdit>(&form, "GameDateEdit");
        // The display format is set so that 8/9/24 is read month first; the two-digit 24 becomes
        // 2024.
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        QTest::keyClicks(date, "8/9/24");
        date->showCalendar();
        QCOMPARE(date->calendar()->selectedDate(), QDate(2024, 8, 9));
        QCOMPARE(date->date(), QDate(2024, 8, 9));
        // The typed date is already in the record's GameDate field after the calendar opens.
        QCOMPARE(ToQDate(season.book.records().GamesTable().FieldByName("GameDate").Value().AsDate()),
                 QDate(2024, 8, 9));
        data::CancelGame(season.book.records());
    }

    void groupHeadingsReadAsWritten() {
        Season season;
        data::BeginGameEntry(season.book.records(), false);
        GameEntryDialog form(season.book.records(), season.book.host(), QDate(2024, 7, 1));
        // The dialog is not shown here: the headings' text is checked straight after construction.
        QCOMPARE(Find<OutlinedLabel>(&form, "HittingLabel")->text(), QStringLiteral("Hitting"));
        QCOMPARE(Find<OutlinedLabel>(&form, "PitchingLabel")->text(), QStringLiteral("Pitching"));
        data::CancelGame(season.book.records());
    }

    void typedDates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("read");
        // Rows are parsed with 1950 as the two-digit pivot: 51 and 50 fall in the 1900s, 24 in the
        // 2000s. A one-digit month still parses under MM, while an unfinished date or February 30
        // gives an invalid QDate.
        QTest::newRow("month first") << "07/04/2024"
                                     << "MM/dd/yyyy" << QDate(2024, 7, 4);
        QTest::newRow("day first") << "04.07.2024"
                                   << "dd.MM.yyyy" << QDate(2024, 7, 4);
        QTest::newRow("two digits after the epoch") << "7/4/51"
                                                    << "MM/dd/yyyy" << QDate(1951, 7, 4);
        QTest::newRow("two digits before the epoch") << "7/4/24"
                                                     << "MM/dd/yyyy" << QDate(2024, 7, 4);
        QTest::newRow("the epoch's year") << "7/4/50"
                                          << "MM/dd/yyyy" << QDate(1950, 7, 4);
        QTest::newRow("unfinished") << "7/4/"
                                    << "MM/dd/yyyy" << QDate();
        QTest::newRow("no such day") << "2/30/2024"
                                     << "MM/dd/yyyy" << QDate();
    }

    void typedDates() {
        QFETCH(QString, typed);
        QFETCH(QString, format);
        QFETCH(QDate, read);
        // parseDate is static, so no dialog or record is needed for these rows.
        QCOMPARE(DbDateEdit::parseDate(typed, format, 1950), read);
    }

    void dateOutsideTheSeasonIsNoDate() {
        Season season;
        data::BeginGameEntry(season.book.records(), false);
        GameEntryDialog form(season.book.records(), season.book.host(), QDate(2024, 7, 1));
        form.show();
        auto* date = Find<DbDateEdit>(&form, "GameDateEdit");
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        // 7/4/23 is a real date but falls in 2023, outside the 2024 season, so the GameDate field
        // stays null and Ok refuses it as no date.
        QTest::keyClicks(date, "7/4/23");
        QVERIFY(season.book.records().GamesTable().FieldByName("GameDate").IsNull());
        MsgRecorder recorder;
        Click(&form, "OkBtn");
        QCOMPARE(recorder.texts(), QStringList{"You need to Pick a Valid Date"});
        data::CancelGame(season.book.records());
    }

    void tiesLabelFollowsTheOption() {
        // Each pass builds a fresh season and dialog, so the option set in the first pass cannot
        // carry into the second.
        for (const bool ties : {false, true}) {
            Season season;
            season.book.host().Env().options.ties_allowed = ties;
            data::BeginGameEntry(season.book.records(), false);
            GameEntryDialog form(season.book.records(), season.book.host(), QDate(2024, 7, 1));
            form.show();
            // isVisible is only meaningful because the form was shown; the label appears just when
            // ties are allowed.
            QCOMPARE(Find<QWidget>(&form, "TiesLabel")->isVisible(), ties);
            data::CancelGame(season.book.records());
        }
    }

    // Date, opponent, the box score, the lines, Enter: the whole game without the mouse.
    void wholeGameFromTheKeyboard() {
        Season season;
        data::RecordBook& records = season.book.records();
        data::BeginGameEntry(records, false);
        GameEntryDialog form(records, season.book.host(), QDate(2024, 7, 1));
        // The format is set before the dialog is shown so typing 7/4/24 is read month first.
        Find<DbDateEdit>(&form, "GameDateEdit")->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Keys always go to whatever holds focus, so each step below also checks the dialog's tab
        // order.
        const auto type = [](const QString& text) {
            QTest::keyClicks(QApplication::focusWidget(), text);
        };
        const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("GameDateEdit"));
        type("7/4/24");
        tab();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TeamEdit"));
        // S matches only the Sox among the three teams; typing opens the list and Return takes the
        // match and closes it.
        type("S");
        QVERIFY(QApplication::activePopupWidget() != nullptr);  // the list opens on typing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        tab();
        // You: 5 runs, 6 hits, 1 error; Them: 2, 4, 0.
        for (const char* value : {"5", "6", "1", "2", "4", "0"}) {
            type(value);
            tab();
        }
        // Singles 2, doubles 1, triples 0, home runs 1, strikeouts 1, runs 2, RBIs 3,
        // walks 1, at bats 5, stolen bases 1.
        for (const char* value : {"2", "1", "0", "1", "1", "2", "3", "1", "5", "1"}) {
            type(value);
            tab();
        }
        // Hits allowed 4, earned runs 2, walks 1, strikeouts 7, innings 6.2 (six and two outs).
        for (const char* value : {"4", "2", "1", "7", "6.2"}) {
            type(value);
            tab();
        }
        // After innings, focus reaches PWonEdit; Down sets it to yes and Return, with no list
        // open, accepts the dialog.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PWonEdit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // The dialog never posts, so the entered values are read back from the Games table row
        // that is still being inserted.
        data::EngineTable& games = records.GamesTable();
        const auto field = [&](const char* name) {
            return QString::fromStdString(games.FieldByName(name).Text());
        };
        QCOMPARE(field("GameDate"), QStringLiteral("07/04/2024"));
        QCOMPARE(field("OpponentName"), QStringLiteral("Sox"));
        QStringList counts;
        for (const char* name :
             {"TeamRuns", "TeamHits",    "TeamErrs", "OppRuns",    "OppHits", "OppErrs",    "Hits",
              "Doubles",  "Triples",     "HR",       "Strikeouts", "Runs",    "RBI",        "Walks",
              "AtBats",   "StolenBases", "PHits",    "PRuns",      "PWalks",  "PStrikeOuts"}) {
            counts << field(name);
        }
        // Walks 1 typed on the pitching line comes back as PWalks, and the earned runs 2 come back
        // in PRuns.
        QCOMPARE(counts.join(' '), QStringLiteral("5 6 1 2 4 0 2 1 0 1 1 2 3 1 5 1 4 2 1 7"));
        QCOMPARE(field("Innings"), QStringLiteral("6-2/3"));
        QCOMPARE(field("Won"), QStringLiteral("Yes"));
        data::CancelGame(records);
    }
};

QTEST_MAIN(EditGameFormTest)
#include "game_entry_dialog_test.moc"
