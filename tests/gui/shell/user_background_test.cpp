// The user's background: only regular files are read as pictures, so a settings file or a
// choice naming a FIFO, a device or a folder never blocks the program (they count as pictures
// that cannot be read); the picture shown is not read again for the same path; Default with
// no picture chosen before.
#include <sys/stat.h>
#include <QDir>
#include <QtTest>

#include "kit/settings_file.h"
#include "shell/user_background.h"
#include "support/gui_harness.h"
#include "widgets/wallpaper.h"

namespace {

QString SavePicture(const QString& path, QColor colour) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
    return path;
}

QColor Shown(const Wallpaper& wallpaper) {
    return wallpaper.picture().pixelColor(0, 0);
}

}  // namespace

class UserBackgroundTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void onlyRegularFilesAreRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("folder") << "folder";
    }

    void onlyRegularFilesAreRead() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath("picture.png");
        if (kind == "fifo") QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        if (kind == "device") path = "/dev/zero";
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("picture.png"));

        SettingsFile settings(dir.filePath("pennantry.INI"));
        settings.WriteString(MainWindowSection(), "Casey", path);
        Wallpaper wallpaper(nullptr);
        UserBackground background(wallpaper, settings);
        MsgRecorder recorder;

        // At start-up: the built-in picture, the setting kept, nothing said.
        background.Load("Casey", false);
        QVERIFY(background.DefaultShown());
        QCOMPARE(settings.ReadString(MainWindowSection(), "Casey", ""), path);
        // Chosen in the background chooser: refused, nothing changed.
        QVERIFY(!background.ShowCustom("Casey", path));
        QVERIFY(background.DefaultShown());
        QVERIFY(recorder.messages.isEmpty());
    }

    void theSamePathIsNotReadAgain() {
        QTemporaryDir dir;
        SettingsFile settings(dir.filePath("pennantry.INI"));
        const QString path = SavePicture(dir.filePath("a.png"), Qt::red);
        settings.WriteString(MainWindowSection(), "Casey", path);
        Wallpaper wallpaper(nullptr);
        UserBackground background(wallpaper, settings);
        background.Load("Casey", false);
        QCOMPARE(Shown(wallpaper), QColor(Qt::red));

        SavePicture(path, Qt::blue);
        background.Load("Casey", false);
        QCOMPARE(Shown(wallpaper), QColor(Qt::red));
        settings.WriteString(MainWindowSection(), "Casey",
                             SavePicture(dir.filePath("b.png"), Qt::blue));
        background.Load("Casey", false);
        QCOMPARE(Shown(wallpaper), QColor(Qt::blue));
    }

    void defaultWithoutAPictureBeforeWritesNoEntry() {
        QTemporaryDir dir;
        SettingsFile settings(dir.filePath("pennantry.INI"));
        Wallpaper wallpaper(nullptr);
        UserBackground background(wallpaper, settings);
        background.UseDefault("Casey");
        QVERIFY(background.DefaultShown());
        QVERIFY(background.File().isEmpty());
        QVERIFY(!wallpaper.picture().isNull());
        QVERIFY(!SettingsFile(settings.path()).SectionExists(MainWindowSection()));
    }
};

QTEST_MAIN(UserBackgroundTest)
#include "user_background_test.moc"
