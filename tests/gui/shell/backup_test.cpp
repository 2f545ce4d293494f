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
#include "shell/book_link.h"
#include "support/main_window_fixture.h"
#include "widgets/drop_down_menu.h"

namespace {

QStringList EntryNames(MainWindow& form) {
    QStringList names;
    for (QAction* item : Find<DropDownMenu>(&form, "UserDropDown")->actions()) {
        if (item->isCheckable() && item->isVisible()) names << item->data().toString();
    }
    return names;
}

QStringList KeptFolders(const QString& programFolder) {
    return QDir(programFolder).entryList({QStringLiteral("Data-replaced-*")}, QDir::Dirs);
}

QStringList automatic_backups(const QString& programFolder) {
    return QDir(programFolder + "Data/Backups")
        .entryList({QStringLiteral("auto-*.zip")}, QDir::Files);
}

void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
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
        QVERIFY(form.Data().AddUser("Mighty", false));
        MsgRecorder recorder({idYes});
        form.RestoreMenuClick();
        QCOMPARE(recorder.messages.size(), 2);
        QCOMPARE(KeptFolders(live.programFolder()).size(), 1);
        // No picture came along, so the message says nothing of pictures.
        QCOMPARE(recorder.messages[1].text,
                 FmtLoadStr(SRestoreDone, {KeptFolders(live.programFolder()).front()}));
        QCOMPARE(EntryNames(form), QStringList({"Casey"}));
        QVERIFY(!form.User().IsOpen());
        QCOMPARE(form.windowTitle(), LoadStr(SProductName));
        QCOMPARE(form.Data().UserCount(), 1);
    }

    // A photo whose picture is gone is named in a message of its own; the backup is written.
    // With the switch off no picture is looked for.
    void missingPictureIsNamedAndTheSwitchLeavesPicturesOut() {
        QTemporaryDir scratch;
        const QString zip = scratch.filePath("book.zip");
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        form.OpenUserClick(live.entry("Casey"));
        data::EngineTable& photos = live.records().PhotoTable();
        photos.Insert();
        photos.FieldByName("UserNum").SetValue(
            live.records().UserTable().FieldByName("UserNum").AsInteger());
        photos.FieldByName("Photo").SetValue(scratch.filePath("gone.jpg").toStdString());
        photos.Post();
        form.SetFileChooser([&](MainWindow::FileChoice) { return zip; });
        {
            MsgRecorder recorder;
            form.BackUpMenuClick();
            QCOMPARE(recorder.texts().size(), 2);
            QCOMPARE(recorder.texts()[0],
                     "1 picture could not be found and is not in the backup: " +
                         scratch.filePath("gone.jpg"));
            QVERIFY(QFile::exists(zip));
        }
        Find<DropDownMenu>(&form, "UtilityDropDown")
            ->findChild<QAction*>(QStringLiteral("BackupPicturesMenu"))
            ->toggle();
        QVERIFY(!live.env().options.backup_pictures);
        {
            MsgRecorder recorder;
            form.BackUpMenuClick();
            QCOMPARE(recorder.texts().size(), 1);  // only where the backup went
        }
    }

    // Copies a sync service made beside the tables are named before the data opens; "no"
    // leaves the folder unopened, "yes" opens it; nothing is deleted or renamed.
    void conflictCopiesAreNamedBeforeOpening() {
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        WriteText(live.programFolder() + "Data/Games (conflicted copy 2026-05-01).DAT", "x");
        BookLink link;
        {
            MsgRecorder recorder({idNo});
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, link.Open(live.programFolder(), {}, {}));
            QCOMPARE(recorder.messages.size(), 1);
            QVERIFY(recorder.texts()[0].contains(
                "Games (conflicted copy 2026-05-01).DAT: a copy of the table file Games.DAT"));
        }
        {
            MsgRecorder recorder({idYes});
            link.Open(live.programFolder(), {}, {});
            QCOMPARE(link.UserCount(), 1);
            QVERIFY(QFile::exists(live.programFolder() + "Data/Pennantry.LEASE"));
            link.Close();
            QVERIFY(!QFile::exists(live.programFolder() + "Data/Pennantry.LEASE"));
        }
        QVERIFY(
            QFile::exists(live.programFolder() + "Data/Games (conflicted copy 2026-05-01).DAT"));
    }

    void damagedArchiveIsRefusedAndChangesNothing() {
        QTemporaryDir scratch;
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
        QVERIFY(!QDir(live.programFolder() + "Data.incoming").exists());
    }

    // The other installation: a folder holding "Data" and its settings file, one user with a
    // background that exists here, one whose picture lies on another system and one whose
    // picture the installation keeps in its own "Pictures" folder, which comes along.
    void importBringsTheTablesAndTheSettingsOver() {
        QTemporaryDir other;
        {
            data::RecordBook records(other.path().toStdString());
            records.UserTable().Insert();
            records.UserTable().FieldByName("User").SetValue(std::string("Veteran"));
            records.UserTable().Post();
        }
        const QString picture = other.filePath("field.png");
        WriteText(picture, "a picture");
        QVERIFY(QDir(other.path()).mkpath("Pictures"));
        WriteText(other.filePath("Pictures/rookie.png"), "the rookie's picture");
        WriteText(other.filePath("PENNANT.INI"),
                  "[TieGame]\nAllowed=1\n[TMainForm]\nVeteran=" + picture.toUtf8() +
                      "\nGhost=C:\\Pics\\ghost.bmp\nRookie=D:\\Old\\Pictures\\rookie.png\n");
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        form.SetFileChooser([&](MainWindow::FileChoice) { return other.path(); });
        MsgRecorder recorder({idYes});
        form.ImportMenuClick();
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY(recorder.messages[1].text.startsWith(LoadStr(SImportDone).section(u'%', 0, 0)));
        QVERIFY(recorder.messages[1].text.endsWith("\n" + LoadStr(SPictureBrought)));
        QCOMPARE(EntryNames(form), QStringList({"Veteran"}));
        QVERIFY(live.env().options.ties_allowed);
        QCOMPARE(live.env().Settings().ReadString("TMainForm", "Veteran", ""), picture);
        QCOMPARE(live.env().Settings().ReadString("TMainForm", "Ghost", "none"),
                 QStringLiteral("none"));
        const QString rookie = live.env().Settings().ReadString("TMainForm", "Rookie", "");
        QCOMPARE(rookie, QDir(live.programFolder()).filePath("Pictures/rookie.png"));
        QFile brought(rookie);
        QVERIFY(brought.open(QIODevice::ReadOnly));
        QCOMPARE(brought.readAll(), QByteArray("the rookie's picture"));
        QCOMPARE(SettingsFile(live.settingsPath()).ReadString("TMainForm", "Rookie", ""), rookie);
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);  // the data it replaced
        QCOMPARE(KeptFolders(live.programFolder()).size(), 1);
    }

    void automaticBackupAtExitFollowsItsSwitch() {
        LiveMainWindow live;
        live.storeUsers({"Casey"});
        MainWindow& form = live.start();
        const std::time_t now = std::time(nullptr);
        BackUpIfDue(form.Data(), live.env(), now);
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);
        BackUpIfDue(form.Data(), live.env(), now + 60);  // not a week later
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);

        auto* automatic = Find<QAction>(&form, "AutoBackupMenu");
        QVERIFY(automatic->isChecked());
        Find<DropDownMenu>(&form, "UtilityDropDown")->choose(automatic);
        QVERIFY(!live.env().options.automatic_backups);
        QCOMPARE(SettingsFile(live.settingsPath()).ReadBool("Backup", "Automatic", true), false);
        BackUpIfDue(form.Data(), live.env(), now + 8 * 24 * 60 * 60);
        QCOMPARE(automatic_backups(live.programFolder()).size(), 1);
    }
};

QTEST_MAIN(BackupTest)
#include "backup_test.moc"
