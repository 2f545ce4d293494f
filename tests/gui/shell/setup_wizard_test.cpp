// The setup wizard: what each way of closing writes, the buttons and boxes of each page, the
// password choice taking effect at once, and Do It.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "shell/setup_wizard.h"
#include "support/gui_harness.h"
#include "support/test_host.h"

namespace {

void Press(QWidget* wizard, const char* button) {
    // The button is found by its object name, so a renamed button fails here rather than being
    // clicked silently.
    QTest::mouseClick(Find<QPushButton>(wizard, button), Qt::LeftButton);
}

// Runs the wizard over the host; `steps` act on it while it shows. Returns what Do It
// opened.
QStringList RunWizard(TestHost& host, std::function<void(QWidget* wizard)> steps) {
    // Each opener appends a label, so the returned list records which Do It actions ran and in
    // what order.
    QStringList done;
    host.SetOpener(Opener::AddUser, [&] { done << "add user"; });
    host.SetOpener(Opener::Teams, [&] { done << "teams"; });
    host.SetOpener(Opener::Seasons, [&] { done << "seasons"; });
    host.SetOpener(Opener::Profile, [&] { done << "profile"; });
    // The steps are handed over before Execute so that they run once the wizard's window shows.
    WhenModalShows(std::move(steps));
    SetupWizard::Execute(host);
    return done;
}

QString FileText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty string, so a missing settings file compares
    // like an empty one.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class SetupWizardTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // The first Cancel marks the wizard as run and writes nothing else; a later Cancel
    // writes nothing at all.
    void cancelWritesOnlyWizardRanTheFirstTime() {
        TestHost host;
        RunWizard(host, [](QWidget* wizard) {
            Press(wizard, "NextBtn");
            Find<QComboBox>(wizard, "TieGameBox")->setCurrentIndex(1);
            Press(wizard, "CancelBtn");
        });
        // simplified() turns the newlines into single spaces, so this proves the file holds only
        // the WizardRan key. The tie choice made before Cancel was neither written nor applied, as
        // the next line checks.
        QCOMPARE(FileText(host.settingsPath()).simplified(),
                 QStringLiteral("[Wizard] WizardRan=1"));
        QVERIFY(!host.Env().options.ties_allowed);

        host.restart();
        QVERIFY(host.Env().options.wizard_ran);
        // The file is deleted so the second Cancel can prove it creates no file at all.
        QVERIFY(QFile::remove(host.settingsPath()));
        RunWizard(host, [](QWidget* wizard) { Press(wizard, "CancelBtn"); });
        QVERIFY(!QFile::exists(host.settingsPath()));
    }

    void boxesShowTheSettingsAndFinishedStoresThem() {
        TestHost host;
        host.writeSettings("[TieGame]\nAllowed=1\n[Passwords]\nAllowed=0\n");
        host.restart();
        // The host keeps sounds quiet, so the option is set by hand. That makes SoundBox start on
        // "Yes", which gives the expected "Yes", "No", "Yes" from Allowed=1, Allowed=0 and this
        // line.
        host.Env().options.bat_sound_on = true;  // as start-up reads it; the host keeps it quiet
        QStringList shown;
        RunWizard(host, [&](QWidget* wizard) {
            for (const char* name : {"TieGameBox", "PasswordBox", "SoundBox"})
                shown << Find<QComboBox>(wizard, name)->currentText();
            Press(wizard, "NextBtn");
            Find<QComboBox>(wizard, "TieGameBox")->setCurrentIndex(0);
            Find<QComboBox>(wizard, "PasswordBox")->setCurrentIndex(1);
            Find<QComboBox>(wizard, "SoundBox")->setCurrentIndex(0);
            // Starting on General Options, four more Next presses reach the sixth page,
            // "Finished!". By the table below, that is the only page that shows Finish.
            for (int page = 1; page < 5; ++page) Press(wizard, "NextBtn");
            Press(wizard, "FinishBtn");
        });
        QCOMPARE(shown, QStringList({"Yes", "No", "Yes"}));
        QVERIFY(!host.Env().options.ties_allowed);
        // PasswordBox index 1 turned passwords on, while index 0 in the other two boxes turned
        // ties and sound off.
        QVERIFY(host.Env().options.passwords_allowed);
        QVERIFY(!host.Env().options.bat_sound_on);
        const SettingsFile written(host.settingsPath());
        QCOMPARE(written.ReadBool("TieGame", "Allowed", true), false);
        QCOMPARE(written.ReadBool("Passwords", "Allowed", false), true);
        QCOMPARE(written.ReadBool("BatSound", "Use", true), false);
        QCOMPARE(written.ReadBool("Wizard", "WizardRan", false), true);
    }

    void passwordChoiceCountsAtOnceButCancelKeepsTheFile() {
        TestHost host;
        host.writeSettings("[Wizard]\nWizardRan=1\n");
        host.restart();
        RunWizard(host, [](QWidget* wizard) {
            Press(wizard, "NextBtn");
            Find<QComboBox>(wizard, "PasswordBox")->setCurrentIndex(1);
            Press(wizard, "CancelBtn");
        });
        QVERIFY(host.Env().options.passwords_allowed);
        // The option changed in memory at once, but Cancel left the Passwords key unwritten, so
        // the read falls back to false.
        QCOMPARE(SettingsFile(host.settingsPath()).ReadBool("Passwords", "Allowed", false), false);
    }

    // Each page after pressing Next from the one before: which buttons and boxes show, and
    // what its text begins with.
    void pagesShowTheirButtons_data() {
        QTest::addColumn<bool>("userOpen");
        QTest::addColumn<QStringList>("pages");
        // Per page: Back Next DoIt Cancel Finish Boxes, as 0/1, then the heading.
        QTest::newRow("no user") << false
                                 << QStringList{"010100 Welcome to the Setup Wizard",
                                                "110101 General Options",
                                                "111100 Your Name",
                                                "111100 Your Teams",
                                                "110100 Your Seasons",
                                                "100010 Finished!"};
        QTest::newRow("user open") << true
                                   << QStringList{"010100 Welcome to the Setup Wizard",
                                                  "110101 General Options",
                                                  "111100 Your Name",
                                                  "111100 Your Teams",
                                                  "111100 Your Seasons",
                                                  "101010 Finished!"};
    }

    void pagesShowTheirButtons() {
        QFETCH(bool, userOpen);
        QFETCH(QStringList, pages);
        TestHost host;
        if (userOpen) host.user().Open(QStringLiteral("Casey"));
        QStringList forward;
        QStringList backward;
        RunWizard(host, [&](QWidget* wizard) {
            const auto state = [wizard] {
                QString bits;
                for (const char* name : {"BackBtn", "NextBtn", "DoItBtn", "CancelBtn", "FinishBtn"})
                    bits += Find<QWidget>(wizard, name)->isVisible() ? u'1' : u'0';
                bits += Find<QWidget>(wizard, "TieGameBox")->isVisible() ? u'1' : u'0';
                const QStringList lines =
                    Find<QTextEdit>(wizard, "MainView")->toPlainText().split(u'\n');
                return bits + u' ' + lines.value(1);
            };
            forward << state();
            for (int page = 1; page < 6; ++page) {
                Press(wizard, "NextBtn");
                forward << state();
            }
            // From "Finished!" (index 5), five Back presses visit indices 4 down to 0. Prepending
            // puts them back in order 0 to 4, to match pages.mid(0, 5).
            for (int page = 4; page >= 0; --page) {
                Press(wizard, "BackBtn");
                backward.prepend(state());
            }
            Press(wizard, "CancelBtn");
        });
        QCOMPARE(forward, pages);
        QCOMPARE(backward, pages.mid(0, 5));
    }

    void doItRunsThePageAction() {
        TestHost host;
        host.user().Open(QStringLiteral("Casey"));
        const QStringList done = RunWizard(host, [](QWidget* wizard) {
            for (int page = 1; page <= 5; ++page) {
                Press(wizard, "NextBtn");
                // From the second Next on, the wizard is on "Your Name", "Your Teams", "Your
                // Seasons" and "Finished!" in turn. That makes four Do It presses, one per
                // expected action.
                if (page >= 2) Press(wizard, "DoItBtn");
            }
            Press(wizard, "FinishBtn");
        });
        // The last page offers the player's profile.
        QCOMPARE(done, QStringList({"add user", "teams", "seasons", "profile"}));
    }

    void pageTextsKeepTheirDoubleBlanks() {
        TestHost host;
        QString text;
        RunWizard(host, [&](QWidget* wizard) {
            Press(wizard, "NextBtn");
            Press(wizard, "NextBtn");
            text = Find<QTextEdit>(wizard, "MainView")->toPlainText();
            Press(wizard, "CancelBtn");
        });
        // QVERIFY2 prints the whole page text when the double space after "Name." is lost.
        QVERIFY2(text.contains("Name.  Click on the Do It Button"), qPrintable(text));
        // Two Next presses land on "Your Name". Its text must begin with a blank line, then the
        // heading, then another blank line.
        QVERIFY(text.startsWith("\nYour Name\n\nYou will need"));
    }
};

// QTEST_MAIN supplies main and runs each private slot in turn. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SetupWizardTest)
#include "setup_wizard_test.moc"
