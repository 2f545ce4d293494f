/*
 * Runs Qt's own file dialog, limited to existing picture files, with a 160-pixel square preview
 * added to its grid layout and refreshed whenever the highlighted file changes.
 */
#include "kit/picture_dialog.h"

#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

#include "kit/picture_file.h"
#include "kit/string_res.h"

namespace {
constexpr int kPreviewSize = 160;
}

QStringList PictureOpenDialog::PicturePatterns() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        // One pattern per reader format; for example, "png" gives "*.png", and the patterns are
        // joined with spaces into the filter text.
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    }
    return patterns;
}

PictureOpenDialog::PictureOpenDialog(const QString& folder, QWidget* parent, int caption)
    : QFileDialog(parent, LoadStr(caption), folder), preview_(new QLabel(this)) {
    setObjectName("PictureDialog");
    // Our own dialog, so that the preview can sit beside the file list.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(FmtLoadStr(SPictureFilter, {PicturePatterns().join(u' ')}));

    preview_->setObjectName("PicturePreview");
    preview_->setFixedSize(kPreviewSize, kPreviewSize);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // The preview goes in row 1, in a new column right of the existing ones; if the layout is
        // not a grid, the dialog has no preview.
        grid->addWidget(preview_, 1, grid->columnCount(), 1, 1);
    }
    connect(this, &QFileDialog::currentChanged, this, &PictureOpenDialog::ShowPreview);
}

QString PictureOpenDialog::GetFileName(const QString& folder, QWidget* parent, int caption) {
    PictureOpenDialog dialog(folder, parent, caption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

void PictureOpenDialog::ShowPreview(const QString& path) {
    const FittedPicture picture = ReadPictureFile(path, QSize(kPreviewSize, kPreviewSize));
    // A folder, an undecodable file or a too large file yields a null picture and clears the
    // preview; larger pictures arrive already scaled to fit 160 x 160.
    preview_->setPixmap(picture.IsNull() ? QPixmap() : QPixmap::fromImage(picture.image));
}
