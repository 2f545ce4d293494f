// The about box in its two roles: the splash at start-up and the box from the Help menu.
#include <QLineEdit>
#include <QtTest>

#include "shell/about_box.h"
#include "shell/bat_sound.h"
#include "support/gui_harness.h"

class AboutFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // A line edit holds focus before the splash appears. While the splash is up, typed keys never
    // reach the edit and Escape does not close the splash. A click on its "WelcomeLabel" child
    // closes it, and QTRY_VERIFY polls until ActiveAboutBox returns null. After that, typing
    // reaches the edit again.
    void splashSwallowsKeysAndClosesOnAClick() {
        QLineEdit edit;
        edit.show();
        edit.activateWindow();
        ShowAbout(true, false);
        AboutBox* splash = ActiveAboutBox();
        QVERIFY(splash != nullptr);
        QVERIFY(splash->isVisible());
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
        QTest::keyClicks(&edit, "abc");
        QTest::keyClick(splash, Qt::Key_Escape);
        QVERIFY(splash->isVisible());
        QVERIFY(edit.text().isEmpty());

        QTest::mouseClick(splash->findChild<QWidget*>("WelcomeLabel"), Qt::LeftButton);
        QTRY_VERIFY(ActiveAboutBox() == nullptr);
        QTest::keyClicks(&edit, "abc");
        QCOMPARE(edit.text(), QStringLiteral("abc"));
    }

    void splashClosesOnItsTimer() {
        ShowAbout(true, false);
        QVERIFY(ActiveAboutBox() != nullptr);
        // Nothing is clicked here, so only the splash's own timer can empty ActiveAboutBox within
        // QTRY_VERIFY's default wait.
        QTRY_VERIFY(ActiveAboutBox() == nullptr);
    }

    void aboutBoxClosesOnAnyKey() {
        // The handler is registered before ShowAbout(false, …) because the box is shown as a
        // modal. It checks the 311 by 311 size and presses Q, so ShowAbout returns with no box
        // left active.
        WhenModalShows([](QWidget* modal) {
            QCOMPARE(modal->size(), QSize(311, 311));
            QTest::keyClick(modal, Qt::Key_Q);
        });
        ShowAbout(false, false);
        QVERIFY(ActiveAboutBox() == nullptr);
    }

    // The bat sound plays with the splash and the about box exactly when it is switched on.
    void batSoundFollowsItsSetting() {
        int plays = 0;
        SetBatSoundPlayer([&] { ++plays; });
        // With true, the splash and the Help box each play once, giving 2; with false, neither
        // plays, so the total stays 2.
        for (const bool on : {true, false}) {
            ShowAbout(true, on);
            QTRY_VERIFY(ActiveAboutBox() == nullptr);
            WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Q); });
            ShowAbout(false, on);
        }
        // The empty player keeps later tests from incrementing `plays` through a reference to this
        // finished frame.
        SetBatSoundPlayer({});
        QCOMPARE(plays, 2);
    }
};

QTEST_MAIN(AboutFormTest)
#include "about_box_test.moc"
