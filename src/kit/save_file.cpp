#include "kit/save_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>

#include "kit/message_dialog.h"
#include "kit/string_res.h"

namespace {

// Writes the bytes in place of the file's contents; shows why when it cannot.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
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
    for (const QChar refused : QStringLiteral("\\/:*?\"<>|")) name.replace(refused, u'-');
    return name;
}

}  // namespace

QString AskSaveFile(QWidget* parent, int caption, int filter, const QString& suggestedName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog dialog(parent, LoadStr(caption), folder, LoadStr(filter));
    dialog.setObjectName("SaveFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    dialog.selectFile(SafeFileName(suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool ExportCsv(QWidget* parent, const QString& suggestedName,
               const std::vector<data::CsvRecord>& records) {
    const QString path = AskSaveFile(parent, SExportCsvCaption, SCsvFilter, suggestedName);
    if (path.isEmpty()) return false;
    // UTF-8 with a byte order mark, which spreadsheets need to read it as UTF-8.
    return WriteWhole(path, "\xEF\xBB\xBF" + QByteArray::fromStdString(data::CsvText(records)));
}

bool SavePicture(QWidget* parent, const QString& suggestedName, const QPixmap& picture) {
    const QString path = AskSaveFile(parent, SSavePictureCaption, SPngFilter, suggestedName);
    if (path.isEmpty()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return WriteWhole(path, bytes);
}
