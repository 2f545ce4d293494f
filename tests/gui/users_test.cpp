// Users on the real record book: their entries, the name dialog's refusals, passwords kept as
// hashes and checked in either case of a-z, the three tries, adding with passwords allowed,
// and deleting a user with all the user's data.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "data/game_flows.h"
#include "data/season_team_flows.h"
#include "engine/day_number.h"
#include "kit/message_dialog.h"
#include "kit/string_res.h"
#include "shell/password_box.h"
#include "shell/password_hash.h"
#include "support/main_window_fixture.h"
#include "widgets/drop_down_menu.h"
#include "widgets/image_button.h"

namespace {

using Action = std::function<void(QWidget*)>;

// Goes through the drop-down's choose, so the menu's own handling of the item runs as for a click.
void Choose(MainWindow& form, const char* menu, const char* item) {
    Find<DropDownMenu>(&form, menu)->choose(Find<QAction>(&form, item));
}

// Types into the dialog's edit box (user name or password) and presses Ok.
Action TypeAndOk(const QString& text, const char* edit = "PasswordEdit") {
    // selectAll lets the typed text replace what the box holds, such as the name shown when
    // renaming; keyClicks sends each key, so the box's input handling applies.
    return [text, edit](QWidget* dialog) {
        auto* box = Find<QLineEdit>(dialog, edit);
        box->selectAll();
        QTest::keyClicks(box, text);
        Click(dialog, "OkBtn");
    };
}

QStringList EntryNames(MainWindow& form) {
    QStringList names;
    for (QAction* item : Find<DropDownMenu>(&form, "UserDropDown")->actions()) {
        // User entries are the checkable, visible actions; each name comes from the action's data,
        // in menu order.
        if (item->isCheckable() && item->isVisible()) names << item->data().toString();
    }
    return names;
}

QString Text(data::EngineTable& table, const char* field) {
    return QString::fromStdString(table.FieldByName(field).AsString());
}

// Puts the records's Users cursor on the named user.
void GoToUser(data::RecordBook& records, const QString& name) {
    // A failed QVERIFY returns from this helper only, though the failure is recorded.
    QVERIFY(records.UserTable().FindKey({engine::Value(name.toStdString())}));
}

int UserNum(data::RecordBook& records, const QString& name) {
    // A table object of its own on the same database; the lookup moves its cursor, not the book's
    // UserTable.
    data::VersionedTable own(records.Database(), data::UsersSchema());
    own.Open();
    own.FindKey({engine::Value(name.toStdString())});
    return own.FieldByName("UserNum").AsInteger();
}

// Gives the stored user a password, as an older installation kept it or as its hash.
void SetPassword(data::RecordBook& records, const QString& name, const QString& stored) {
    data::VersionedTable own(records.Database(), data::UsersSchema());
    own.Open();
    QVERIFY(own.FindKey({engine::Value(name.toStdString())}));
    own.Edit();
    // WantPassword is set with the password, and the string goes in as given, so plain text stands
    // for an older installation's password.
    own.FieldByName("WantPassword").SetValue(true);
    own.FieldByName("Password").SetValue(stored.toStdString());
    own.Post();
}

void SetHashedPassword(data::RecordBook& records, const QString& name, const QString& password) {
    // Hashed with the stored user's number, the second input HashedPassword takes.
    SetPassword(records, name, HashedPassword(password, UserNum(records, name)));
}

QString StoredPassword(data::RecordBook& records, const QString& name) {
    data::VersionedTable own(records.Database(), data::UsersSchema());
    own.Open();
    own.FindKey({engine::Value(name.toStdString())});
    return Text(own, "Password");
}

// Opens the user through its entry; the actions answer the dialogs that show meanwhile.
void OpenUser(LiveMainWindow& live, const QString& name, QList<Action> answers = {}) {
    // Answers are queued before the choice because the dialogs are modal and choose returns only
    // once they close.
    WhenModalsShow(std::move(answers));
    Find<DropDownMenu>(&live.form(), "UserDropDown")->choose(live.entry(name));
}

int32_t AddTeam(data::RecordBook& records, const char* name) {
    data::EngineTable& teams = records.TeamsTable();
    teams.Insert();
    teams.FieldByName("Name").SetValue(name);
    // A new team starts unused; the TeamID read after Post is the new record's.
    teams.FieldByName("UsedNum").SetValue(int32_t{0});
    teams.Post();
    return teams.FieldByName("TeamID").AsInteger();
}

int32_t TeamUsage(data::RecordBook& records, int32_t team) {
    // Reads UsedNum from wherever FindTeam leaves the Teams cursor.
    records.FindTeam(team);
    return records.TeamsTable().FieldByName("UsedNum").AsInteger();
}

// A season of the current user for the team, with one game against each opponent.
void AddSeasonWithGames(data::RecordBook& records, int32_t team, QList<int32_t> opponents) {
    data::EngineTable& seasons = records.SeasonsTable();
    seasons.Insert();
    seasons.FieldByName("GameLength").SetValue(int32_t{9});
    // The season is 2024 for the current Users row and is saved with SaveSeason before its games,
    // which BeginGameEntry adds to the current season.
    seasons.FieldByName("Year").SetValue("2024");
    seasons.FieldByName("UsedNum").SetValue(int32_t{0});
    seasons.FieldByName("UserNum").SetValue(records.UserTable().FieldByName("UserNum").AsInteger());
    seasons.FieldByName("TeamID").SetValue(team);
    data::SaveSeason(records);
    int day = 1;
    for (int32_t opponent : opponents) {
        data::BeginGameEntry(records, false);
        data::EngineTable& games = records.GamesTable();
        games.FieldByName("GameDate")
            .SetValue(engine::Date{
                static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{2024, 7, day++}))});
        games.FieldByName("OpponentID").SetValue(opponent);
        games.FieldByName("Won").SetValue(true);
        data::SaveGame(records);
    }
}

}  // namespace

class UsersTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void entriesAreInNameOrderAndNewOnesComeLast() {
        // Stored as "casey", "Babe", "abner", the entries show in name order whatever the case; a
        // user added while running goes last, "Aaron" after "casey", and becomes the checked
        // current user, the title and the Users row.
        LiveMainWindow live;
        live.storeUsers({"casey", "Babe", "abner"});
        MainWindow& form = live.start();
        QCOMPARE(EntryNames(form), QStringList({"abner", "Babe", "casey"}));
        WhenModalsShow({TypeAndOk("Aaron", "UserName")});
        Choose(form, "UserDropDown", "AddUserMenu");
        QCOMPARE(EntryNames(form), QStringList({"abner", "Babe", "casey", "Aaron"}));
        QCOMPARE(form.User().Name(), QStringLiteral("Aaron"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Aaron's Pennantry"));
        QVERIFY(live.entry("Aaron")->isChecked());
        QCOMPARE(Text(live.records().UserTable(), "User"), QStringLiteral("Aaron"));
    }

    // A user added while the program runs reaches the table file itself within seconds, not
    // only the journal, so the file is whole for anyone who reads or copies it.
    void anAddedUserReachesTheTableFile() {
        LiveMainWindow live;
        live.start();
        const auto usersFile = [&] {
            QFile file(live.programFolder() + "Data/Users.DAT");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        WhenModalsShow({TypeAndOk("Zacharias", "UserName")});
        Choose(live.form(), "UserDropDown", "AddUserMenu");
        // Straight after adding, the file must not hold the name yet, and within 10 seconds it
        // must; together these show the write follows later, not at once.
        QVERIFY(!usersFile().contains("Zacharias"));
        QTRY_VERIFY_WITH_TIMEOUT(usersFile().contains("Zacharias"), 10000);
    }

    // Stats asked for with no user open, then "&Add User" chosen in the drop-down instead of a
    // user: the new user opens without the statistics window. With no user stored at all,
    // adding the first one opens it.
    void addingAUserInsteadOfPickingOneDropsTheRequest() {
        // With a user stored, Stats waits for a user to be picked and the name dialog appears only
        // from Add User, so nothing opens. With none stored, the Stats click itself brings up the
        // name dialog, answered by the same queued TypeAndOk, and stats opens for Aaron.
        for (const bool usersStored : {true, false}) {
            LiveMainWindow live;
            if (usersStored) live.storeUsers({"Babe"});
            MainWindow& form = live.start();
            WhenModalsShow({TypeAndOk("Aaron", "UserName")});
            form.FeatureBtnClick(Opener::Stats);
            if (usersStored) Choose(form, "UserDropDown", "AddUserMenu");
            QCOMPARE(form.User().Name(), QStringLiteral("Aaron"));
            QCOMPARE(live.opened, usersStored ? QStringList() : QStringList{"stats"});
        }
    }

    void nameDialogRefusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Names compare case-blind against every user, the open user's own included, while the
        // very same spelling gets its own message.
        QTest::newRow("own name in other capitals") << "CASEY"
                                                    << "Sorry, that Name already exists";
        QTest::newRow("another user's name") << "babe"
                                             << "Sorry, that Name already exists";
        QTest::newRow("the same name") << "Casey"
                                       << "You Did not Change Anything!";
        QTest::newRow("blanks") << "   "
                                << "Your Name is Required";
    }

    void nameDialogRefusals() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LiveMainWindow live;
        live.storeUsers({"Casey", "Babe"});
        MainWindow& form = live.start();
        OpenUser(live, "Casey");
        MsgRecorder recorder;
        bool stayedOpen = false;
        WhenModalsShow({[&](QWidget* dialog) {
            TypeAndOk(typed, "UserName")(dialog);
            // Read before Cancel: a refused name must leave the dialog open for another try.
            stayedOpen = dialog->isVisible();
            Click(dialog, "CancelBtn");
        }});
        Choose(form, "UserDropDown", "ChangeUserMenu");
        // Exactly one message, and neither the name nor the entries change.
        QCOMPARE(recorder.texts(), QStringList{message});
        QVERIFY(stayedOpen);
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));
        QCOMPARE(EntryNames(form), QStringList({"Babe", "Casey"}));
    }

    void renamingChangesCaptionEntryAndRow() {
        LiveMainWindow live;
        live.storeUsers({"Casey", "Babe"});
        MainWindow& form = live.start();
        OpenUser(live, "Casey");
        WhenModalsShow({TypeAndOk("Mighty Casey", "UserName")});
        Choose(form, "UserDropDown", "ChangeUserMenu");
        QCOMPARE(form.User().Name(), QStringLiteral("Mighty Casey"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mighty Casey's Pennantry"));
        // The renamed entry moves to its place in name order, after "Babe".
        QCOMPARE(EntryNames(form), QStringList({"Babe", "Mighty Casey"}));
        QCOMPARE(Text(live.records().UserTable(), "User"), QStringLiteral("Mighty Casey"));
    }

    void storedPasswordIsAHashThatMatchesEitherCase_data() {
        QTest::addColumn<QString>("typedLater");
        QTest::addColumn<bool>("opens");
        QTest::newRow("small letters") << "home-run1" << true;
        QTest::newRow("capitals") << "HOME-RUN1" << true;
        QTest::newRow("mixed") << "Home-Run1" << true;
        QTest::newRow("another password") << "home-run2" << false;
    }

    void storedPasswordIsAHashThatMatchesEitherCase() {
        QFETCH(QString, typedLater);
        QFETCH(bool, opens);
        LiveMainWindow live;
        live.storeUsers({"Casey", "Babe"});
        MainWindow& form = live.start();
        OpenUser(live, "Casey");
        WhenModalsShow({[](QWidget* dialog) {
            // A ticked NoPassword box means a password is wanted; the tests below find it ticked
            // for a user who has one.
            Find<QCheckBox>(dialog, "NoPassword")->setChecked(true);
            TypeAndOk("home-run1")(dialog);
        }});
        Choose(form, "UtilityDropDown", "PasswordMenu");

        const QString stored = StoredPassword(live.records(), "Casey");
        // The stored form is a 10-character hash with no trace of the typed letters in either
        // case.
        QVERIFY(IsHashedPassword(stored));
        QCOMPARE(stored.size(), 10);
        QVERIFY(!stored.contains(QStringLiteral("HOME"), Qt::CaseInsensitive));

        // Switching to Babe first makes the next opening of Casey ask for the password.
        OpenUser(live, "Babe");
        MsgRecorder recorder;
        // A matching password needs one answer; a wrong one gets three answers and three messages,
        // and Babe stays open.
        OpenUser(live, "Casey", QList<Action>(opens ? 1 : 3, TypeAndOk(typedLater)));
        QCOMPARE(form.User().Name(), opens ? QStringLiteral("Casey") : QStringLiteral("Babe"));
        QCOMPARE(recorder.texts().size(), opens ? 0 : 3);
    }

    // Three wrong tries close the prompt: the user who was open stays, and so does the cursor.
    void threeWrongPasswordsLeaveThePreviousUserOpen() {
        LiveMainWindow live;
        live.storeUsers({"Casey", "Babe"});
        MainWindow& form = live.start();
        SetHashedPassword(live.records(), "Casey", "MUDVILLE");
        OpenUser(live, "Babe");
        MsgRecorder recorder;
        int attemptsShown = 0;
        // The near miss "mudvile" fails like the others; the third answer records whether the
        // prompt closed after that try.
        OpenUser(live, "Casey", {TypeAndOk("wrong"), TypeAndOk("mudvile"), [&](QWidget* dialog) {
                                     TypeAndOk("x")(dialog);
                                     attemptsShown = dialog->isVisible() ? -1 : 3;
                                 }});
        QCOMPARE(attemptsShown, 3);
        // One "Incorrect Password!" per try, and the open user, title, Users row and checked entry
        // all stay with Babe.
        QCOMPARE(recorder.texts(), QStringList(3, QStringLiteral("Incorrect Password!")));
        QCOMPARE(form.User().Name(), QStringLiteral("Babe"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Babe's Pennantry"));
        QCOMPARE(Text(live.records().UserTable(), "User"), QStringLiteral("Babe"));
        QVERIFY(live.entry("Babe")->isChecked());
    }

    void oldClearPasswordWorksOnceThenIsHashed() {
        LiveMainWindow live;
        live.storeUsers({"Casey", "Babe"});
        MainWindow& form = live.start();
        // A password stored in clear opens with any case of its letters, then is replaced by its
        // hash.
        SetPassword(live.records(), "Casey", "SLUGGER#1");
        OpenUser(live, "Casey", {TypeAndOk("slugger#1")});
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));
        const QString stored = StoredPassword(live.records(), "Casey");
        QVERIFY(IsHashedPassword(stored));

        OpenUser(live, "Babe");
        OpenUser(live, "Casey", {TypeAndOk("Slugger#1")});
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));
        // A later opening checks against the hash and leaves it as it was.
        QCOMPARE(StoredPassword(live.records(), "Casey"), stored);
    }

    // With passwords allowed a new user is asked for one at once; cancelling still opens the
    // user, and the next opening asks again.
    void addingWithPasswordsAllowedAsksForOne() {
        LiveMainWindow live;
        live.storeUsers({"Babe"});
        MainWindow& form = live.start();
        // Turned on after start, on the running window's own options.
        form.Env().options.passwords_allowed = true;
        QString secondDialog;
        // Two dialogs in turn: the name, then NewPasswordDialog with the password box ticked;
        // cancelling it still leaves Casey open.
        WhenModalsShow({TypeAndOk("Casey", "UserName"), [&](QWidget* dialog) {
                            secondDialog = dialog->objectName();
                            QVERIFY(Find<QCheckBox>(dialog, "NoPassword")->isChecked());
                            Click(dialog, "CancelBtn");
                        }});
        Choose(form, "UserDropDown", "AddUserMenu");
        QCOMPARE(secondDialog, QStringLiteral("NewPasswordDialog"));
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));

        OpenUser(live, "Babe");
        MsgRecorder recorder;
        OpenUser(live, "Casey", {[](QWidget* dialog) {
                     Click(dialog, "OkBtn");  // ticked, nothing typed: refused
                     QVERIFY(dialog->isVisible());
                     TypeAndOk("bambino")(dialog);
                 }});
        // The refusal's message is the only one; "bambino" is kept as a hash that matches its
        // capitals with Casey's number.
        QCOMPARE(recorder.texts(),
                 QStringList{"You Must Enter a Password or UnSelect the Want Password Box"});
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));
        QVERIFY(PasswordMatches(StoredPassword(live.records(), "Casey"), "BAMBINO",
                                UserNum(live.records(), "Casey")));
    }

    void untickingWantAPasswordStoresNone() {
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        SetHashedPassword(live.records(), "Casey", "MUDVILLE");
        OpenUser(live, "Casey", {TypeAndOk("mudville")});
        WhenModalsShow({[](QWidget* dialog) {
            // With a password stored, the dialog opens ticked but with an empty edit; unticking
            // after typing "abc" clears the edit again.
            QVERIFY(Find<QCheckBox>(dialog, "NoPassword")->isChecked());
            QVERIFY(Find<QLineEdit>(dialog, "PasswordEdit")->text().isEmpty());
            QTest::keyClicks(Find<QLineEdit>(dialog, "PasswordEdit"), "abc");
            QTest::mouseClick(Find<QCheckBox>(dialog, "NoPassword"), Qt::LeftButton);
            QVERIFY(Find<QLineEdit>(dialog, "PasswordEdit")->text().isEmpty());
            Click(dialog, "OkBtn");
        }});
        Choose(form, "UtilityDropDown", "PasswordMenu");
        // The records' Users cursor is moved onto Casey before the stored fields are read.
        GoToUser(live.records(), "Casey");
        QCOMPARE(Text(live.records().UserTable(), "Password"), QString());
        QVERIFY(!live.records().UserTable().FieldByName("WantPassword").AsBoolean());
    }

    // What the box shows is what is checked: stars, at most 10, whatever the editing.
    void passwordBoxKeepsInStepWithWhatIsTyped() {
        PasswordBox box(nullptr);
        QTest::keyClicks(&box, "abcdefghijklm");
        // Thirteen letters typed, ten kept and shown as ten stars; the password reads in capitals.
        QCOMPARE(box.displayText(), QString(10, u'*'));
        QCOMPARE(box.TypedPassword(), QStringLiteral("ABCDEFGHIJ"));
        QTest::keyClick(&box, Qt::Key_Home);
        // Home then Delete takes off the first letter, so the password follows edits, not only
        // appends.
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.TypedPassword(), QStringLiteral("BCDEFGHIJ"));
        box.selectAll();
        box.insert(QStringLiteral("x\u0001y"));  // a control character cannot get in
        // The whole insert is turned away, so "x" and "y" do not get in either.
        QCOMPARE(box.TypedPassword(), QStringLiteral("BCDEFGHIJ"));
        box.selectAll();
        box.insert(QStringLiteral("\u00e9t\u00e9 1!"));
        // Only a-z are raised to capitals; é, the blank and "!" stay as typed.
        QCOMPARE(box.TypedPassword(), QStringLiteral("\u00e9T\u00e9 1!"));
    }

    void deletingAUserTakesAllTheDataAndLowersTeamUsage() {
        LiveMainWindow live;
        live.storeUsers({"Casey", "Babe"});
        // Neither picture exists in the fresh folder, so opening Casey reports the missing
        // background before the delete question.
        live.writeSettings(
            "[TMainForm]\nCasey=x.png\nBabe=y.png\n[TJournalForm-Casey]\nTop=1\n"
            "[TStatsForm-Casey]\nTop=2\n[TStatsForm-Babe]\nTop=3\n");
        MainWindow& form = live.start();
        data::RecordBook& records = live.records();
        const int32_t mudville = AddTeam(records, "Mudville");
        const int32_t giants = AddTeam(records, "Giants");
        const int32_t cubs = AddTeam(records, "Cubs");
        GoToUser(records, "Babe");
        AddSeasonWithGames(records, mudville, {giants});
        GoToUser(records, "Casey");
        AddSeasonWithGames(records, mudville, {giants, cubs, giants});
        // Before deleting, Mudville is at 6 and Giants at 3. After Casey goes, Mudville drops by 4
        // to 2 and Giants by 2 to 1, matching Casey's season with its three games and the two
        // games against Giants.
        QCOMPARE(TeamUsage(records, mudville), 1 + 1 + 1 + 3);
        QCOMPARE(TeamUsage(records, giants), 1 + 2);

        // Answers in order: Ok to the missing background, Yes to the delete question.
        MsgRecorder recorder({idOk, idYes});
        OpenUser(live, "Casey");
        Choose(form, "UserDropDown", "DeleteUserMenu");
        QCOMPARE(recorder.texts(),
                 QStringList({"Your Background is Missing", "Delete all of Casey's Data?"}));
        QCOMPARE(recorder.messages.last().buttons, quint16(mbYes | mbNo));

        QCOMPARE(TeamUsage(records, mudville), 2);
        QCOMPARE(TeamUsage(records, giants), 1);
        QCOMPARE(TeamUsage(records, cubs), 0);
        // Only Babe's row is left, no user is open, Delete is disabled and the default background
        // shows.
        QCOMPARE(records.UserTable().RecordCount(), 1);
        QVERIFY(!records.UserTable().FindKey({engine::Value("Casey")}));
        QCOMPARE(form.User().Name(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Pennantry"));
        QVERIFY(!Find<QAction>(&form, "DeleteUserMenu")->isEnabled());
        QCOMPARE(EntryNames(form), QStringList{"Babe"});
        QVERIFY(form.Background().DefaultShown());
        // Read while the window still lives, so the deletion itself has written the file: Casey's
        // sections are gone, and Babe's section and picture key remain.
        const SettingsFile written(live.settingsPath());
        QVERIFY(!written.SectionExists("TJournalForm-Casey"));
        QVERIFY(!written.SectionExists("TStatsForm-Casey"));
        QCOMPARE(written.ReadString("TStatsForm-Babe", "Top", ""), QStringLiteral("3"));
        QCOMPARE(written.ReadString("TMainForm", "Babe", ""), QStringLiteral("y.png"));
    }

    void deletionAnsweredNoKeepsEverything() {
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        OpenUser(live, "Casey");
        // Answering No leaves the user row and the open user in place.
        MsgRecorder answers({idNo});
        Choose(form, "UserDropDown", "DeleteUserMenu");
        QCOMPARE(live.records().UserTable().RecordCount(), 1);
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));
    }

    void startupOpensTheOnlyUserBehindItsPassword() {
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        // Tips and the wizard are turned off so the password prompt is the only modal at start;
        // showing the window sets off the opening of the lone user, and QTRY waits for it.
        live.writeSettings("[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
        MainWindow& form = live.start();
        SetHashedPassword(live.records(), "Casey", "MUDVILLE");
        WhenModalsShow({TypeAndOk("Mudville")});
        form.show();
        QTRY_COMPARE(form.User().Name(), QStringLiteral("Casey"));
    }
};

// Runs each private slot as a test, with data rows for those that have a _data slot.
QTEST_MAIN(UsersTest)
#include "users_test.moc"
