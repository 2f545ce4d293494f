// The 32 x 32 button glyphs (ButtonGlyphs, with a disabled strip), the 12 x 12 spray chart
// markers (BallMarkers) and the result list's radio mark (RadioMarks).
#include <QFont>
#include <QPainterPath>
#include <array>
#include <functional>

#include "artwork.h"
#include "paint_kit.h"

namespace {

using Draw = std::function<void(QPainter&)>;

// Side of each glyph in logical pixels. WriteGlyphs places glyph i at x = i * 32 in the strips, so
// glyph 3 starts at x 96.
constexpr int kGlyph = 32;
// Number of slots in the table and in each strip, which makes the strips 65 * 32 = 2080 logical
// pixels wide.
constexpr int kGlyphCount = 65;
const QColor kInk(0x22, 0x22, 0x22);

// Sets the dark outline pen that most shapes use. Round caps and joins keep the corners soft at
// these small sizes.
void Outline(QPainter& p, qreal width = 1.5) {
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Draws a player whose head is centred on at. The shoulders run from 4 to 16 units below that
// point, the head has radius 5.5, and the cap's peak juts to the right. Every length is multiplied
// by scale.
void Person(QPainter& p, QPointF at, qreal scale, const QColor& shirt) {
    Outline(p);
    p.setBrush(VerticalShade(QRectF(at.x() - 9 * scale, at.y(), 18 * scale, 14 * scale),
                             shirt.lighter(130), shirt));
    // The body is an arch from the lower left, up over the shoulders, to the lower right. It is
    // drawn before the head so the head covers its top.
    QPainterPath body;
    body.moveTo(at.x() - 9 * scale, at.y() + 16 * scale);
    body.quadTo(at.x() - 9 * scale, at.y() + 4 * scale, at.x(), at.y() + 4 * scale);
    body.quadTo(at.x() + 9 * scale, at.y() + 4 * scale, at.x() + 9 * scale, at.y() + 16 * scale);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xf5, 0xcf, 0xa0));
    p.drawEllipse(QPointF(at.x(), at.y()), 5.5 * scale, 5.5 * scale);
    // The cap: every player wears one.
    p.setBrush(shirt.darker(120));
    // The cap's crown runs over the top of the head from left to right. The brim then reaches out
    // to 9 units right of centre before the path closes.
    QPainterPath cap;
    cap.moveTo(at.x() - 5.5 * scale, at.y() - 1 * scale);
    cap.cubicTo(at.x() - 5 * scale, at.y() - 7.5 * scale, at.x() + 5 * scale, at.y() - 7.5 * scale,
                at.x() + 5.5 * scale, at.y() - 1 * scale);
    cap.lineTo(at.x() + 9 * scale, at.y() - 0.5 * scale);
    cap.closeSubpath();
    p.drawPath(cap);
}

// Draws a 13 x 13 round badge in the glyph's lower right corner, spanning 18 to 31 on each axis.
// It then hands sign a white pen to mark the badge; the sign's coordinates centre on 24.5.
void Badge(QPainter& p, const QColor& color, const std::function<void(QPainter&)>& sign) {
    Outline(p, 1.2);
    p.setBrush(VerticalShade(QRectF(18, 18, 13, 13), color.lighter(140), color));
    p.drawEllipse(QRectF(18, 18, 13, 13));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    sign(p);
}

// Draws a 26 x 26 disc that fills the glyph, lit from its upper left, and lets sign draw on it
// with a thick white pen.
void DiscSign(QPainter& p, const QColor& color, const std::function<void(QPainter&)>& sign) {
    Outline(p);
    QRadialGradient shade(QPointF(12, 10), 18);
    shade.setColorAt(0, color.lighter(160));
    shade.setColorAt(1, color);
    p.setBrush(shade);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // If the brush were left set, an open sign path such as Check's tick would be filled as well
    // as stroked.
    p.setBrush(Qt::NoBrush);
    sign(p);
}

// Draws the letter centred in DiscSign's disc area, in bold Liberation Serif at 22 pixels. The
// letter's colour comes from the pen DiscSign has already set.
void Letter(QPainter& p, const QString& letter) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, letter);
}

// Draws a baseball as a shaded disc with two red seam arcs that bow in toward the middle.
void Ball(QPainter& p, QPointF centre, qreal radius) {
    Outline(p, 1.2);
    // The gradient's focus sits a third of the radius up and to the left of centre, so the ball
    // looks lit from the upper left.
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(0xd8, 0xd4, 0xc8));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    // Seam width follows the radius, with a floor of 1. Radius 12 gives 12 / 7 ≈ 1.7; radius 7
    // gives 1.
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), qMax(1.0, radius / 7)));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The first arc is the right side (-50 to 50 degrees) of
    // an ellipse that ends 0.4 radius left of centre. The second is the left side (130 to 230
    // degrees) of its mirror image, so both seams lie inside the ball.
    p.drawArc(QRectF(centre.x() - radius * 1.6, centre.y() - radius, radius * 1.2, radius * 2),
              -50 * 16, 100 * 16);
    p.drawArc(QRectF(centre.x() + radius * 0.4, centre.y() - radius, radius * 1.2, radius * 2),
              130 * 16, 100 * 16);
}

// Draws a bat from handle to barrel. Its outline is built from a unit vector along the bat and one
// across it.
void Bat(QPainter& p, QPointF handle, QPointF barrel) {
    QPainterPath bat;
    const QLineF axis(handle, barrel);
    // along is the unit direction. For handle (4, 29) and barrel (25, 6), the length is about 31.1
    // and along is about (0.67, -0.74).
    const QPointF along = (barrel - handle) / axis.length();
    // Turning along a quarter turn gives the sideways unit, (0.74, 0.67) in that example. Offsets
    // along this unit set the bat's half width.
    const QPointF normal(-along.y(), along.x());
    bat.moveTo(handle + normal * 1.5);
    bat.lineTo(axis.pointAt(0.45) + normal * 1.8);
    // The half width is 1.5 at the handle and 1.8 at 45 % of the length, then swells through a
    // curve to 4 at the barrel end.
    bat.quadTo(axis.pointAt(0.7) + normal * 4, barrel + normal * 4);
    bat.lineTo(barrel - normal * 4);
    bat.quadTo(axis.pointAt(0.7) - normal * 4, axis.pointAt(0.45) - normal * 1.8);
    bat.lineTo(handle - normal * 1.5);
    bat.closeSubpath();
    Outline(p, 1.2);
    p.setBrush(
        VerticalShade(bat.boundingRect(), QColor(0xf0, 0xc0, 0x78), QColor(0xa8, 0x6a, 0x2c)));
    p.drawPath(bat);
    p.setBrush(kInk);
    p.drawEllipse(handle, 2.2, 2.2);
}

void Check(QPainter& p) {
    QPainterPath tick;
    tick.moveTo(9, 16.5);
    tick.lineTo(14, 21.5);
    tick.lineTo(23, 10.5);
    p.drawPath(tick);
}

void Cross(QPainter& p) {
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// Draws a door in its frame with a green arrow pointing out to the right. When open, it shows a
// lit doorway with the leaf swung out to the left; when closed, it shows the leaf with a knob.
void Door(QPainter& p, bool open) {
    Outline(p);
    p.setBrush(QColor(0x55, 0x3a, 0x22));
    p.drawRect(QRectF(8, 3, 17, 27));
    if (open) {
        p.setBrush(QColor(0xff, 0xf0, 0xa0));
        p.drawRect(QRectF(10, 5, 13, 25));
        QPolygonF leaf({QPointF(10, 5), QPointF(4, 8), QPointF(4, 31), QPointF(10, 30)});
        p.setBrush(
            VerticalShade(leaf.boundingRect(), QColor(0xd9, 0x8e, 0x4a), QColor(0x9c, 0x5a, 0x26)));
        p.drawPolygon(leaf);
    } else {
        p.setBrush(VerticalShade(QRectF(10, 5, 13, 25), QColor(0xd9, 0x8e, 0x4a),
                                 QColor(0x9c, 0x5a, 0x26)));
        p.drawRect(QRectF(10, 5, 13, 25));
        p.setBrush(QColor(0xff, 0xd7, 0x40));
        p.drawEllipse(QPointF(20, 18), 1.6, 1.6);
    }
    // The arrow is drawn last so it lies over both the door and the frame.
    p.setPen(QPen(QColor(0x1e, 0x9a, 0x3c), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(19, 18), QPointF(30, 18));
    p.drawLine(QPointF(26, 14), QPointF(30, 18));
    p.drawLine(QPointF(26, 22), QPointF(30, 18));
}

// Draws a camera body with a viewfinder, a red button and a lens. With flash set, five yellow rays
// fan out above the button.
void Camera(QPainter& p, bool flash) {
    Outline(p);
    p.setBrush(QColor(0x44, 0x4c, 0x5c));
    p.drawRoundedRect(QRectF(3, 10, 26, 17), 3, 3);
    p.drawRect(QRectF(10, 7, 9, 4));
    p.setBrush(QColor(0xc0, 0x3c, 0x2c));
    p.drawRect(QRectF(22, 8, 5, 3));
    QRadialGradient lens(QPointF(14, 17), 7);
    lens.setColorAt(0, QColor(0x9c, 0xd4, 0xff));
    lens.setColorAt(1, QColor(0x14, 0x2c, 0x5a));
    p.setBrush(lens);
    p.drawEllipse(QPointF(15, 18.5), 6, 6);
    if (flash) {
        p.setPen(QPen(QColor(0xff, 0xd0, 0x20), 2, Qt::SolidLine, Qt::RoundCap));
        for (int ray = 0; ray < 5; ++ray) {
            // The rays point at 20, 50, 80, 110 and 140 degrees, counted counter-clockwise from
            // the right, each 5 long from (24.5, 6). Qt's polar angle of 90 points up the screen.
            const QLineF line = QLineF::fromPolar(5, 20 + ray * 30).translated(24.5, 6);
            // Only the outer 60 % of each ray is drawn, which leaves a 2-pixel gap around the
            // flash centre.
            p.drawLine(QLineF(line.p1() + (line.p2() - line.p1()) * 0.4, line.p2()));
        }
    }
}

// Draws a red book cover over the page edge behind it, with two gold title lines and a pencil
// across it.
void ClosedBook(QPainter& p) {
    Outline(p);
    p.setBrush(QColor(0xf8, 0xf2, 0xdc));
    p.drawRect(QRectF(8, 5, 19, 24));
    p.setBrush(
        VerticalShade(QRectF(5, 3, 19, 24), QColor(0xd4, 0x3a, 0x30), QColor(0x8a, 0x1c, 0x18)));
    p.drawRoundedRect(QRectF(5, 3, 19, 24), 2, 2);
    p.setPen(QPen(QColor(0xff, 0xd2, 0x4a), 1.5));
    p.drawLine(QPointF(9, 9), QPointF(20, 9));
    p.drawLine(QPointF(9, 12), QPointF(17, 12));
    // A pencil across the cover.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xff, 0xc8, 0x30));
    QPolygonF pencil({QPointF(14, 29), QPointF(28, 15), QPointF(31, 18), QPointF(17, 32)});
    p.drawPolygon(pencil);
}

// Draws an open book: a red cover behind two curved pages that meet at x 16, each page ruled with
// four lines.
void OpenBook(QPainter& p) {
    Outline(p);
    p.setBrush(QColor(0x9a, 0x24, 0x1c));
    p.drawRoundedRect(QRectF(1, 8, 30, 20), 2, 2);
    p.setBrush(QColor(0xfc, 0xf6, 0xe2));
    QPainterPath left;
    left.moveTo(16, 10);
    left.quadTo(9, 6, 3, 8);
    left.lineTo(3, 25);
    left.quadTo(9, 23, 16, 27);
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(16, 10);
    right.quadTo(23, 6, 29, 8);
    right.lineTo(29, 25);
    right.quadTo(23, 23, 16, 27);
    right.closeSubpath();
    p.drawPath(right);
    p.setPen(QPen(QColor(0x80, 0x90, 0xb0), 1));
    // The ruled lines start at y 12 and sit 3.5 units apart. On each page they slope one unit
    // lower toward the spine.
    for (int line = 0; line < 4; ++line) {
        p.drawLine(QPointF(5, 12 + line * 3.5), QPointF(13, 13 + line * 3.5));
        p.drawLine(QPointF(19, 13 + line * 3.5), QPointF(27, 12 + line * 3.5));
    }
}

// The smaller blue player is drawn first, so the red player in front overlaps it.
void People(QPainter& p) {
    Person(p, QPointF(21, 10), 0.9, QColor(0x2a, 0x6a, 0xc8));
    Person(p, QPointF(12, 14), 1.0, QColor(0xd0, 0x38, 0x30));
}

// Draws a metal-shaded wrench with a ring head at (22, 10) and a handle running down to the lower
// left.
void Wrench(QPainter& p, const QColor& metal) {
    Outline(p, 1.2);
    QPainterPath wrench;
    wrench.addEllipse(QPointF(22, 10), 7.5, 7.5);
    QPainterPath jaw;
    jaw.addRect(QRectF(20, 1, 5, 8));
    QPainterPath handle;
    handle.moveTo(17, 12);
    handle.lineTo(5, 26);
    handle.quadTo(4, 30, 8, 29);
    handle.lineTo(21, 16);
    handle.closeSubpath();
    // Ring and handle are joined into one outline before the jaw is cut from the ring's top. This
    // way no stroke shows where they meet, and the mouth stays open.
    const QPainterPath shape = wrench.united(handle).subtracted(jaw.translated(0, 0));
    p.setBrush(VerticalShade(shape.boundingRect(), metal.lighter(150), metal.darker(130)));
    p.drawPath(shape);
}

// Draws the wrench behind a red toolbox. With hover set, both the metal and the box are brighter.
void Toolbox(QPainter& p, bool hover) {
    Wrench(p, hover ? QColor(0xf0, 0xb0, 0x30) : QColor(0x8c, 0x9a, 0xa8));
    Outline(p, 1.2);
    p.setBrush(hover ? QColor(0xff, 0x60, 0x30) : QColor(0xd0, 0x40, 0x30));
    p.drawRoundedRect(QRectF(13, 20, 17, 10), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(13, 24), QPointF(30, 24));
}

// Draws a framed picture: sky, green hills with no outline, and a sun.
void Landscape(QPainter& p) {
    Outline(p);
    p.setBrush(QColor(0xb8, 0x86, 0x3a));
    p.drawRect(QRectF(2, 5, 28, 23));
    p.setBrush(
        VerticalShade(QRectF(5, 8, 22, 17), QColor(0x78, 0xc0, 0xff), QColor(0xd8, 0xf0, 0xff)));
    p.drawRect(QRectF(5, 8, 22, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0xa0, 0x3a));
    p.drawPolygon(QPolygonF({QPointF(5, 25), QPointF(12, 15), QPointF(18, 21), QPointF(22, 17),
                             QPointF(27, 23), QPointF(27, 25)}));
    p.setBrush(QColor(0xff, 0xd0, 0x30));
    p.drawEllipse(QPointF(22, 12), 2.5, 2.5);
}

// Draws a gold key with a ring, a hole and a toothed stem.
void Key(QPainter& p) {
    Outline(p, 1.2);
    p.setBrush(
        VerticalShade(QRectF(2, 2, 28, 28), QColor(0xff, 0xe0, 0x70), QColor(0xc0, 0x8a, 0x10)));
    QPainterPath key;
    key.addEllipse(QPointF(10, 11), 7.5, 7.5);
    QPainterPath stem;
    stem.moveTo(14, 15);
    stem.lineTo(27, 28);
    stem.lineTo(29, 26);
    stem.lineTo(26.5, 23.5);
    stem.lineTo(28, 22);
    stem.lineTo(25.5, 19.5);
    stem.lineTo(24, 21);
    stem.lineTo(17, 12);
    stem.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(8.5, 9.5), 2.5, 2.5);
    // The ring and stem merge into one outline and the hole is cut out, so whatever lies behind
    // the glyph shows through the hole.
    p.drawPath(key.united(stem).subtracted(hole));
}

// Draws a calendar page with a red header, two rings and a 3 x 4 grid of days.
void Calendar(QPainter& p) {
    Outline(p);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 26, 24), 2, 2);
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawRect(QRectF(3, 5, 26, 7));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(8, 2, 3, 6), 1, 1);
    p.drawRoundedRect(QRectF(21, 2, 3, 6), 1, 1);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Only the cell in the second row and third column is green, which marks a single day.
            p.setBrush(row == 1 && col == 2 ? QColor(0x20, 0x80, 0x30) : QColor(0x90, 0x9c, 0xb0));
            p.drawRect(QRectF(6 + col * 5.5, 15 + row * 4.5, 3.5, 3));
        }
    }
}

// Draws four bar-chart columns standing on a base line at y 29.
void Chart(QPainter& p) {
    Outline(p, 1.2);
    const std::array<QColor, 4> colours = {QColor(0x3a, 0x7a, 0xd8), QColor(0x30, 0xb0, 0x50),
                                           QColor(0xf0, 0xb0, 0x20), QColor(0xd8, 0x40, 0x30)};
    const std::array<int, 4> heights = {10, 17, 13, 23};
    for (int bar = 0; bar < 4; ++bar) {
        // Each bar rises from y 28 by its height. The last bar, 23 high, spans y 5 to 28 and
        // starts at x 4 + 3 * 6.5 = 23.5.
        const QRectF column(4 + bar * 6.5, 28 - heights[bar], 5, heights[bar]);
        p.setBrush(VerticalShade(column, colours[bar].lighter(140), colours[bar]));
        p.drawRect(column);
    }
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(2, 29), QPointF(30, 29));
}

// Draws a blue pennant with a gold spot on a brown pole.
void Pennant(QPainter& p) {
    Outline(p, 1.2);
    p.setBrush(QColor(0x7a, 0x52, 0x2a));
    p.drawRect(QRectF(4, 2, 3, 28));
    QPainterPath flag;
    flag.moveTo(7, 4);
    flag.quadTo(18, 8, 30, 12);
    flag.quadTo(18, 16, 7, 21);
    flag.closeSubpath();
    p.setBrush(
        VerticalShade(flag.boundingRect(), QColor(0x2a, 0x5c, 0xc8), QColor(0x16, 0x30, 0x80)));
    p.drawPath(flag);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd8, 0x40));
    p.drawEllipse(QPointF(13, 12.5), 3, 3);
}

// Draws a light bulb, glowing from its upper left, on a grey screw base.
void Bulb(QPainter& p) {
    Outline(p, 1.2);
    QRadialGradient glow(QPointF(14, 11), 12);
    glow.setColorAt(0, QColor(0xff, 0xff, 0xd0));
    glow.setColorAt(1, QColor(0xff, 0xd0, 0x20));
    p.setBrush(glow);
    QPainterPath bulb;
    bulb.moveTo(12, 22);
    bulb.cubicTo(12, 17, 6, 16, 6, 11);
    bulb.cubicTo(6, 5, 11, 2, 16, 2);
    bulb.cubicTo(21, 2, 26, 5, 26, 11);
    bulb.cubicTo(26, 16, 20, 17, 20, 22);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.setBrush(QColor(0x9c, 0xa4, 0xb0));
    p.drawRoundedRect(QRectF(11.5, 22, 9, 7), 2, 2);
}

// Draws a globe: a sea disc, two green land shapes, and a meridian and an equator in translucent
// white.
void Globe(QPainter& p) {
    Outline(p, 1.2);
    QRadialGradient sea(QPointF(12, 11), 18);
    sea.setColorAt(0, QColor(0x9c, 0xd8, 0xff));
    sea.setColorAt(1, QColor(0x1a, 0x5c, 0xb8));
    p.setBrush(sea);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setBrush(QColor(0x3c, 0xb0, 0x48));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF(
        {QPointF(8, 8), QPointF(15, 7), QPointF(16, 13), QPointF(11, 17), QPointF(7, 14)}));
    p.drawPolygon(QPolygonF({QPointF(18, 15), QPointF(25, 14), QPointF(24, 22), QPointF(19, 25)}));
    // Alpha 150 lets the land and sea show through the grid lines.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
}

// Draws an envelope with its flap lines and a red stamp in the upper right.
void Envelope(QPainter& p) {
    Outline(p, 1.2);
    p.setBrush(
        VerticalShade(QRectF(2, 7, 28, 19), QColor(0xff, 0xff, 0xff), QColor(0xe0, 0xe4, 0xee)));
    p.drawRect(QRectF(2, 7, 28, 19));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(16, 18), QPointF(30, 7)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawRect(QRectF(23, 9, 5, 5));
}

// Draws a ball field: a green fan, a dirt diamond and four coloured spots.
void Diamond(QPainter& p) {
    Outline(p, 1);
    QPainterPath field;
    field.moveTo(16, 30);
    field.lineTo(2, 16);
    // With the control point at y -4, the curve's highest point is at y (16 - 8 + 16) / 4 = 6,
    // which stays inside the glyph.
    field.quadTo(16, -4, 30, 16);
    field.closeSubpath();
    p.setBrush(
        VerticalShade(field.boundingRect(), QColor(0x5c, 0xc0, 0x4c), QColor(0x2a, 0x84, 0x2a)));
    p.drawPath(field);
    p.setBrush(QColor(0xc8, 0x8a, 0x50));
    p.drawPolygon(QPolygonF({QPointF(16, 29), QPointF(8, 21), QPointF(16, 13), QPointF(24, 21)}));
    p.setPen(Qt::NoPen);
    const std::array<QColor, 4> marks = {Qt::blue, Qt::magenta, Qt::red, Qt::yellow};
    const std::array<QPointF, 4> spots = {QPointF(9, 10), QPointF(21, 8), QPointF(13, 18),
                                          QPointF(25, 15)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(marks[i]);
        p.drawEllipse(spots[i], 2, 2);
    }
}

// Draws a mortarboard: a flat top, the cap band below it, and a gold tassel running from the
// centre out to the right and down.
void Cap(QPainter& p) {
    Outline(p, 1.2);
    p.setBrush(QColor(0x22, 0x2a, 0x44));
    p.drawPolygon(QPolygonF({QPointF(16, 5), QPointF(31, 12), QPointF(16, 19), QPointF(1, 12)}));
    p.drawPath([] {
        QPainterPath base;
        base.moveTo(8, 15);
        base.lineTo(8, 23);
        base.quadTo(16, 28, 24, 23);
        base.lineTo(24, 15);
        return base;
    }());
    p.setPen(QPen(QColor(0xff, 0xc8, 0x30), 1.5));
    p.drawLine(QPointF(16, 12), QPointF(27, 16));
    p.drawLine(QPointF(27, 16), QPointF(27, 24));
}

// Draws a blue drum as a body whose bottom is a half ellipse, with a pale top ellipse drawn over
// it.
void Cylinder(QPainter& p) {
    Outline(p, 1.2);
    p.setBrush(
        VerticalShade(QRectF(3, 4, 20, 24), QColor(0x9c, 0xc8, 0xf0), QColor(0x3a, 0x6a, 0xb0)));
    QPainterPath drum;
    drum.moveTo(3, 8);
    drum.lineTo(3, 24);
    // Starting at 180 degrees and sweeping 180 traces the lower half of the 20 x 8 ellipse, from
    // its left edge to its right edge, as the drum's bottom.
    drum.arcTo(QRectF(3, 20, 20, 8), 180, 180);
    drum.lineTo(23, 8);
    drum.closeSubpath();
    p.drawPath(drum);
    p.setBrush(QColor(0xd8, 0xea, 0xff));
    p.drawEllipse(QRectF(3, 4, 20, 8));
}

// Draws the drum with a smaller orange wrench over it.
void Repair(QPainter& p) {
    Cylinder(p);
    // The shift and the 80 % scale apply only to the wrench; restore puts the painter's transform
    // back afterwards.
    p.save();
    p.translate(6, 6);
    p.scale(0.8, 0.8);
    Wrench(p, QColor(0xe0, 0x90, 0x30));
    p.restore();
}

// Draws a purple wand with an outline and a gold five-pointed star at its tip.
void Wand(QPainter& p) {
    // The stick is stroked twice, first 4 wide in ink and then 2.5 wide in purple, which leaves a
    // dark rim on each side.
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 28), QPointF(19, 14));
    p.setPen(QPen(QColor(0x6a, 0x3a, 0xc0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 28), QPointF(19, 14));
    QPolygonF star;
    // Ten points, one every 36 degrees around (22, 10) and starting straight up, alternate between
    // radius 8 and 3.5, giving five tips.
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 == 0 ? 8 : 3.5;
        star << QLineF::fromPolar(radius, 90 + point * 36).translated(22, 10).p2();
    }
    Outline(p, 1.2);
    p.setBrush(QColor(0xff, 0xd8, 0x30));
    p.drawPolygon(star);
}

// Draws a green arrow pointing up; SideArrow reuses it turned to one side.
void UpArrow(QPainter& p) {
    Outline(p, 1.2);
    p.setBrush(
        VerticalShade(QRectF(4, 2, 24, 28), QColor(0x7c, 0xe0, 0x6c), QColor(0x1a, 0x8a, 0x2a)));
    p.drawPolygon(QPolygonF({QPointF(16, 2), QPointF(29, 15), QPointF(21, 15), QPointF(21, 29),
                             QPointF(11, 29), QPointF(11, 15), QPointF(3, 15)}));
}

// The up arrow turned to point left (Previous) or right (Next).
void SideArrow(QPainter& p, bool right) {
    // Moving the origin to the glyph centre before rotating turns the arrow in place. rotate(90)
    // turns up into right, and -90 turns it into left.
    p.translate(16, 16);
    p.rotate(right ? 90 : -90);
    p.translate(-16, -16);
    UpArrow(p);
}

// Arrows to all four sides, for moving a thing about.
void FourWayArrow(QPainter& p) {
    Outline(p, 1.2);
    p.setBrush(
        VerticalShade(QRectF(2, 2, 28, 28), QColor(0x8c, 0xc4, 0xff), QColor(0x1c, 0x5c, 0xc0)));
    // Twenty-four vertices trace the outline clockwise from the top tip. Each arrowhead is 12 wide
    // and each shaft 5 wide.
    p.drawPolygon(
        QPolygonF({QPointF(16, 2),    QPointF(22, 9),      QPointF(18.5, 9),  QPointF(18.5, 13.5),
                   QPointF(23, 13.5), QPointF(23, 10),     QPointF(30, 16),   QPointF(23, 22),
                   QPointF(23, 18.5), QPointF(18.5, 18.5), QPointF(18.5, 23), QPointF(22, 23),
                   QPointF(16, 30),   QPointF(10, 23),     QPointF(13.5, 23), QPointF(13.5, 18.5),
                   QPointF(9, 18.5),  QPointF(9, 22),      QPointF(2, 16),    QPointF(9, 10),
                   QPointF(9, 13.5),  QPointF(13.5, 13.5), QPointF(13.5, 9),  QPointF(10, 9)}));
}

// The default for every table slot that GlyphTable does not assign.
void Baseball(QPainter& p) {
    Ball(p, QPointF(16, 16), 12);
}

// Lightens the glyph and rings it with a warm glow, for the hover forms.
Draw Glowing(const Draw& base) {
    // The glyph is first drawn on its own canvas so the halo can be made from its shape alone.
    return [base](QPainter& p) {
        QImage plain = Canvas(kGlyph, kGlyph);
        {
            QPainter inner(&plain);
            Smooth(inner);
            base(inner);
        }
        QImage halo = plain;
        {
            QPainter tint(&halo);
            // SourceIn keeps the copy's alpha and replaces its colours, turning the glyph into a
            // pale yellow silhouette.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(halo.rect(), QColor(0xff, 0xf0, 0x80, 200));
        }
        // Four copies, each shifted one logical pixel in a different direction, form a one-pixel
        // rim once the glyph is drawn over them.
        for (const QPoint shift : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
            p.drawImage(shift, halo);
        }
        p.drawImage(0, 0, plain);
        // SourceAtop lightens only pixels that are already painted, so the transparent surround
        // stays clear.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(QRect(0, 0, kGlyph, kGlyph), QColor(255, 255, 255, 50));
    };
}

// Declared here because Greyed uses it before its definition further down.
QImage Disabled(const QImage& picture);

// The glyph as a disabled button shows it, for the list's own disabled pictures.
Draw Greyed(const Draw& base) {
    // The glyph is drawn on its own canvas first because Disabled works on a whole image.
    return [base](QPainter& p) {
        QImage plain = Canvas(kGlyph, kGlyph);
        {
            QPainter inner(&plain);
            Smooth(inner);
            base(inner);
        }
        p.drawImage(0, 0, Disabled(plain));
    };
}

// Builds the drawing for each slot. A slot's index is also its position in the strips.
std::array<Draw, kGlyphCount> GlyphTable() {
    std::array<Draw, kGlyphCount> table;
    // Every slot not assigned below draws a plain baseball.
    table.fill(Baseball);
    // Slots 0 to 2 share the same player and differ only in the badge: a green plus, an orange
    // slash and a red cross.
    table[0] = [](QPainter& p) {
        Person(p, QPointF(13, 9), 1.0, QColor(0x2a, 0x6a, 0xc8));
        Badge(p, QColor(0x20, 0xa0, 0x40), [](QPainter& q) {
            q.drawLine(QPointF(24.5, 21), QPointF(24.5, 28));
            q.drawLine(QPointF(21, 24.5), QPointF(28, 24.5));
        });
    };
    table[1] = [](QPainter& p) {
        Person(p, QPointF(13, 9), 1.0, QColor(0x2a, 0x6a, 0xc8));
        Badge(p, QColor(0xe0, 0x90, 0x20),
              [](QPainter& q) { q.drawLine(QPointF(21.5, 27.5), QPointF(27.5, 21.5)); });
    };
    table[2] = [](QPainter& p) {
        Person(p, QPointF(13, 9), 1.0, QColor(0x2a, 0x6a, 0xc8));
        Badge(p, QColor(0xd0, 0x28, 0x20), [](QPainter& q) {
            q.drawLine(QPointF(22, 22), QPointF(27, 27));
            q.drawLine(QPointF(27, 22), QPointF(22, 27));
        });
    };
    table[3] = [](QPainter& p) { DiscSign(p, QColor(0xc8, 0x24, 0x1c), Cross); };
    table[4] = [](QPainter& p) { DiscSign(p, QColor(0x1e, 0x96, 0x38), Check); };
    table[5] = [](QPainter& p) { Door(p, false); };
    table[12] = [](QPainter& p) { Camera(p, false); };
    table[17] = People;
    table[18] = ClosedBook;
    table[19] = [](QPainter& p) {
        Bat(p, QPointF(4, 29), QPointF(25, 6));
        Ball(p, QPointF(22, 22), 7);
    };
    table[20] = [](QPainter& p) { Toolbox(p, false); };
    table[21] = Landscape;
    table[22] = [](QPainter& p) { Camera(p, true); };
    table[23] = Glowing([](QPainter& p) { Toolbox(p, true); });
    table[24] = Key;
    table[26] = OpenBook;
    table[30] = Calendar;
    // Glowing captures the function it is given by value, so this copies slot 3 as it stands at
    // this point.
    table[32] = Glowing(table[3]);
    table[33] = Glowing(table[4]);
    table[39] = Chart;
    table[40] = Pennant;
    table[43] = [](QPainter& p) { Door(p, true); };
    table[45] = [](QPainter& p) {
        DiscSign(p, QColor(0x24, 0x64, 0xc8), [](QPainter& q) { Letter(q, QStringLiteral("?")); });
    };
    table[46] = Glowing(table[45]);
    table[47] = [](QPainter& p) {
        DiscSign(p, QColor(0x1c, 0x8c, 0xa0), [](QPainter& q) { Letter(q, QStringLiteral("i")); });
    };
    table[50] = Repair;
    table[55] = UpArrow;
    table[56] = Wand;
    table[57] = Bulb;
    table[58] = Globe;
    table[59] = Envelope;
    table[60] = Diamond;
    table[64] = Cap;
    // The buttons of the spray chart and of the windows that step through seasons: up,
    // disabled and hover pictures.
    table[13] = [](QPainter& p) { SideArrow(p, false); };
    table[14] = [](QPainter& p) { SideArrow(p, true); };
    table[61] = FourWayArrow;
    // These loops must run after every up slot they read has been set, because Greyed and Glowing
    // copy the slot's current drawing. For example, slot 13 feeds slot 15 (greyed) and slot 41
    // (glowing).
    for (const auto& [up, disabled] :
         {std::pair{0, 6}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {13, 15}, {14, 16}, {61, 63}}) {
        // Each greyed slot is the up glyph passed through Disabled, the same treatment the
        // disabled strip applies to every slot.
        table[static_cast<size_t>(disabled)] = Greyed(table[static_cast<size_t>(up)]);
    }
    // Each hover slot wraps the up glyph in the glow and lightening of Glowing.
    for (const auto& [up, hover] : {std::pair{0, 29}, {2, 27}, {13, 41}, {14, 42}, {61, 62}}) {
        table[static_cast<size_t>(hover)] = Glowing(table[static_cast<size_t>(up)]);
    }
    return table;
}

// Turns a picture light grey and partly see-through, for the disabled strip and the greyed slots.
QImage Disabled(const QImage& picture) {
    // Converting to ARGB32 undoes the canvas's premultiplied alpha. qGray then reads the true
    // colour of translucent pixels, and qRgba below writes straight, unpremultiplied values.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Grey maps into 128 to 255, and alpha drops to three fifths. An opaque black pixel
            // becomes level 128 at alpha 153; an opaque white pixel becomes 255 at alpha 153.
            const int level = 128 + qGray(row[x]) / 2;
            row[x] = qRgba(level, level, level, qAlpha(row[x]) * 3 / 5);
        }
    }
    return grey;
}

// Writes two small images: a strip of seven 12 x 12 coloured discs, and a single grey shaded disc.
bool WriteMarkers(const QDir& resources) {
    const std::array<QColor, 7> colours = {QColor(0x00, 0x00, 0xff), QColor(0xff, 0x00, 0xff),
                                           QColor(0x00, 0xff, 0xff), QColor(0x00, 0xff, 0x00),
                                           QColor(0xff, 0x00, 0x00), QColor(0xff, 0xff, 0x00),
                                           QColor(0xfc, 0x88, 0x16)};
    // Seven markers side by side make an 84 x 12 strip, with marker i starting at x 12 * i.
    QImage markers = Canvas(12 * static_cast<int>(colours.size()), 12);
    {
        QPainter p(&markers);
        Smooth(p);
        p.setPen(QPen(Qt::black, 1));
        for (size_t i = 0; i < colours.size(); ++i) {
            p.setBrush(colours[i]);
            // Insetting by half a pixel and using an 11-wide circle centres the 1-pixel pen on
            // pixel centres, so the outline stays inside the 12 x 12 cell.
            p.drawEllipse(QRectF(12.0 * static_cast<qreal>(i) + 0.5, 0.5, 11, 11));
        }
    }
    QImage radio = Canvas(12, 12);
    {
        QPainter p(&radio);
        Smooth(p);
        QRadialGradient shade(QPointF(4, 4), 8);
        shade.setColorAt(0, QColor(0xe8, 0xe8, 0xe8));
        shade.setColorAt(1, QColor(0x70, 0x70, 0x70));
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(shade);
        p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    }
    // The saves run in order; if the first fails, the radio mark is not written.
    return Save(markers, resources.filePath(QStringLiteral("glyphs/ball_markers.png"))) &&
           Save(radio, resources.filePath(QStringLiteral("glyphs/radio_marks.png")));
}

}  // namespace

// Draws every slot into a normal strip and a disabled strip, then writes both strips and the
// markers. The first failed save makes it return false, and no later files are written.
bool WriteGlyphs(const QDir& resources) {
    const std::array<Draw, kGlyphCount> table = GlyphTable();
    // Both strips are one glyph tall, with the glyphs side by side in slot order.
    QImage strip = Canvas(kGlyph * kGlyphCount, kGlyph);
    QImage disabledStrip = Canvas(kGlyph * kGlyphCount, kGlyph);
    for (int index = 0; index < kGlyphCount; ++index) {
        QImage glyph = Canvas(kGlyph, kGlyph);
        {
            QPainter p(&glyph);
            Smooth(p);
            table[static_cast<size_t>(index)](p);
        }
        // Each temporary painter ends with its statement, so the glyph is fully on the strip
        // before the next slot is drawn.
        QPainter(&strip).drawImage(index * kGlyph, 0, glyph);
        QPainter(&disabledStrip).drawImage(index * kGlyph, 0, Disabled(glyph));
    }
    return Save(strip, resources.filePath(QStringLiteral("glyphs/buttons.png"))) &&
           Save(disabledStrip,
                resources.filePath(QStringLiteral("glyphs/buttons_disabled.png"))) &&
           WriteMarkers(resources);
}
