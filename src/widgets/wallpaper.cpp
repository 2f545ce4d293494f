#include "widgets/wallpaper.h"

#include <QPainter>

Wallpaper::Wallpaper(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setMouseTracking(true);
}

void Wallpaper::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void Wallpaper::setSwitchedOn(bool on) {
    on_ = on;
    update();
}

void Wallpaper::paintEvent(QPaintEvent*) {
    if (!on_ || picture_.isNull()) return;
    QPainter painter(this);
    const QRect target(QPoint(0, 0), picture_.size());
    painter.drawImage(target.translated(rect().center() - target.center()), picture_);
}
