/*
 * Paints a QLabel's text in three layers: the extrusion as `depth_` copies stepping down and
 * right, the outline as eight copies one pixel around, then the face on top. Every copy is laid
 * out in `faceRect`, the contents less `depth_` on the right and bottom, so the deepest shadow
 * still lands inside the contents. `textFits` and `layoutFlags` use the same rectangle and flags
 * to decide whether centred text must start at the top instead.
 */
#include "widgets/outlined_label.h"

#include <QPainter>

OutlinedLabel::OutlinedLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void OutlinedLabel::setFaceColor(const QColor& color) {
    face_ = color;
    update();
}

void OutlinedLabel::setOutlineColor(const QColor& color) {
    outline_ = color;
    update();
}

void OutlinedLabel::setExtrudeColor(const QColor& color) {
    extrude_ = color;
    update();
}

void OutlinedLabel::setExtrudeDepth(int depth) {
    depth_ = depth;
    update();
}

// The text sits up and to the left so that its shadow still fits in the label.
QRect OutlinedLabel::faceRect() const {
    return contentsRect().adjusted(0, 0, -depth_, -depth_);
}

bool OutlinedLabel::textFits() const {
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = fontMetrics().boundingRect(faceRect(), flags, text());
    return needed.height() <= faceRect().height() && needed.width() <= faceRect().width();
}

void OutlinedLabel::fitText(int smallestPixels) {
    QFont smaller = font();
    // Each step's `setFont` changes `fontMetrics` for the next `textFits`. Only a font sized in
    // pixels can shrink, because for one sized in points `pixelSize` is -1.
    while (!textFits() && smaller.pixelSize() > smallestPixels) {
        smaller.setPixelSize(smaller.pixelSize() - 1);
        setFont(smaller);
    }
}

int OutlinedLabel::layoutFlags() const {
    int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    if ((flags & Qt::AlignVCenter) && !textFits())
        flags = (flags & ~Qt::AlignVCenter) | Qt::AlignTop;
    return flags;
}

void OutlinedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Outline copies drawn at -1 are clipped to the contents.
    painter.setClipRect(contentsRect());
    const int flags = layoutFlags();
    const QRect face = faceRect();
    const auto draw = [&](const QColor& color, int dx, int dy) {
        painter.setPen(color);
        painter.drawText(face.translated(dx, dy), flags, text());
    };
    // The farthest copy is drawn first so nearer ones cover it; with depth 4 the copies land at
    // offsets 4, 3, 2 and 1.
    for (int step = depth_; step > 0; --step) draw(extrude_, step, step);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) draw(outline_, dx, dy);
        }
    }
    draw(face_, 0, 0);
}
