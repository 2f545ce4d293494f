#include "widgets/shaped_image.h"

#include <QBitmap>
#include <QPainter>

ShapedImage::ShapedImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapedImage::setPicture(const QImage& picture) {
    picture_ = QPixmap::fromImage(picture);
    QWidget* shaped = window();
    if (picture.hasAlphaChannel()) {
        QRegion outline(QBitmap::fromImage(picture.createAlphaMask()));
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
