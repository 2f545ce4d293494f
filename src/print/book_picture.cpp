/*
 * PictureFrame turns a box in device units into a pixel frame at 300 dots per inch.
 * PaintPictureFile decodes the file no larger than that frame, then draws either a grey frame with
 * the notice or the picture scaled and centred in the box.
 */
#include "print/book_picture.h"

#include <QDir>
#include <QPainter>
#include <cmath>

#include "kit/picture_file.h"
#include "kit/string_res.h"
#include "print/book_pages.h"

QSize PictureFrame(QRectF box, int dotsPerInch) {
    // On a 600 dpi device perDot is 0.5, so a box of 2400×1500 units needs a frame of 1200×750
    // pixels. Each side is rounded down and is at least 1, so a tiny or empty box still asks for
    // 1×1.
    const double perDot = static_cast<double>(kPictureDotsPerInch) / dotsPerInch;
    return {std::max(1, static_cast<int>(std::floor(box.width() * perDot))),
            std::max(1, static_cast<int>(std::floor(box.height() * perDot)))};
}

bool PaintPictureFile(BookPages& pages, QRectF box, const QString& path) {
    QPainter& painter = pages.Painter();
    const FittedPicture picture = ReadPictureFile(path, PictureFrame(box, pages.DotsPerInch()));
    if (picture.IsNull()) {
        // A missing file is reported first, then a too-large picture; anything else is unreadable.
        const int notice = !IsRegularFile(path) ? SPhotoMissing
                           : picture.too_large   ? SPhotoTooLarge
                                                : SPhotoUnreadable;
        painter.save();
        painter.setPen(QPen(Qt::gray, pages.Pt(0.5)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.setFont(BookPages::Font(9));
        painter.drawText(box.adjusted(pages.Pt(12), pages.Pt(12), -pages.Pt(12), -pages.Pt(12)),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         FmtLoadStr(notice, {QDir::toNativeSeparators(path)}));
        painter.restore();
        return false;
    }
    // KeepAspectRatio scales both ways, so a picture smaller than the box is enlarged to fill it
    // on one side.
    const QSizeF shown = QSizeF(picture.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.left() + (box.width() - shown.width()) / 2,
                        box.top() + (box.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture.image);
    painter.restore();
    return true;
}
