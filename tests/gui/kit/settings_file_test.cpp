// The settings file: defaults, bad files, names without regard to case, 1/0 booleans, and
// writing the file back in one step.
#include <QtTest>

#include "kit/program_env.h"
#include "kit/settings_file.h"

namespace {

// Creates pennantry.INI in the given folder and returns its path even when opening fails. In that
// case nothing is written, and the settings object then reads a missing file.
QString Write(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("pennantry.INI"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    return path;
}

// Returns an empty array when the file cannot be opened, so a comparison fails instead of the read
// stopping the run.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
  private slots:
    // The part after the last dot of the file name is replaced by ".INI", or ".INI" is added when
    // there is none. A dot in a folder name is not taken as an extension.
    void settingsPathReplacesTheExtension_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("settings");
        QTest::newRow("no extension") << "/opt/p/pennantry"
                                      << "/opt/p/pennantry.INI";
        QTest::newRow("extension") << "/opt/p/pennantry.exe"
                                   << "/opt/p/pennantry.INI";
        QTest::newRow("dotted folder") << "/opt/p.q/pennantry"
                                       << "/opt/p.q/pennantry.INI";
    }

    void settingsPathReplacesTheExtension() {
        QFETCH(QString, program);
        QFETCH(QString, settings);
        QCOMPARE(SettingsPathFor(program), settings);
    }

    // Every row reads "Tips"/"ShowTips" (default true) and "TieGame"/"Allowed" (default
    // false) from a file with the given content.
    void readsWithDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("showTips");
        QTest::addColumn<bool>("ties");
        QTest::newRow("empty file") << QByteArray() << true << false;
        QTest::newRow("set") << QByteArray("[Tips]\nShowTips=0\n[TieGame]\nAllowed=1\n") << false
                             << true;
        // Any integer other than zero reads as true, here -7.
        QTest::newRow("any other number is true")
            << QByteArray("[TieGame]\nAllowed=-7\n") << true << true;
        QTest::newRow("other case")
            << QByteArray("[tips]\nSHOWTIPS=0\n[TIEGAME]\nallowed=1\n") << false << true;
        // "yes" and an empty value are not integers, so both defaults apply.
        QTest::newRow("not a number")
            << QByteArray("[Tips]\nShowTips=yes\n[TieGame]\nAllowed=\n") << true << false;
        // A key before any section header belongs to no section, and the later empty [Tips] has no
        // ShowTips.
        QTest::newRow("key outside a section")
            << QByteArray("ShowTips=0\n[Tips]\n") << true << false;
        // The explicit length is needed because the text starts with a zero byte, which would end
        // a plain C-string conversion at once. sizeof counts the terminating zero, hence the minus
        // one. The header "[Tips" is never closed, so ShowTips=0 does not land in Tips.
        static constexpr char kGarbage[] = "\x00\xff\xfe[[[\n=\n\x01=\x02\n[Tips\nShowTips=0";
        QTest::newRow("garbage") << QByteArray(kGarbage, sizeof kGarbage - 1) << true << false;
        // Carriage returns before the line feeds must not become part of names or values.
        QTest::newRow("windows line ends")
            << QByteArray("[Tips]\r\nShowTips=0\r\n[TieGame]\r\nAllowed=1\r\n") << false << true;
    }

    // Each row gets a fresh folder, and the file is loaded when the SettingsFile is constructed.
    void readsWithDefaults() {
        QFETCH(QByteArray, content);
        QFETCH(bool, showTips);
        QFETCH(bool, ties);
        QTemporaryDir dir;
        const SettingsFile settings(Write(dir, content));
        QCOMPARE(settings.ReadBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), true),
                 showTips);
        QCOMPARE(settings.ReadBool(QStringLiteral("TieGame"), QStringLiteral("Allowed"), false),
                 ties);
    }

    // A missing file and a path naming a folder both give back the caller's default for every read
    // kind, here true, an empty string and 5.
    void missingOrUnreadableFileGivesDefaults() {
        QTemporaryDir dir;
        const SettingsFile missing(dir.filePath(QStringLiteral("none.INI")));
        QCOMPARE(missing.ReadBool(QStringLiteral("BatSound"), QStringLiteral("Use"), true), true);
        QCOMPARE(
            missing.ReadString(QStringLiteral("TMainForm"), QStringLiteral("Casey"), QString()),
            QString());
        const SettingsFile folder(dir.path());  // a folder cannot be read as a file
        QCOMPARE(folder.ReadInteger(QStringLiteral("Tips"), QStringLiteral("ShowTips"), 5), 5);
    }

    // Writing with another case updates the existing [Wizard] WizardRan and keeps its first
    // spelling. New sections follow in the order written, each ends with a blank line, true and
    // false become 1 and 0, and a value with a space is written as it stands.
    void writesBooleansAsOneAndZeroKeepingFirstSpelling() {
        QTemporaryDir dir;
        const QString path = Write(dir, "[Wizard]\nWizardRan=0\n");
        SettingsFile settings(path);
        settings.WriteBool(QStringLiteral("WIZARD"), QStringLiteral("wizardran"), true);
        settings.WriteBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), false);
        settings.WriteString(QStringLiteral("TMainForm"), QStringLiteral("Casey"),
                             QStringLiteral("/p/a b.png"));
        // Until UpdateFile, the writes change only the loaded copy; the failed update further down
        // leaves the file as it was.
        QVERIFY(settings.UpdateFile());
        QCOMPARE(Read(path), QByteArray("[Wizard]\nWizardRan=1\n\n[Tips]\nShowTips=0\n\n"
                                        "[TMainForm]\nCasey=/p/a b.png\n\n"));
        const SettingsFile again(path);
        QCOMPARE(again.ReadString(QStringLiteral("tmainform"), QStringLiteral("CASEY"), QString()),
                 QStringLiteral("/p/a b.png"));
    }

    // DeleteKey and EraseSection match names without regard to case. Deleting one key leaves its
    // section and the other keys, so Babe still reads "y" while Casey falls back to "-".
    void deletesKeysAndSections() {
        QTemporaryDir dir;
        SettingsFile settings(
            Write(dir, "[TMainForm]\nCasey=x\nBabe=y\n[TJournalForm-Casey]\nTop=1\n"));
        settings.DeleteKey(QStringLiteral("tmainform"), QStringLiteral("casey"));
        settings.EraseSection(QStringLiteral("TJOURNALFORM-CASEY"));
        QVERIFY(!settings.SectionExists(QStringLiteral("TJournalForm-Casey")));
        QVERIFY(settings.SectionExists(QStringLiteral("TMainForm")));
        QCOMPARE(settings.ReadString(QStringLiteral("TMainForm"), QStringLiteral("Casey"),
                                     QStringLiteral("-")),
                 QStringLiteral("-"));
        QCOMPARE(
            settings.ReadString(QStringLiteral("TMainForm"), QStringLiteral("Babe"), QString()),
            QStringLiteral("y"));
    }

    // The file is replaced in one step: no half-written file and no stray temporary file
    // is ever left behind, and a write that cannot happen says so and keeps the old file.
    void writesTheFileInOneStep() {
        QTemporaryDir dir;
        const QString path = Write(dir, "[Tips]\nShowTips=1\n");
        SettingsFile settings(path);
        settings.WriteBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), false);
        QVERIFY(settings.UpdateFile());
        // Listing hidden files as well shows that no temporary file, even a hidden one, remains
        // beside the settings file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"pennantry.INI"});
        QCOMPARE(Read(path), QByteArray("[Tips]\nShowTips=0\n\n"));

        // A file in a folder that does not exist cannot be written, and UpdateFile reports false.
        const SettingsFile nowhere(dir.filePath(QStringLiteral("missing/pennantry.INI")));
        QVERIFY(!nowhere.UpdateFile());

        // Removing write permission from the folder makes replacing the file in it fail.
        // Permissions are restored before the skip so that QTemporaryDir can still remove the
        // folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        settings.WriteBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), true);
        const bool written = settings.UpdateFile();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (written) QSKIP("the folder stays writable for this user (root)");
        // After the failed update the file still holds the earlier ShowTips=0.
        QCOMPARE(Read(path), QByteArray("[Tips]\nShowTips=0\n\n"));
    }

    // A portable copy keeps its files beside the program; an installed one in the user's XDG
    // folders; --data names another record book, with its own settings file, while the screen's
    // settings stay in the usual one.
    void placesFollowWritabilityAndTheDataOption_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("dataOption");
        QTest::addColumn<QString>("user_folder");
        QTest::addColumn<QString>("settings_file");
        QTest::addColumn<QString>("screen_settings_file");
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QByteArray>("configHome");
        const QString home = QDir::homePath();
        QTest::newRow("portable") << true << ""
                                  << "/opt/p/"
                                  << "/opt/p/pennantry.INI"
                                  << "/opt/p/pennantry.INI" << QByteArray("/xdg/data")
                                  << QByteArray("/xdg/config");
        // An installed copy keeps its data under the data home and its settings under the config
        // home, each in a pennantry folder.
        QTest::newRow("installed") << false << ""
                                   << "/xdg/data/pennantry/"
                                   << "/xdg/config/pennantry/pennantry.INI"
                                   << "/xdg/config/pennantry/pennantry.INI"
                                   << QByteArray("/xdg/data") << QByteArray("/xdg/config");
        // The window size belongs to the screen, not to the book: it stays in the usual file.
        QTest::newRow("portable, --data")
            << true << "/media/old"
            << "/media/old/"
            << "/media/old/pennantry.INI"
            << "/opt/p/pennantry.INI" << QByteArray("/xdg/data") << QByteArray("/xdg/config");
        // The option's trailing slash is kept as given, and in the portable row one is added, so
        // both give "/media/old/".
        QTest::newRow("installed, --data") << false << "/media/old/"
                                           << "/media/old/"
                                           << "/media/old/pennantry.INI"
                                           << "/xdg/config/pennantry/pennantry.INI"
                                           << QByteArray("/xdg/data") << QByteArray("/xdg/config");
        // A relative XDG value is ignored: the defaults under the home folder are used.
        QTest::newRow("installed, relative XDG") << false << "" << home + "/.local/share/pennantry/"
                                                 << home + "/.config/pennantry/pennantry.INI"
                                                 << home + "/.config/pennantry/pennantry.INI"
                                                 << QByteArray("data") << QByteArray("./config");
        // Empty XDG values fall back to the home defaults, like the relative ones above.
        QTest::newRow("installed, empty XDG")
            << false << "" << home + "/.local/share/pennantry/"
            << home + "/.config/pennantry/pennantry.INI"
            << home + "/.config/pennantry/pennantry.INI" << QByteArray() << QByteArray();
    }

    // The XDG variables are set only around PlacesFor and removed before any comparison, so a
    // failing QCOMPARE, which leaves the slot at once, cannot leave them set for later slots.
    void placesFollowWritabilityAndTheDataOption() {
        QFETCH(bool, writable);
        QFETCH(QString, dataOption);
        QFETCH(QString, user_folder);
        QFETCH(QString, settings_file);
        QFETCH(QString, screen_settings_file);
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, configHome);
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("XDG_CONFIG_HOME", configHome);
        // The program sits in "/opt/p/", which is the folder the portable rows expect.
        const ProgramPlaces places = PlacesFor("/opt/p/pennantry", writable, dataOption);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(places.user_folder, user_folder);
        QCOMPARE(places.settings_file, settings_file);
        QCOMPARE(places.screen_settings_file, screen_settings_file);
    }

    // An installed program (its resources in ../share/pennantry) writes to the XDG folders
    // even when it could write beside itself, as root can in /usr/bin.
    void anInstalledProgramNeverWritesBesideItself() {
        // A usr/bin with a sibling usr/share/pennantry marks the program as installed. The
        // temporary folder is writable, so writability alone would have chosen the portable place.
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("usr/bin"));
        QVERIFY(QDir(root.path()).mkpath("usr/share/pennantry"));
        const QString program = root.filePath("usr/bin/pennantry");
        qputenv("XDG_DATA_HOME", root.filePath("home/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", root.filePath("home/config").toUtf8());
        {
            // The inner scope ends env before the variables are removed and usr/bin is listed, so
            // whatever it does up to its destruction is covered by the check.
            const ProgramEnv env(program);
            QCOMPARE(env.UserFolder(), root.filePath("home/data/pennantry/"));
            QCOMPARE(env.Settings().path(), root.filePath("home/config/pennantry/pennantry.INI"));
        }
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        // Nothing is created in usr/bin, not even the program file itself, so any entry there
        // would have been written by ProgramEnv.
        QCOMPARE(QDir(root.filePath("usr/bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Every user name is a key of the background section and part of per-user section
    // names; each must read back as it was written, and the file stays a plain INI file.
    void everyNameRoundTripsAsKeyAndSection_data() {
        // The names carry leading, trailing or only spaces, a tab, '=', ';', brackets and percent
        // sequences. INI syntax would trim or split on these, and percent forms must not be turned
        // into other characters when read back.
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"Casey", " Casey", "Casey ", "\tCasey", "A=B", ";Casey", "[Casey]", "Ca;se[y]",
              "100%", "%3D", "%253D", "%41", "  ", "=", "Joe Smith"}) {
            // Each name also serves as the row's tag.
            QTest::newRow(name) << QString::fromUtf8(name);
        }
    }

    void everyNameRoundTripsAsKeyAndSection() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pennantry.INI"));
        SettingsFile written(path);
        written.WriteString("TMainForm", name, "/pictures/a b.png");
        written.WriteString("TJournalForm-" + name, "Top", "7");
        QVERIFY(written.UpdateFile());

        const SettingsFile read(path);
        QCOMPARE(read.ReadString("TMainForm", name, "gone"), QString("/pictures/a b.png"));
        QCOMPARE(read.ReadString("TJournalForm-" + name, "Top", "gone"), QString("7"));
        // Exactly one key line and two sections: nothing split, skipped or merged.
        const QList<QByteArray> lines = Read(path).split('\n');
        // Only the two section headers may start with '['. A key such as "[Casey]" written bare
        // would make a third such line, so this count also shows that it is escaped.
        QCOMPARE(std::count_if(lines.begin(), lines.end(),
                               [](const QByteArray& line) { return line.startsWith('['); }),
                 2);
    }

    // Files that never used the escape read as they stand.
    void namesWithoutEscapesReadAsWritten() {
        QTemporaryDir dir;
        // Bare names with ';' and '%' and a literal "%41" must read back unchanged, not decoded.
        const QString path = Write(dir, "[TMainForm]\nJoe;Smith=/a.png\n50%=/b.png\n%41=/c.png\n");
        const SettingsFile read(path);
        QCOMPARE(read.ReadString("TMainForm", "Joe;Smith", ""), QString("/a.png"));
        QCOMPARE(read.ReadString("TMainForm", "50%", ""), QString("/b.png"));
        QCOMPARE(read.ReadString("TMainForm", "%41", ""), QString("/c.png"));
    }
};

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
