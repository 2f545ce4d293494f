/*
 * Holds one drawing scale that both Canvas and Save read, plus the gradient, wood and speck
 * helpers the artwork pieces paint with. A caller sets the scale, then draws on canvases from
 * Canvas and saves them with Save, all before changing the scale again, because the canvas size
 * and the saved file name both come from that one variable. The wood grain and the specks come
 * from a generator seeded by the caller, so a given seed gives the same picture on every run.
 */
#include "paint_kit.h"

#include <QPainterPath>
#include <QRandomGenerator>
#include <cstdio>

namespace {
int drawingScale = 1;
}

void SetDrawingScale(int scale) {
    drawingScale = scale;
}

QImage Canvas(int width, int height) {
    QImage image(width * drawingScale, height * drawingScale, QImage::Format_ARGB32_Premultiplied);
    // With the pixel ratio set, a painter on this image keeps the caller's logical coordinates. At
    // scale 2 a 32 x 32 canvas holds 64 x 64 pixels, yet it is still drawn on as 32 x 32.
    image.setDevicePixelRatio(drawingScale);
    image.fill(Qt::transparent);
    return image;
}

bool Save(const QImage& image, const QString& path) {
    QString scaledPath = path;
    if (drawingScale != 1) {
        scaledPath.insert(scaledPath.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(drawingScale));
    }
    if (image.save(scaledPath)) return true;
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(scaledPath));
    return false;
}

void Smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
}

QBrush VerticalShade(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    return shade;
}

void PaintWood(QPainter& painter, const QPainterPath& shape, const QColor& light,
               const QColor& dark, int seed) {
    painter.save();
    painter.setClipPath(shape);
    const QRectF box = shape.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomRight());
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    painter.fillPath(shape, shade);
    QRandomGenerator random(static_cast<quint32>(seed));
    // Lines fall 3 to 6 pixels apart, since bounded(4) gives 0 to 3. Each line wavers up or down
    // by one fixed amount every 40 pixels, and the clip cuts it to the shape.
    for (qreal y = box.top(); y < box.bottom(); y += 3 + random.bounded(4)) {
        QColor grain = dark.darker(110 + random.bounded(30));
        grain.setAlpha(40 + random.bounded(60));
        painter.setPen(QPen(grain, 1));
        QPainterPath line(QPointF(box.left(), y));
        const qreal wave = 1 + random.bounded(3);
        for (qreal x = box.left(); x <= box.right(); x += 40) {
            line.quadTo(x + 20, y + (random.bounded(2) ? wave : -wave), x + 40, y);
        }
        painter.drawPath(line);
    }
    painter.restore();
}

void PaintSpecks(QPainter& painter, const QPainterPath& shape, const QColor& color, int count,
                 int seed) {
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(Qt::NoPen);
    QRandomGenerator random(static_cast<quint32>(seed));
    const QRectF box = shape.boundingRect();
    for (int i = 0; i < count; ++i) {
        QColor speck = color;
        speck.setAlpha(10 + random.bounded(35));
        painter.setBrush(speck);
        const QPointF at(box.left() + random.bounded(box.width()),
                         box.top() + random.bounded(box.height()));
        const qreal size = 0.5 + random.bounded(2.0);
        painter.drawEllipse(at, size, size);
    }
    painter.restore();
}
