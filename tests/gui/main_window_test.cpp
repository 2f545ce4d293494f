// The main window: its two states, the user entries, the button bar on small and large
// screens, the requests that wait for a user, the repair flow and the start-up steps.
#include <QtTest>

#include "kit/message_dialog.h"
#include "kit/string_res.h"
#include "shell/about_box.h"
#include "support/main_window_fixture.h"
#include "widgets/drop_down_menu.h"
#include "widgets/image_button.h"

namespace {

const char* const kUserItems[] = {"ChangeUserMenu", "DeleteUserMenu", "PasswordMenu", "SeasonsMenu",
                                  "BackgroundMenu"};
const char* const kBarButtons[] = {"UserBtn",    "GamesBtn",      "SprayBtn",
                                   "StatsBtn",   "PhotoAlbumBtn", "JournalBtn",
                                   "UtilityBtn", "HelpBtn",       "ExitBtn"};

QAction* UserEntry(MainWindow& form, const QString& name) {
    for (QAction* item : Find<DropDownMenu>(&form, "UserDropDown")->actions()) {
        if (item->data().toString() == name) return item;
    }
    return nullptr;
}

// The pointer comes over a button at a point where no drop-down lies.
void PointerEnters(QWidget* button) {
    const QPointF local(button->width() / 2.0, button->height() / 2.0);
    QEnterEvent enter(local, button->mapTo(button->window(), local), button->mapToGlobal(local));
    QCoreApplication::sendEvent(button, &enter);
}

}  // namespace

// Each slot builds its own MainWindowFixture and window, so no test depends on the state another
// one leaves behind.
class MainFormTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once, before the first test slot.
    void initTestCase() { InitShellForTests(); }

    // With stored users but none open, the window shows the bare caption, disables the entries in
    // kUserItems and keeps the entries that need no user enabled.
    void startsWithNoUserOpen() {
        // The fixture takes a screen size and the names of the stored users.
        MainWindowFixture fixture({1024, 768}, {"Casey", "Babe"});
        MainWindow& form = fixture.create();
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Pennantry"));
        QVERIFY(form.User().Name().isEmpty());
        for (const char* name : kUserItems)
            QVERIFY2(!Find<QAction>(&form, name)->isEnabled(), name);
        for (const char* name :
             {"AddUserMenu", "TeamsMenu", "RepairMenu", "WizardMenu", "AboutMenu"}) {
            QVERIFY2(Find<QAction>(&form, name)->isEnabled(), name);
        }
        QVERIFY(form.Background().DefaultShown());
        QVERIFY(form.Background().File().isEmpty());
        // Creating the window leaves a BitMaps folder under the program folder even before any
        // user opens.
        QVERIFY(QDir(fixture.programFolder() + "BitMaps").exists());
        // Entries are built from the stored names and are checkable, so the open user can carry
        // the check mark.
        QCOMPARE(UserEntry(form, "Casey")->text(), QStringLiteral("Casey"));
        QVERIFY(UserEntry(form, "Babe")->isCheckable());
    }

    // Opening a user sets the caption to the name plus "'s Pennantry", enables every user entry
    // and moves the check mark to that user.
    void openingAUserChangesCaptionItemsAndMark() {
        // "A&B" checks ampersand handling: the caption keeps one ampersand, but the menu text
        // doubles it, because a single & in QAction text marks a mnemonic.
        MainWindowFixture fixture({1024, 768}, {"Casey", "Babe", "A&B"});
        MainWindow& form = fixture.create();
        form.show();
        auto* users = Find<DropDownMenu>(&form, "UserDropDown");
        users->choose(UserEntry(form, "Babe"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Babe's Pennantry"));
        QCOMPARE(form.User().Name(), QStringLiteral("Babe"));
        for (const char* name : kUserItems) QVERIFY2(Find<QAction>(&form, name)->isEnabled(), name);
        QVERIFY(UserEntry(form, "Babe")->isChecked());

        users->choose(UserEntry(form, "A&B"));
        QCOMPARE(form.windowTitle(), QStringLiteral("A&B's Pennantry"));
        // Only one user stays checked: opening A&B clears the mark on Babe.
        QVERIFY(!UserEntry(form, "Babe")->isChecked());
        QCOMPARE(UserEntry(form, "A&B")->text(), QStringLiteral("A&&B"));
        // Each opened user adds one "select <name>" line to the data log, in the order they were
        // chosen.
        QCOMPARE(fixture.data.log, QStringList({"select Babe", "select A&B"}));
    }

    // "Ghost" gets a menu entry through AddUserItem but is not among the fixture's stored users,
    // so clicking it leaves the window with no user open and the bare caption.
    void userThatCannotBeSelectedStaysClosed() {
        MainWindowFixture fixture({1024, 768}, {"Casey"});
        MainWindow& form = fixture.create();
        QAction* ghost = form.AddUserItem("Ghost");
        form.OpenUserClick(ghost);
        QVERIFY(form.User().Name().isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Pennantry"));
    }

    // The rows give each bar button's expected left edge. At 640 x 480 the bar packs from 0 and
    // hides the Help and Exit captions. The two 640-wide rows differ, so width alone does not
    // choose packing.
    void buttonBarFollowsTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<bool>("captions");
        QTest::newRow("640 x 480 packs left")
            << QSize(640, 480) << QList<int>{0, 70, 150, 227, 302, 378, 466, 548, 617} << false;
        QTest::newRow("800 x 600 keeps the design")
            << QSize(800, 600) << QList<int>{1, 73, 155, 234, 311, 390, 480, 564, 636} << true;
        QTest::newRow("640 x 400 keeps the design")
            << QSize(640, 400) << QList<int>{1, 73, 155, 234, 311, 390, 480, 564, 636} << true;
    }

    // In every row the buttons keep y 1 and height 32, and UtilityBtn shows its caption whether or
    // not the bar packs.
    void buttonBarFollowsTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QList<int>, lefts);
        QFETCH(bool, captions);
        MainWindowFixture fixture(screen);
        MainWindow& form = fixture.create();
        form.show();
        // 9 is the number of entries in kBarButtons and in each lefts list.
        for (int i = 0; i < 9; ++i) {
            auto* button = Find<ImageButton>(&form, kBarButtons[i]);
            QCOMPARE(button->x(), lefts[i]);
            QCOMPARE(button->y(), 1);
            QCOMPARE(button->height(), 32);
        }
        QCOMPARE(Find<ImageButton>(&form, "HelpBtn")->captionShown(), captions);
        QCOMPARE(Find<ImageButton>(&form, "ExitBtn")->captionShown(), captions);
        QVERIFY(Find<ImageButton>(&form, "UtilityBtn")->captionShown());
    }

    // Each drop-down opens one pixel right of its button and just below the bar. Worked: UserBtn
    // at left 1 gives x 2, UtilityBtn at 480 gives x 481, and y is 1 + 32 = 33.
    void dropDownsOpenUnderTheirButtons() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        form.show();
        QTest::mouseClick(Find<ImageButton>(&form, "UserBtn"), Qt::LeftButton);
        QCOMPARE(Find<DropDownMenu>(&form, "UserDropDown")->pos(), QPoint(2, 33));
        QTest::mouseClick(Find<ImageButton>(&form, "UtilityBtn"), Qt::LeftButton);
        auto* utility = Find<DropDownMenu>(&form, "UtilityDropDown");
        QVERIFY(utility->isVisible());
        QCOMPARE(utility->pos(), QPoint(481, 33));
        // The pointer moving onto another bar button hides the drop-down that is open.
        PointerEnters(Find<ImageButton>(&form, "GamesBtn"));
        QVERIFY(!utility->isVisible());
    }

    // With a user open, a feature button opens its feature straight away, without going through
    // the user drop-down.
    void featureButtonOpensAtOnceWithAUser() {
        MainWindowFixture fixture({1024, 768}, {"Casey", "Babe"});
        MainWindow& form = fixture.create();
        form.show();
        form.OpenUserClick(UserEntry(form, "Casey"));
        QTest::mouseClick(Find<ImageButton>(&form, "StatsBtn"), Qt::LeftButton);
        QCOMPARE(fixture.opened, QStringList{"stats"});
    }

    // With no user open, a feature button opens the user drop-down and records the request as
    // requested, but opens nothing yet.
    void featureButtonWithoutUserAsksForOne() {
        MainWindowFixture fixture({1024, 768}, {"Casey", "Babe"});
        MainWindow& form = fixture.create();
        form.show();
        QTest::mouseClick(Find<ImageButton>(&form, "StatsBtn"), Qt::LeftButton);
        auto* users = Find<DropDownMenu>(&form, "UserDropDown");
        QVERIFY(users->isVisible());
        QCOMPARE(form.OpenRequested(Opener::Stats), true);
        QVERIFY(fixture.opened.isEmpty());
        // A pointer still at the origin is taken to mean the platform ignores pointer moves.
        // Otherwise the pointer must rest on the first user entry.
        if (QCursor::pos() == QPoint(0, 0)) QSKIP("this platform does not move the pointer");
        QCOMPARE(users->itemAt(users->mapFromGlobal(QCursor::pos())), UserEntry(form, "Casey"));
    }

    // With no stored users, a feature button goes straight to adding a user. The Journal request
    // then counts as pending, not as requested.
    void featureButtonWithNoUserStoredAddsOne() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        form.show();
        QTest::mouseClick(Find<ImageButton>(&form, "JournalBtn"), Qt::LeftButton);
        QCOMPARE(fixture.opened, QStringList{"add user"});
        QCOMPARE(form.OpenPending(Opener::Journal), true);
        QCOMPARE(form.OpenRequested(Opener::Journal), false);
    }

    // Photo asks for a user; moving onto Games closes the drop-down (the Photo request moves
    // to the pending ones); Games asks again; choosing a user closes it a second time, which
    // leaves only the Games request.
    void requestIsDroppedWhenTheDropDownClosesTwice() {
        MainWindowFixture fixture({1024, 768}, {"Casey", "Babe"});
        MainWindow& form = fixture.create();
        form.show();
        auto* users = Find<DropDownMenu>(&form, "UserDropDown");
        auto* games = Find<ImageButton>(&form, "GamesBtn");
        // Photo opens the user drop-down and records its request.
        QTest::mouseClick(Find<ImageButton>(&form, "PhotoAlbumBtn"), Qt::LeftButton);
        QVERIFY(users->isVisible());
        // Leaving for Games closes the drop-down, which moves the Photo request to the pending
        // ones.
        PointerEnters(games);
        QVERIFY(!users->isVisible());
        QVERIFY(form.OpenPending(Opener::Photo));
        QTest::mouseClick(games, Qt::LeftButton);
        QVERIFY(users->isVisible());
        QAction* babe = UserEntry(form, "Babe");
        // A click 40 pixels in and 10 below the top of Babe's row lands inside that row.
        QTest::mouseClick(users, Qt::LeftButton, {}, QPoint(40, users->itemTop(babe) + 10));
        QVERIFY(!users->isVisible());
        QCOMPARE(form.User().Name(), QStringLiteral("Babe"));
        // Only the Games request survives. The Photo one was dropped when the drop-down closed a
        // second time.
        QCOMPARE(fixture.opened, QStringList{"games"});
    }

    // Each row gives the answer to the repair question, whether the data is idle, whether repair
    // succeeds, and the messages, data calls and window closing expected. A failed repair still
    // calls repair and closes windows but shows no completion message.
    void repairFlow_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("dataCalls");
        QTest::addColumn<bool>("windowClosed");
        // The expected question comes from the string resource, so a change to its text does not
        // break the rows.
        const QString question = LoadStr(SRepairQuestion);
        QTest::newRow("declined") << int(idNo) << true << true << QStringList{question}
                                  << QStringList{} << false;
        QTest::newRow("refused while a table is edited")
            << int(idYes) << false << true
            << QStringList{question, QStringLiteral("You must either Save or Cancel your Changes")}
            << QStringList{} << false;
        QTest::newRow("repaired") << int(idYes) << true << true
                                  << QStringList{question, QStringLiteral("Data Repair Complete")}
                                  << QStringList{"repair"} << true;
        QTest::newRow("repair failed") << int(idYes) << true << false << QStringList{question}
                                       << QStringList{"repair"} << true;
    }

    void repairFlow() {
        QFETCH(int, answer);
        QFETCH(bool, idle);
        QFETCH(bool, succeeds);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, dataCalls);
        QFETCH(bool, windowClosed);
        MainWindowFixture fixture({1024, 768}, {"Casey"});
        fixture.data.idle = idle;
        fixture.data.repairSucceeds = succeeds;
        MainWindow& form = fixture.create();
        // The user is opened first, and the log cleared afterwards, so only calls made by the
        // repair remain to compare.
        form.OpenUserClick(UserEntry(form, "Casey"));
        fixture.data.log.clear();
        // A plain shown widget registered as the Journal window shows whether the repair closes
        // feature windows.
        QWidget journal;
        journal.show();
        form.SetFeatureWindow(Opener::Journal, &journal);

        // The recorder answers the first message with the row's answer.
        MsgRecorder recorder({answer});
        Find<DropDownMenu>(&form, "UtilityDropDown")->choose(Find<QAction>(&form, "RepairMenu"));
        QCOMPARE(recorder.texts(), messages);
        // The first message, the question, always offers Yes and No.
        QCOMPARE(recorder.messages.first().buttons, quint16(mbYes | mbNo));
        QCOMPARE(fixture.data.log, dataCalls);
        // The journal is hidden exactly in the rows where repair ran, whether or not it succeeded.
        QCOMPARE(!journal.isVisible(), windowClosed);
        // In every row the open user and the caption survive the repair flow.
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Casey's Pennantry"));
    }

    // Tips and the wizard open at start-up whatever the number of users. A user is opened only
    // when exactly one is stored.
    void startupOpensTheOnlyUserAfterTipsAndWizard_data() {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("openUser");
        QTest::newRow("one user") << QStringList{"Casey"} << "" << QStringList{"tips", "wizard"}
                                  << "Casey";
        QTest::newRow("two users")
            << QStringList{"Casey", "Babe"} << "" << QStringList{"tips", "wizard"} << "";
        QTest::newRow("no user") << QStringList{} << "" << QStringList{"tips", "wizard"} << "";
        // These settings turn tips off and mark the wizard as run, so nothing opens but the sole
        // user still does.
        QTest::newRow("tips off, wizard ran")
            << QStringList{"Casey"} << "[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n"
            << QStringList{} << "Casey";
    }

    void startupOpensTheOnlyUserAfterTipsAndWizard() {
        QFETCH(QStringList, users);
        QFETCH(QString, settings);
        QFETCH(QStringList, opened);
        QFETCH(QString, openUser);
        MainWindowFixture fixture({1024, 768}, users);
        // The settings are written before create, so the new window reads them.
        fixture.writeSettings(settings);
        MainWindow& form = fixture.create();
        form.show();
        QVERIFY(fixture.opened.isEmpty());  // the continuation runs from the event loop
        // QTRY_COMPARE keeps processing events until the list matches or the timeout passes.
        QTRY_COMPARE(fixture.opened, opened);
        QTRY_COMPARE(form.User().Name(), openUser);
    }

    // The tips dialog and the wizard wait while the splash shows.
    void startupWaitsForTheSplash() {
        MainWindowFixture fixture({1024, 768}, {"Casey"});
        MainWindow& form = fixture.create();
        // The about box is shown before the window, so the start-up steps find it showing.
        ShowAbout(true, false);
        bool splashShowing = false;
        // "not looked" tells a timer that never fired apart from one that saw an empty list.
        QStringList openedMeanwhile{"not looked"};
        // After 300 ms the splash must still be active and nothing may have opened.
        QTimer::singleShot(300, [&] {
            splashShowing = ActiveAboutBox() != nullptr;
            openedMeanwhile = fixture.opened;
        });
        form.show();
        QTRY_COMPARE(fixture.opened, QStringList({"tips", "wizard"}));
        QVERIFY(splashShowing);
        QCOMPARE(openedMeanwhile, QStringList());
    }

    // A background file that no longer exists is reported once, the default shows, and the user's
    // setting is removed.
    void backgroundMissingIsReportedOnceAndForgotten() {
        MainWindowFixture fixture({1024, 768}, {"Casey"});
        // A user's background is stored under TMainForm, keyed by the user's name, as a full path.
        fixture.writeSettings("[TMainForm]\nCasey=" + fixture.programFolder() + "gone.png\n");
        MainWindow& form = fixture.create();
        form.show();
        MsgRecorder recorder;
        form.OpenUserClick(UserEntry(form, "Casey"));
        // The second open shows no message, because the first removed the setting.
        form.OpenUserClick(UserEntry(form, "Casey"));
        QCOMPARE(recorder.texts(), QStringList{"Your Background is Missing"});
        QVERIFY(form.Background().DefaultShown());
        const SettingsFile written(fixture.settingsPath());
        // The default "-" comes back only when the key is gone from the written file.
        QCOMPARE(written.ReadString("TMainForm", "Casey", "-"), QStringLiteral("-"));
    }

    // A readable background is shown. An unreadable one falls back to the default silently and,
    // unlike a missing one, keeps its setting.
    void userBackgroundIsShownAndUnreadableOneFallsBack() {
        MainWindowFixture fixture({1024, 768}, {"Casey", "Babe"});
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(fixture.programFolder() + "casey.png"));
        // This file has a picture's extension but holds text, so it exists yet cannot be decoded.
        QFile junk(fixture.programFolder() + "babe.png");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        fixture.writeSettings("[TMainForm]\nCasey=" + fixture.programFolder() +
                              "casey.png\nBabe=" + fixture.programFolder() + "babe.png\n");
        MainWindow& form = fixture.create();
        form.show();
        MsgRecorder recorder;
        form.OpenUserClick(UserEntry(form, "Casey"));
        QVERIFY(!form.Background().DefaultShown());
        QCOMPARE(form.Background().File(), fixture.programFolder() + "casey.png");
        form.OpenUserClick(UserEntry(form, "Babe"));
        QVERIFY(form.Background().DefaultShown());
        QVERIFY(recorder.messages.isEmpty());
        QCOMPARE(fixture.env().Settings().ReadString("TMainForm", "Babe", ""),
                 fixture.programFolder() + "babe.png");
    }

    // Settings changes are held in memory and reach the file only when the window is destroyed.
    void settingsAreWrittenBackWhenTheWindowGoes() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        // With no settings file, tips start switched on.
        QVERIFY(form.Env().options.show_tips_at_start);
        fixture.env().Settings().WriteBool("Tips", "ShowTips", false);
        // The file does not exist yet even though a value was just written, which shows the write
        // stayed in memory.
        QVERIFY(!QFile::exists(fixture.settingsPath()));
        fixture.destroy();
        const SettingsFile written(fixture.settingsPath());
        QCOMPARE(written.ReadBool("Tips", "ShowTips", true), false);
    }

    void exitClosesTheWindow() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        form.show();
        // The Exit button closes the window, which leaves it hidden.
        QTest::mouseClick(Find<ImageButton>(&form, "ExitBtn"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(MainFormTest)
#include "main_window_test.moc"
