/*
 * Fills its background from the palette. While switched on, it draws its picture unscaled in the
 * centre, cropped by the widget's edges when the picture is larger.
 */
#include "widgets/wallpaper.h"

#include <QPainter>

#include "widgets/backdrop.h"

Wallpaper::Wallpaper(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setMouseTracking(true);
    MarkAsBackdrop(this);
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
    // When switched off or without a picture, only the palette fill shows.
    if (!on_ || picture_.isNull()) return;
    QPainter painter(this);
    const QRect target(QPoint(0, 0), picture_.deviceIndependentSize().toSize());
    // Centring one rectangle on the other leaves equal margins on each side, or crops equally when
    // the picture is larger.
    painter.drawImage(target.translated(rect().center() - target.center()), picture_);
}
