/*
 * Every export goes through AskExportFile, which opens Qt's own save dialog in ExportFolder's
 * folder with a cleaned name and the kind's suffix, and stores the chosen folder in the Exports
 * section right away. ExportCsv and SavePicture build the whole file in memory and pass it to
 * WriteWhole, which commits through QSaveFile and shows its own failure. ShowExported runs only
 * after a write succeeds. TextsOf gives each kind its settings key, the string ids of its caption
 * and filter, and its suffix.
 */
#include "kit/save_file.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "kit/message_dialog.h"
#include "kit/settings_file.h"
#include "kit/string_res.h"

namespace {

// Where the settings file keeps the last folder of each kind.
const QString kExportSection = QStringLiteral("Exports");

// caption and filter are string ids for LoadStr; suffix has no dot.
struct KindTexts {
    const char* folderKey;
    int caption;
    int filter;
    const char* suffix;
};

KindTexts TextsOf(ExportKind kind) {
    switch (kind) {
        case ExportKind::kCsv:
            return {"CsvFolder", SExportCsvCaption, SCsvFilter, "csv"};
        case ExportKind::kPicture:
            return {"PictureFolder", SSavePictureCaption, SPngFilter, "png"};
        case ExportKind::kPdf:
            return {"PdfFolder", SSavePdfCaption, SPdfFilter, "pdf"};
        case ExportKind::kBackup:
            return {"BackupFolder", SBackUpCaption, SBackupFilter, "zip"};
    }
    // A value outside the enum gets the CSV texts.
    return {"CsvFolder", SExportCsvCaption, SCsvFilter, "csv"};
}

QString FirstExportFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    const QString folder = QDir(documents).filePath(QStringLiteral("Pennantry"));
    // The folder is made on every call; mkpath does nothing when it already exists.
    QDir().mkpath(folder);
    return folder;
}

// Writes the bytes in place of the file's contents; shows why when it cannot.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile replaces the target only on commit, so a failed open, a short write or a failed
    // commit leaves the old file untouched and errorString says why.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return true;
    }
    ShowMsg(FmtLoadStr(SSaveFailed, {QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                                     file.errorString()}),
            mbOk);
    return false;
}

// The name with the characters that some file systems refuse (path separators among them)
// made dashes, so that a team's name cannot point the suggestion into another folder.
QString SafeFileName(QString name) {
    // Each of these nine characters becomes "-": "Cubs 3/4" gives "Cubs 3-4".
    for (const QChar refused : QStringLiteral("\\/:*?\"<>|")) name.replace(refused, u'-');
    return name;
}

}  // namespace

QString ExportFolder(const SettingsFile& settings, ExportKind kind) {
    const QString last =
        settings.ReadString(kExportSection, QString::fromLatin1(TextsOf(kind).folderKey), {});
    // A remembered folder that has since gone falls back to the first folder, so the dialog never
    // opens in a missing place.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    return FirstExportFolder();
}

QString AskExportFile(QWidget* parent, SettingsFile& settings, ExportKind kind,
                      const QString& suggestedName) {
    const KindTexts texts = TextsOf(kind);
    QFileDialog dialog(parent, LoadStr(texts.caption), ExportFolder(settings, kind),
                       LoadStr(texts.filter));
    dialog.setObjectName("SaveFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A typed name without a suffix gets one, so "Games" saves as "Games.csv".
    dialog.setDefaultSuffix(QString::fromLatin1(texts.suffix));
    dialog.selectFile(SafeFileName(suggestedName) + u'.' + QString::fromLatin1(texts.suffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    // The folder is remembered and saved before the file is written, so it is kept even when the
    // write then fails.
    settings.WriteString(kExportSection, QString::fromLatin1(texts.folderKey),
                         QFileInfo(path).absolutePath());
    settings.UpdateFile();
    return path;
}

void ShowExported(const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (ShowMsg(FmtLoadStr(SExportSaved, {file.fileName(), QDir::toNativeSeparators(folder)}),
                mbYes | mbNo) == idYes) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
}

QString ExportName(const QString& whose, const QString& scope, const QString& what) {
    // The formatted name is cleaned as a whole, so a "/" in whose, scope or what becomes "-".
    return SafeFileName(FmtLoadStr(SExportName, {whose, scope, what}));
}

bool ExportCsv(QWidget* parent, SettingsFile& settings, const QString& suggestedName,
               const std::vector<data::CsvRecord>& records) {
    const QString path = AskExportFile(parent, settings, ExportKind::kCsv, suggestedName);
    if (path.isEmpty()) return false;
    // UTF-8 with a byte order mark, which spreadsheets need to read it as UTF-8.
    if (!WriteWhole(path, "\xEF\xBB\xBF" + QByteArray::fromStdString(data::CsvText(records)))) {
        return false;
    }
    ShowExported(path);
    return true;
}

bool SavePicture(QWidget* parent, SettingsFile& settings, const QString& suggestedName,
                 const QPixmap& picture) {
    const QString path = AskExportFile(parent, settings, ExportKind::kPicture, suggestedName);
    if (path.isEmpty()) return false;
    // The PNG is encoded into memory first, so that WriteWhole can write it in one commit.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    if (!WriteWhole(path, bytes)) return false;
    ShowExported(path);
    return true;
}
