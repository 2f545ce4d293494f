/*
 * Draws its glyph pixmap at the widget's origin and carries a row's event id as its tag; release
 * hides it and sets the tag back to zero, which frees the marker.
 */
#include "spray/spray_marker.h"

#include <QMouseEvent>
#include <QPainter>

SprayMarker::SprayMarker(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kSize, kSize);
    hide();
}

void SprayMarker::showBall(const QPixmap& glyph, QPoint place, int32_t eventId) {
    glyph_ = glyph;
    tag_ = eventId;
    move(place);
    show();
    update();
}

void SprayMarker::release() {
    hide();
    tag_ = 0;
}

void SprayMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, glyph_);
}

void SprayMarker::mousePressEvent(QMouseEvent* event) {
    // Accepted for every button, so no press goes on to the field below.
    event->accept();
    if (event->button() == Qt::LeftButton) emit clicked(this);
}
