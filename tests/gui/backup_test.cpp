// Backing up, restoring and importing the data from the main window on the real record book:
// a restore brings the backed-up users back with no user open and keeps the replaced folder; a
// damaged archive changes nothing; an import carries the other installation's tables and
// settings over; the automatic backup at exit follows its switch.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "kit/message_dialog.h"
#include "kit/string_res.h"
#include "shell/automatic_backup.h"
#include "support/main_window_fixture.h"
#include "widgets/drop_down_menu.h"

namespace {

// Gathers the data of the checkable, visible entries only, leaving out other actions in the
// drop-down, so the list is just the users on offer.
QStringList EntryNames(MainWindow& form) {
    QStringList names;
    for (QAction* item : Find<DropDownMenu>(&form, "UserDropDown")->actions()) {
        if (item->isCheckable() && item->isVisible()) names << item->data().toString();
    }
    return names;
}

// A replaced data folder is kept beside the program as Data-replaced-*, so the count tells how
// many were kept.
QStringList KeptFolders(const QString& programFolder) {
    return QDir(programFolder).entryList({QStringLiteral("Data-replaced-*")}, QDir::Dirs);
}

// Automatic backups are auto-*.zip files in Data/Backups; the count shows whether one was made.
QStringList automatic_backups(const QString& programFolder) {
    return QDir(programFolder + "Data/Backups")
        .entryList({QStringLiteral("auto-*.zip")}, QDir::Files);
}

void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    // Truncate lets the file be rewritten whole; if opening fails, QVERIFY returns and nothing is
    // written.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

class BackupTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void restoreBringsTheBackedUpUsersBackAndKeepsTheReplacedData() {
        QTemporaryDir scratch;
        const QString zip = scratch.filePath("book.zip");
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        form.OpenUserClick(live.entry("Casey"));
        // The chooser returns the same file for both steps, so the restore reads back the archive
        // the backup just wrote.
        form.SetFileChooser([&](MainWindow::FileChoice) { return zip; });
        {
            MsgRecorder recorder;
            form.BackUpMenuClick();
            // The message names the file and its folder.
            QCOMPARE(recorder.texts(),
                     QStringList(
                         {FmtLoadStr(SExportSaved, {QStringLiteral("book.zip"),
                                                    QDir::toNativeSeparators(scratch.path())})}));
        }
        // Mighty is added after the backup, so the restore must remove it to leave only Casey.
        QVERIFY(form.Data().AddUser("Mighty", false));
        MsgRecorder recorder({idYes});
        form.RestoreMenuClick();
        // The answer idYes accepts the confirming question; the two messages are that question and
        // the result. Only the text before the first % is compared, because the rest is filled
        // with values.
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY(recorder.messages[1].text.startsWith(LoadStr(SRestoreDone).section(u'%', 0, 0)));
        QCOMPARE(EntryNames(form), QStringList({"Casey"}));
        QVERIFY(!form.User().IsOpen());
        // With no user open, the title falls back to the bare product name.
        QCOMPARE(form.windowTitle(), LoadStr(SProductName));
        QCOMPARE(KeptFolders(live.programFolder()).size(), 1);
        QCOMPARE(form.Data().UserCount(), 1);
    }

    void damagedArchiveIsRefusedAndChangesNothing() {
        QTemporaryDir scratch;
        // The bytes start with the zip local-file signature but hold no archive, so the file
        // passes a signature check yet cannot be opened.
        WriteText(scratch.filePath("bad.zip"), "PK\x03\x04 no archive at all");
        LiveMainWindow live;
        live.storeUsers({"Casey", "Mighty"});
        MainWindow& form = live.start();
        form.OpenUserClick(live.entry("Casey"));
        form.SetFileChooser([&](MainWindow::FileChoice) { return scratch.filePath("bad.zip"); });
        MsgRecorder recorder({idYes});
        form.RestoreMenuClick();
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY(recorder.messages[1].text.startsWith(LoadStr(SRestoreRefused).section(u'%', 0, 0)));
        QCOMPARE(EntryNames(form), QStringList({"Casey", "Mighty"}));
        QCOMPARE(form.User().Name(), QStringLiteral("Casey"));
        QVERIFY(KeptFolders(live.programFolder()).isEmpty());
        // Neither a kept folder nor a leftover incoming folder may remain after a refused restore.
        QVERIFY(!QDir(live.programFolder() + "Data.incoming").exists());
    }

    // The other installation: a folder holding "Data" and its settings file, one user with a
    // background that exists here and one whose picture lies on another system.
    void importBringsTheTablesAndTheSettingsOver() {
        QTemporaryDir other;
        {
            // The inner scope closes the other book before the import reads it.
            data::RecordBook records(other.path().toStdString());
            records.UserTable().Insert();
            records.UserTable().FieldByName("User").SetValue(std::string("Veteran"));
            records.UserTable().Post();
        }
        const QString picture = other.filePath("field.png");
        WriteText(picture, "a picture");
        // Veteran's picture exists on this system while Ghost's path does not; the tie setting
        // must come over too.
        WriteText(other.filePath("PENNANT.INI"),
                  "[TieGame]\nAllowed=1\n[TMainForm]\nVeteran=" + picture.toUtf8() +
                      "\nGhost=C:\\Pics\\ghost.bmp\n");
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        form.SetFileChooser([&](MainWindow::FileChoice) { return other.path(); });
        MsgRecorder recorder({idYes});
        form.ImportMenuClick();
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY(recorder.messages[1].text.startsWith(LoadStr(SImportDone).section(u'%', 0, 0)));
        QCOMPARE(EntryNames(form), QStringList({"Veteran"}));
        QVERIFY(live.env().options.ties_allowed);
        QCOMPARE(live.env().Settings().ReadString("TMainForm", "Veteran", ""), picture);
        // Ghost's entry is dropped because its picture is absent here, so the fallback is
        // returned.
        QCOMPARE(live.env().Settings().ReadString("TMainForm", "Ghost", "none"),
                 QStringLiteral("none"));
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);  // the data it replaced
        // The import keeps the replaced folder as a restore does.
        QCOMPARE(KeptFolders(live.programFolder()).size(), 1);
    }

    void automaticBackupAtExitFollowsItsSwitch() {
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        const std::time_t now = std::time(nullptr);
        // The time is passed in, so the checks need no waiting: the first call makes one backup,
        // and a second call a minute later makes none.
        BackUpIfDue(form.Data(), live.env(), now);
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);
        BackUpIfDue(form.Data(), live.env(), now + 60);  // not a week later
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);

        auto* automatic = Find<QAction>(&form, "AutoBackupMenu");
        QVERIFY(automatic->isChecked());
        // Choosing the checked entry turns automatic backups off, and the switch is written to the
        // settings file at once.
        Find<DropDownMenu>(&form, "UtilityDropDown")->choose(automatic);
        QVERIFY(!live.env().options.automatic_backups);
        QCOMPARE(SettingsFile(live.settingsPath()).ReadBool("Backup", "Automatic", true), false);
        // Eight days is past a week, so only the switch stops a backup here.
        BackUpIfDue(form.Data(), live.env(), now + 8 * 24 * 60 * 60);
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);
    }
};

QTEST_MAIN(BackupTest)
#include "backup_test.moc"
