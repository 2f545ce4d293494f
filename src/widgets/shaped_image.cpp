/*
 * Paints a picture at the widget's top-left. When the picture has an alpha channel, the enclosing
 * window's mask is set from its opaque pixels, shifted by where this widget sits in the window.
 */
#include "widgets/shaped_image.h"

#include <QBitmap>
#include <QPainter>

#include "widgets/backdrop.h"

ShapedImage::ShapedImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    MarkAsBackdrop(this);
}

void ShapedImage::setPicture(const QImage& picture) {
    picture_ = QPixmap::fromImage(picture);
    QWidget* shaped = window();
    if (picture.hasAlphaChannel()) {
        // The outline in window pixels, also for a picture of a higher device pixel ratio.
        const QImage atWindowSize =
            picture.devicePixelRatio() > 1
                ? picture.scaled(picture.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation)
                : picture;
        QRegion outline(QBitmap::fromImage(atWindowSize.createAlphaMask()));
        // The mask is in the window's coordinates, so it is moved by this widget's offset within
        // the window.
        shaped->setMask(outline.translated(mapTo(shaped, QPoint(0, 0))));
    } else {
        shaped->clearMask();
    }
    update();
}

void ShapedImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}
