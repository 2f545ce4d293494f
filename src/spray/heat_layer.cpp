/*
 * Draws a cached heat picture of the batted balls on a transparent child that covers the field.
 * setBalls stores the points and marks the cache stale. picture rebuilds it through HeatPicture at
 * the widget's current size, only when stale. paintEvent draws it clipped to the shown area.
 */
#include "spray/heat_layer.h"

#include <QPainter>

#include "kit/heat_picture.h"
#include "widgets/backdrop.h"

HeatLayer::HeatLayer(QWidget* field) : QWidget(field) {
    setObjectName("HeatLayer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(field->rect());
    MarkAsBackdrop(this);
}

void HeatLayer::setShownArea(const QRegion& area) {
    shown_area_ = area;
    update();
}

void HeatLayer::setBalls(std::vector<data::FieldPoint> hits, std::vector<data::FieldPoint> outs) {
    hits_ = std::move(hits);
    outs_ = std::move(outs);
    stale_ = true;
    update();
}

// The cache depends only on the balls. A change of size alone does not mark it stale, so the
// picture keeps the size it was built at.
const QImage& HeatLayer::picture() {
    if (!stale_) return picture_;
    stale_ = false;
    picture_ = HeatPicture(size(), hits_, outs_);
    return picture_;
}

void HeatLayer::paintEvent(QPaintEvent*) {
    const QImage& shown = picture();
    if (shown.isNull()) return;
    QPainter painter(this);
    // An empty area means no clip, so the heat then covers the whole layer.
    if (!shown_area_.isEmpty()) painter.setClipRegion(shown_area_);
    painter.drawImage(0, 0, shown);
}
