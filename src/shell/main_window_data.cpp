// The main window's data safety: backing the data up, restoring a backup and importing the
// data of another installation. A restore or import checks what it brings in on a staged copy
// while the data in use stays open and untouched; only then is the data closed, the folder
// swapped (data/folder_swap.h) and the data opened again, with no user open.

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalBlocker>
#include <ctime>
#include <exception>
#include <optional>

#include "data/data_backup.h"
#include "data/folder_swap.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "shell/data_link.h"
#include "shell/imported_settings.h"
#include "shell/main_window.h"
#include "shell/missing_pictures.h"
#include "widgets/drop_down_menu.h"

namespace {

std::string Std(const QString& text) {
    return text.toStdString();
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A reason the data layer gives, as a sentence of a message.
QString Sentence(const std::string& reason) {
    QString text = QString::fromStdString(reason);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// Messages name a file or folder by its name alone: a whole path does not fit the message
// dialog, and the user chose the place or it lies beside the data.
QString NameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// What a restore or an import says of the pictures it has staged to come along with the
// swap: a line after its message, none when no picture comes.
QString PicturesBroughtLine(const QString& dataFolder) {
    const qsizetype count =
        QDir(Text(data::StagedPicturesOf(Std(dataFolder)))).entryList(QDir::Files).size();
    if (count == 0) return {};
    return u'\n' + (count == 1 ? LoadStr(SPictureBrought)
                               : FmtLoadStr(SPicturesBrought, {QString::number(count)}));
}

}  // namespace

std::string MainWindow::Staged(std::optional<data::DataFolderLock>& change,
                               const std::function<std::string()>& stage) {
    try {
        change.emplace(Std(env_.DataFolder()));
        return stage();
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

QString MainWindow::ChooseFile(FileChoice choice) {
    if (choose_file_) return choose_file_(choice);
    const QString backups = Text(data::BackupsFolderOf(Std(env_.DataFolder())));
    switch (choice) {
        case FileChoice::BackupTarget:
            return AskExportFile(
                this, env_.Settings(), ExportKind::kBackup,
                QFileInfo(Text(data::BackupFileName(std::time(nullptr)))).completeBaseName());
        case FileChoice::BackupSource:
            return QFileDialog::getOpenFileName(this, LoadStr(SRestoreCaption),
                                                QDir(backups).exists() ? backups : QDir::homePath(),
                                                LoadStr(SBackupFilter));
        case FileChoice::ImportFolder:
            return QFileDialog::getExistingDirectory(this, LoadStr(SImportCaption),
                                                     QDir::homePath());
    }
    return {};
}

void MainWindow::BackUpMenuClick() {
    if (!data_.TablesIdle()) {
        ShowMsg(LoadStr(SSaveOrCancel), mbOk);
        return;
    }
    const QString target = ChooseFile(FileChoice::BackupTarget);
    if (target.isEmpty()) return;
    // The archive takes the settings as they are now.
    env_.Settings().UpdateFile();
    QStringList missing;
    try {
        WaitCursor hourglass;
        missing = data_.BackUp(target, env_.Settings().path(), env_.options.backup_pictures);
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(SBackupFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return;
    }
    ShowMissingPictures(missing);
    ShowExported(target);
}

QString MainWindow::ReplaceData(
    data::DataFolderLock&& change,
    const std::function<std::string(const data::DataFolderLock&)>& replace) {
    // The kept folder takes the settings as they are now.
    env_.Settings().UpdateFile();
    ShowNoUser();
    for (QAction* entry : user_items_->actions()) RemoveUserItem(entry->data().toString());
    SingleUserItem = nullptr;
    QString kept;
    WaitCursor hourglass;
    data_.Close();
    try {
        const data::DataFolderLock held = std::move(change);
        kept = Text(replace(held));
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(SReplaceFailed, {QString::fromUtf8(failure.what())}), mbOk);
    }
    try {
        data_.Reopen();
    } catch (const std::exception& failure) {
        // Without its data the program cannot go on; the next start says why again.
        ShowMsg(FmtLoadStr(SDataOpenFailed, {QString::fromUtf8(failure.what())}), mbOk);
        close();
        return {};
    }
    env_.Settings() = SettingsFile(env_.Settings().path());
    env_.options = ProgramOptions::Read(env_.Settings());
    // The switches show the options the settings now hold, without acting on them.
    const auto show = [this](const char* name, bool on) {
        auto* item = UtilityDropDown->findChild<QAction*>(QLatin1String(name));
        const QSignalBlocker quiet(item);
        item->setChecked(on);
    };
    show("AutoBackupMenu", env_.options.automatic_backups);
    show("BackupPicturesMenu", env_.options.backup_pictures);
    show("KeepPictureCopiesMenu", env_.options.keep_picture_copies);
    return kept;
}

void MainWindow::RestoreMenuClick() {
    if (!data_.TablesIdle()) {
        ShowMsg(LoadStr(SSaveOrCancel), mbOk);
        return;
    }
    const QString archive = ChooseFile(FileChoice::BackupSource);
    if (archive.isEmpty()) return;
    if (ShowMsg(FmtLoadStr(SRestoreQuestion, {NameOf(archive)}), mbYes | mbNo) != idYes) return;
    CloseFeatureWindows(false);
    std::optional<data::DataFolderLock> change;
    std::string problem;
    {
        WaitCursor hourglass;
        problem = Staged(change, [&] { return data::StageRestore(*change, Std(archive), true); });
    }
    if (!problem.empty()) {
        ShowMsg(FmtLoadStr(SRestoreRefused, {Sentence(problem)}), mbOk);
        return;
    }
    const QString brought = PicturesBroughtLine(env_.DataFolder());
    const QString kept = ReplaceData(std::move(*change), [&](const data::DataFolderLock& held) {
        return data::ReplaceData(held, Std(env_.Settings().path()));
    });
    if (!kept.isEmpty()) ShowMsg(FmtLoadStr(SRestoreDone, {NameOf(kept)}) + brought, mbOk);
}

void MainWindow::ImportMenuClick() {
    if (!data_.TablesIdle()) {
        ShowMsg(LoadStr(SSaveOrCancel), mbOk);
        return;
    }
    const QString chosen = ChooseFile(FileChoice::ImportFolder);
    if (chosen.isEmpty()) return;
    const data::ImportSource source = data::FindImportSource(Std(chosen));
    if (source.data_folder.empty()) {
        ShowMsg(FmtLoadStr(SImportNoData, {NameOf(chosen)}), mbOk);
        return;
    }
    if (ShowMsg(FmtLoadStr(SImportQuestion, {NameOf(chosen)}), mbYes | mbNo) != idYes) return;
    CloseFeatureWindows(false);
    const std::string target = Std(env_.DataFolder());
    std::optional<data::DataFolderLock> change;
    std::string problem;
    {
        WaitCursor hourglass;
        problem = Staged(change, [&] { return data::StageImport(source, *change); });
        if (problem.empty()) problem = StageImportedSettings();
        if (problem.empty()) {
            // The data in use, backed up beside the automatic backups before it is replaced.
            env_.Settings().UpdateFile();
            try {
                data::TakeAutomaticBackup(target, std::time(nullptr),
                                          [&](const std::string& backup) {
                                              data_.BackUp(Text(backup), env_.Settings().path(),
                                                           env_.options.backup_pictures);
                                          });
            } catch (const std::exception& failure) {
                problem = failure.what();
            }
        }
    }
    if (!problem.empty()) {
        ShowMsg(FmtLoadStr(SImportRefused, {Sentence(problem)}), mbOk);
        return;
    }
    // The settings the import staged go in with the data, in the one swap.
    const QString brought = PicturesBroughtLine(env_.DataFolder());
    const QString kept = ReplaceData(std::move(*change), [&](const data::DataFolderLock& held) {
        return data::ReplaceData(held, Std(env_.Settings().path()));
    });
    if (!kept.isEmpty()) ShowMsg(FmtLoadStr(SImportDone, {NameOf(kept)}) + brought, mbOk);
}

std::string MainWindow::StageImportedSettings() {
    const std::string target = Std(env_.DataFolder());
    const QString imported = Text(data::ImportedSettingsOf(target));
    if (!QFileInfo::exists(imported)) return {};
    const QString staged = Text(data::StagedSettingsOf(target));
    const auto there = [&](const QString& picture) {
        return QFileInfo(picture).isFile() || data::ComesWithSwap(target, Std(picture));
    };
    if (::StageImportedSettings(env_.Settings(), SettingsFile(imported), staged, there)) return {};
    return "the settings file " + Std(staged) + " could not be written";
}

void MainWindow::BackupPicturesMenuClick(bool on) {
    env_.options.backup_pictures = on;
    env_.Settings().WriteBool(QStringLiteral("Backup"), QStringLiteral("Pictures"), on);
    env_.Settings().UpdateFile();
}

void MainWindow::KeepPictureCopiesMenuClick(bool on) {
    env_.options.keep_picture_copies = on;
    env_.Settings().WriteBool(QStringLiteral("Photos"), QStringLiteral("KeepCopy"), on);
    env_.Settings().UpdateFile();
}

void MainWindow::AutoBackupMenuClick(bool on) {
    env_.options.automatic_backups = on;
    env_.Settings().WriteBool(QStringLiteral("Backup"), QStringLiteral("Automatic"), on);
    env_.Settings().UpdateFile();
}
