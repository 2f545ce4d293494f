// The window size: what the settings file holds (garbage and unknown sizes read as
// Automatic), the automatic size for screens from small to very large, and the chooser that
// stores a new choice and says when it takes effect.
#include <QRadioButton>
#include <QtTest>

#include "kit/message_dialog.h"
#include "kit/settings_file.h"
#include "kit/string_res.h"
#include "kit/window_size.h"
#include "shell/window_size_dialog.h"
#include "support/gui_harness.h"
#include "support/test_host.h"

class WindowSizeTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void readsWhatTheFileHolds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::newRow("missing") << QString() << kAutomaticWindowSize;
        QTest::newRow("150") << "[Display]\nWindowSize=150\n" << 150;
        QTest::newRow("200") << "[Display]\nWindowSize=200\n" << 200;
        QTest::newRow("Automatic") << "[Display]\nWindowSize=Automatic\n" << kAutomaticWindowSize;
        QTest::newRow("not offered") << "[Display]\nWindowSize=175\n" << kAutomaticWindowSize;
        QTest::newRow("zero") << "[Display]\nWindowSize=0\n" << kAutomaticWindowSize;
        QTest::newRow("garbage") << "[Display]\nWindowSize=\x01huge\n" << kAutomaticWindowSize;
    }

    void readsWhatTheFileHolds() {
        QFETCH(QString, file);
        QFETCH(int, size);
        TestHost host;
        host.writeSettings(file);
        host.restart();
        QCOMPARE(ReadWindowSize(host.Env().Settings()), size);
    }

    void writtenChoicesReadBack() {
        TestHost host;
        for (const int size : {100, 125, 150, 200, kAutomaticWindowSize}) {
            WriteWindowSize(host.Env().Settings(), size);
            QVERIFY(host.Env().Settings().UpdateFile());
            host.restart();
            QCOMPARE(ReadWindowSize(host.Env().Settings()), size);
        }
    }

    // The largest feature window at the size chosen leaves a tenth of the screen free.
    void automaticSizeFitsTheScreen_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("size");
        QTest::newRow("640x480") << QSize(640, 452) << 100;
        QTest::newRow("1366x768") << QSize(1366, 728) << 100;
        QTest::newRow("1280x1024") << QSize(1280, 994) << 150;
        QTest::newRow("1920x1080") << QSize(1920, 1050) << 150;
        QTest::newRow("2560x1440") << QSize(2560, 1410) << 200;
        QTest::newRow("3840x2160") << QSize(3840, 2130) << 200;
        QTest::newRow("tall and narrow") << QSize(900, 2000) << 100;
        QTest::newRow("no screen") << QSize() << 100;
    }

    void automaticSizeFitsTheScreen() {
        QFETCH(QSize, available);
        QFETCH(int, size);
        QCOMPARE(AutomaticWindowSize(available), size);
        QCOMPARE(EffectiveWindowSize(kAutomaticWindowSize, available), size);
        // A size of the user's own stands, whatever the screen.
        QCOMPARE(EffectiveWindowSize(125, available), 125);
    }

    // Ok stores a new choice and tells when it takes effect; Cancel and the same choice leave
    // the file alone.
    void chooserStoresANewChoice_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("messages");
        const QStringList told = {LoadStr(SWindowSizeNextStart)};
        QTest::newRow("200, Ok") << "Size200Item" << true << 200 << told;
        QTest::newRow("Automatic, Ok") << "Size0Item" << true << kAutomaticWindowSize << told;
        QTest::newRow("200, Cancel") << "Size200Item" << false << 150 << QStringList();
        QTest::newRow("same, Ok") << "Size150Item" << true << 150 << QStringList();
    }

    void chooserStoresANewChoice() {
        QFETCH(QString, item);
        QFETCH(bool, ok);
        QFETCH(int, stored);
        QFETCH(QStringList, messages);
        TestHost host;
        host.writeSettings("[Display]\nWindowSize=150\n");
        host.restart();
        MsgRecorder answers;
        bool shownChosen = false;
        WhenModalShows([&](QWidget* chooser) {
            shownChosen = Find<QRadioButton>(chooser, "Size150Item")->isChecked();
            Find<QRadioButton>(chooser, qPrintable(item))->setChecked(true);
            Click(chooser, ok ? "OkBtn" : "CancelBtn");
        });
        WindowSizeDialog::Execute(host);
        QVERIFY(shownChosen);
        QCOMPARE(answers.texts(), messages);
        host.restart();
        QCOMPARE(ReadWindowSize(host.Env().Settings()), stored);
    }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
