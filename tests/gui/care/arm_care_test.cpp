// The player's profile and the arm-care window: the profile dialog stores what it is given and
// refuses what it could not store whole; the arm-care window asks for the birth date rather
// than guessing an age, names the rule set, says today's status, colours the last 30 days and
// keeps the log through New, Change and Delete; the game entry dialog warns (never refuses)
// when the pitching line breaks a rule, and hands its Pitches on for the save.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "care/arm_care_window.h"
#include "care/load_strip.h"
#include "care/profile_dialog.h"
#include "care/workload_event_dialog.h"
#include "data/profile.h"
#include "data/workload.h"
#include "games/game_entry_dialog.h"
#include "kit/message_dialog.h"
#include "support/book_fixture.h"
#include "widgets/date_field.h"
#include "widgets/db_date_edit.h"
#include "widgets/db_innings_edit.h"
#include "widgets/db_lookup_combo.h"
#include "widgets/engine_date.h"

namespace {

// Turns a calendar date into the engine's date type through ToEngineDate, so tests can write dates
// as year, month and day.
engine::Date Day(int year, int month, int day) {
    return ToEngineDate(QDate(year, month, day));
}

// 1 June 2026 is a Monday.
const engine::Date kMonday = Day(2026, 6, 1);

// Stores a profile holding only a birth date; every other field keeps its default.
void SaveBirthDate(data::RecordBook& book, engine::Date birth) {
    data::PlayerProfile profile;
    profile.birth_date = birth;
    data::SaveProfile(book, profile);
}

// Adds one workload entry; pitches stays empty for events with no count, as the long toss below.
void AddEvent(data::RecordBook& book, engine::Date date, data::WorkloadKind kind,
              std::optional<int32_t> pitches) {
    data::WorkloadEvent event;
    event.date = date;
    event.kind = kind;
    event.pitches = pitches;
    data::SaveWorkloadEvent(book, event);
}

QString LabelText(QWidget* window, const char* name) {
    return Find<QLabel>(window, name)->text();
}

void ClickButton(QWidget* window, const char* name) {
    Find<QPushButton>(window, name)->click();
}

}  // namespace

class ArmCareTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void profileDialogStoresWhatItIsGiven() {
        BookFixture book;
        {
            ProfileDialog dialog(book.records(), book.host());
            auto* birth = Find<DateField>(&dialog, "BirthDateEdit");
            // With no stored profile, the birth date field opens blank.
            QVERIFY(birth->isBlank());
            // A birth date is typed in the order the locale gives, and an unfinished one is
            // refused.
            const QString typed = QDate(2013, 4, 9).toString(birth->displayFormat());
            QTest::keyClicks(birth, typed);
            Find<QComboBox>(&dialog, "BatsEdit")->setCurrentIndex(3);
            Find<QComboBox>(&dialog, "ThrowsEdit")->setCurrentIndex(1);
            Find<QLineEdit>(&dialog, "PositionsEdit")->setText("P, CF");
            // The field takes no more than the table holds.
            Find<QLineEdit>(&dialog, "ContactEdit")
                ->setText(" coach@example.org " + QString(80, u'x'));
            QCOMPARE(Find<QLineEdit>(&dialog, "ContactEdit")->text().size(), 80);
            // The padding is kept in the field; the stored contact has none, so it is trimmed on
            // saving.
            Find<QLineEdit>(&dialog, "ContactEdit")->setText(" coach@example.org ");
            Find<QLineEdit>(&dialog, "HeightEdit")->setText("5 ft");
            MsgRecorder recorder;
            // Removing the last character leaves the date unfinished, so the first Ok is refused
            // with the date-format message.
            birth->backspace();
            dialog.OkBtnClick();
            QCOMPARE(recorder.texts().size(), 1);
            QVERIFY(recorder.texts().last().startsWith("Type the birth date as "));
            // Typing the last character back completes the date; the next refusal is for "5 ft" in
            // the height.
            QTest::keyClick(birth, typed.back().toLatin1());
            dialog.OkBtnClick();
            QCOMPARE(recorder.texts().size(), 2);
            QCOMPARE(recorder.texts().last(), "The height is a whole number, or empty.");
            // After the refusals nothing has been stored.
            QVERIFY(!data::ReadProfile(book.records(), book.user_num()));
            Find<QLineEdit>(&dialog, "HeightEdit")->setText("61");
            // "31" is refused as a graduation year, while "2031" is taken.
            Find<QLineEdit>(&dialog, "GradYearEdit")->setText("31");
            dialog.OkBtnClick();
            QCOMPARE(recorder.texts().size(), 3);
            QVERIFY(recorder.texts().last().contains("graduation year"));
            Find<QLineEdit>(&dialog, "GradYearEdit")->setText("2031");
            dialog.OkBtnClick();
            // The count stays at 3, so the last Ok raised no message and closed the dialog.
            QCOMPARE(recorder.texts().size(), 3);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        const std::optional<data::PlayerProfile> stored =
            data::ReadProfile(book.records(), book.user_num());
        QVERIFY(stored);
        QCOMPARE(stored->birth_date, Day(2013, 4, 9));
        // Bats index 3 is stored as "S" and shown again as "Switch"; throws index 1 is stored as
        // "R".
        QCOMPARE(stored->bats, std::string("S"));
        QCOMPARE(stored->throws, std::string("R"));
        QCOMPARE(stored->positions, std::string("P, CF"));
        QCOMPARE(stored->height_inches, std::optional<int32_t>(61));
        QCOMPARE(stored->graduation_year, std::optional<int32_t>(2031));
        QCOMPARE(stored->contact, std::string("coach@example.org"));
        // Opened again, it shows what is stored.
        ProfileDialog again(book.records(), book.host());
        QCOMPARE(Find<DateField>(&again, "BirthDateEdit")->date(), QDate(2013, 4, 9));
        QCOMPARE(Find<QComboBox>(&again, "BatsEdit")->currentText(), QStringLiteral("Switch"));
        QCOMPARE(Find<QLineEdit>(&again, "HeightEdit")->text(), QStringLiteral("61"));
        QCOMPARE(Find<QLineEdit>(&again, "ContactEdit")->text(),
                 QStringLiteral("coach@example.org"));
    }

    // The event's date is typed in the program's date field; an unfinished one is refused
    // and nothing is taken.
    void throwingEventTakesATypedDate() {
        data::WorkloadEvent event;
        event.date = Day(2026, 6, 1);
        event.kind = data::WorkloadKind::kBullpen;
        WorkloadEventDialog dialog(nullptr, event);
        auto* date = Find<DateField>(&dialog, "DateEdit");
        QCOMPARE(date->date(), QDate(2026, 6, 1));
        date->clear();
        QTest::keyClicks(date, QDate(2026, 6, 3).toString(date->displayFormat()));
        // Entered returns the event built from the dialog's fields, with the typed date.
        QCOMPARE(dialog.Entered()->date, Day(2026, 6, 3));
        date->backspace();
        MsgRecorder recorder;
        // With the date unfinished, Entered returns nothing and raises one message, which is why
        // the recorder is created first.
        QVERIFY(!dialog.Entered());
        QCOMPARE(recorder.texts().size(), 1);
        QVERIFY(recorder.texts().front().startsWith("Type the date as "));
    }

    void armCareWindowAsksForTheBirthDateFirst() {
        BookFixture book;
        AddEvent(book.records(), kMonday, data::WorkloadKind::kBullpen, 62);
        // Today is 2 June, the day after Monday's 62-pitch bullpen; with no profile the status
        // asks for a birth date and the innings line stays empty, while the rule set is named
        // anyway.
        ArmCareWindow window(book.records(), book.host(), Day(2026, 6, 2));
        QVERIFY(LabelText(&window, "StatusLabel").contains("birth date"));
        QCOMPARE(LabelText(&window, "InningsLabel"), QString());
        QCOMPARE(LabelText(&window, "RuleSetLabel"),
                 QStringLiteral("Rules: USA Baseball / MLB Pitch Smart"));
        // The profile from the window, then the status by age.
        WhenModalShows([](QWidget* modal) {
            // Born 10 March 2014, the player is 12 on 2 June 2026, which sets the rest after
            // Monday's 62 pitches to run until Friday.
            Find<DateField>(modal, "BirthDateEdit")->setDate(QDate(2014, 3, 10));
            static_cast<ProfileDialog*>(modal)->OkBtnClick();
        });
        ClickButton(&window, "ProfileBtn");
        QVERIFY2(LabelText(&window, "StatusLabel").startsWith("Needs rest until Friday "),
                 qPrintable(LabelText(&window, "StatusLabel")));
        QVERIFY(LabelText(&window, "StatusLabel").endsWith(": 62 pitches on Monday"));
        QCOMPARE(LabelText(&window, "InningsLabel"),
                 QStringLiteral("Innings in the last 12 months: 0 of 80"));
    }

    void armCareWindowShowsTheLastThirtyDaysAndTheLog() {
        BookFixture book;
        SaveBirthDate(book.records(), Day(2014, 3, 10));  // 12: 85 a day
        AddEvent(book.records(), Day(2026, 5, 2), data::WorkloadKind::kBullpen, 90);  // gone by
        AddEvent(book.records(), Day(2026, 5, 20), data::WorkloadKind::kLongToss, std::nullopt);
        AddEvent(book.records(), Day(2026, 5, 25), data::WorkloadKind::kBullpen, 30);
        AddEvent(book.records(), Day(2026, 5, 25), data::WorkloadKind::kPractice, 20);
        AddEvent(book.records(), Day(2026, 5, 27), data::WorkloadKind::kBullpen, 90);
        // Today is Monday 1 June, so the strip covers 3 May to 1 June, and the 90 pitches on 2 May
        // fall outside it; the last throwing, 90 on 27 May, is over, so the status reads Rested.
        ArmCareWindow window(book.records(), book.host(), kMonday);
        QCOMPARE(LabelText(&window, "StatusLabel"),
                 QStringLiteral("Rested - may pitch up to 85 pitches today"));

        const std::vector<LoadStrip::Day>& days = Find<LoadStrip>(&window, "LoadStrip")->Days();
        QCOMPARE(days.size(), size_t{30});
        QCOMPARE(days.front().day_of_month, 3);  // 3 May
        QCOMPARE(days.back().day_of_month, 1);   // today
        struct Expected {
            size_t index;
            int pitches;
            LoadStrip::Load load;
        };
        // Index i is 3 May plus i days: 17 is 20 May, 22 is 25 May, 24 is 27 May and 29 is 1 June,
        // since May has 31 days. The 30 and 20 pitches on 25 May add to 50; long toss has no count
        // but still counts as throwing; 90 is over the 85 maximum.
        for (const Expected& e : {Expected{17, 0, LoadStrip::Load::kThrowing},   // 20 May
                                  Expected{22, 50, LoadStrip::Load::kModerate},  // 25 May
                                  Expected{24, 90, LoadStrip::Load::kOverMax},   // 27 May
                                  Expected{29, 0, LoadStrip::Load::kNone}}) {
            QCOMPARE(days[e.index].pitches, e.pitches);
            QCOMPARE(days[e.index].load, e.load);
        }

        auto* list = Find<QTableWidget>(&window, "EventList");
        // The log lists all five events, the 2 May one included, though the strip leaves it out.
        QCOMPARE(list->rowCount(), 5);
        QCOMPARE(list->item(0, 1)->text(), QStringLiteral("bullpen"));  // newest first
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("90"));

        // New: a bullpen today, which then needs its rest.
        WhenModalShows([](QWidget* modal) {
            auto* kind = Find<QComboBox>(modal, "KindEdit");
            QCOMPARE(kind->findText("game"), -1);  // games come with the game
            kind->setCurrentIndex(kind->findText("bullpen"));
            Find<QLineEdit>(modal, "PitchesEdit")->setText("40");
            Find<QComboBox>(modal, "SorenessEdit")->setCurrentIndex(3);  // 2
            static_cast<QDialog*>(modal)->accept();
        });
        ClickButton(&window, "NewBtn");
        // The new event is on top; column 4 holds the soreness chosen.
        QCOMPARE(list->rowCount(), 6);
        QCOMPARE(list->item(0, 4)->text(), QStringLiteral("2"));
        // 40 pitches today need rest until Thursday; cut to 20 below, the rest ends Tuesday, so
        // the status follows the count.
        QVERIFY(LabelText(&window, "StatusLabel").startsWith("Needs rest until Thursday"));

        // Change: the count of the chosen event.
        list->selectRow(0);
        WhenModalShows([](QWidget* modal) {
            Find<QLineEdit>(modal, "PitchesEdit")->setText("20");
            static_cast<QDialog*>(modal)->accept();
        });
        ClickButton(&window, "ChangeBtn");
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("20"));
        QVERIFY(LabelText(&window, "StatusLabel").startsWith("Needs rest until Tuesday"));

        // Delete, asked first.
        list->selectRow(0);
        {
            // idYes answers the one confirming question before the event is deleted.
            MsgRecorder recorder({idYes});
            ClickButton(&window, "DeleteBtn");
            QCOMPARE(recorder.messages.size(), 1);
        }
        QCOMPARE(list->rowCount(), 5);
        // The stored workload is also back to five events, not just the list.
        QCOMPARE(data::ReadWorkload(book.records(), book.user_num()).size(), size_t{5});
    }

    void aRuleSetFileThatDoesNotReadIsNamedNotReplaced() {
        BookFixture book;
        QFile file(book.host().Env().UserFolder() + "/pitch-rules.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("name: Valley\nband nine\n");
        file.close();
        ArmCareWindow window(book.records(), book.host(), kMonday);
        QVERIFY2(LabelText(&window, "RuleSetLabel").contains("cannot be used: line 2"),
                 qPrintable(LabelText(&window, "RuleSetLabel")));
        // The status stays empty while the rule set cannot be used.
        QCOMPARE(LabelText(&window, "StatusLabel"), QString());
    }

    // The pitching line's date inside a rest, and pitches over the day's maximum, are named
    // on the face; Ok still closes the dialog, and the count goes to the save.
    void gameEntryWarnsOfThePitchingRules() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        book.addTeam("Sox");
        book.addSeason("2026", cubs);
        SaveBirthDate(book.records(), Day(2014, 3, 10));
        AddEvent(book.records(), kMonday, data::WorkloadKind::kBullpen, 62);  // rest to Friday
        data::RecordBook& records = book.records();
        data::BeginGameEntry(records, false);
        GameEntryDialog form(records, book.host(), QDate(2026, 6, 1));
        form.show();
        auto* warning = Find<QLabel>(&form, "PitchWarningLabel");
        auto* pitches = Find<QLineEdit>(&form, "PitchesEdit");
        Find<DbDateEdit>(&form, "GameDateEdit")->setDate({2026, 6, 3});
        // Before a pitch count is typed there is nothing to check, so the warning is empty.
        QCOMPARE(warning->text(), QString());  // no pitching line yet
        pitches->setText("30");
        // 3 June falls inside the rest after Monday; 5 June, the Friday the rest ends, clears the
        // warning.
        QVERIFY2(warning->text().contains("Inside a required rest"), qPrintable(warning->text()));
        Find<DbDateEdit>(&form, "GameDateEdit")->setDate({2026, 6, 5});
        QCOMPARE(warning->text(), QString());
        pitches->setText("90");
        // 90 is over the 85 a day for this age, which brings the maximum warning.
        QVERIFY2(warning->text().contains("daily pitch maximum"), qPrintable(warning->text()));
        QTest::keyClicks(pitches, "x-");  // digits only
        QCOMPARE(pitches->text(), QStringLiteral("90"));

        auto* teams = Find<DbLookupCombo>(&form, "TeamEdit");
        teams->setCurrentIndex(teams->findText("Sox"));
        // setCurrentIndex does not emit activated, so it is emitted by hand as a user's pick
        // would.
        emit teams->activated(teams->currentIndex());
        MsgRecorder recorder;
        Click(&form, "OkBtn");
        // No message is raised and Ok closes the dialog, so the warning never blocks the save.
        QCOMPARE(recorder.texts(), QStringList());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The dialog's Pitches value is what reaches the save and is read back as 90.
        data::SaveGame(records, form.Pitches());
        QCOMPARE(data::StoredGamePitches(records), std::optional<int32_t>(90));
    }

    // A changed game opens with its stored count, and its own row is not counted against it.
    void changedGameStartsWithItsCount() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        book.addSeason("2026", cubs);
        SaveBirthDate(book.records(), Day(2014, 3, 10));
        data::RecordBook& records = book.records();
        data::BeginGameEntry(records, false);
        records.GamesTable().FieldByName("GameDate").SetValue(engine::Value(kMonday));
        records.GamesTable().FieldByName("OpponentID").SetValue(sox);
        // The Monday game is saved with 70 pitches before it is opened again for change.
        data::SaveGame(records, 70);
        data::BeginGameEntry(records, true);
        GameEntryDialog form(records, book.host(), QDate(2026, 6, 1),
                             data::StoredGamePitches(records));
        QCOMPARE(Find<QLineEdit>(&form, "PitchesEdit")->text(), QStringLiteral("70"));
        // The game's own 70 on Monday are not counted against itself, so no warning shows.
        QCOMPARE(Find<QLabel>(&form, "PitchWarningLabel")->text(), QString());
        // CancelGame ends the open edit without saving.
        data::CancelGame(records);
    }
};

QTEST_MAIN(ArmCareTest)
#include "arm_care_test.moc"
