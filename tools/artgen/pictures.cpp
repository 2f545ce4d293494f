// The default wallpaper (a ballpark on a summer day, pennants on the fence), the about box
// picture (a ball flying out under the lights) and the program's icon (a pennant over a ball
// on the grass) in the desktop's sizes.
#include <QPainterPath>
#include <QRandomGenerator>
#include <array>

#include "artwork.h"
#include "paint_kit.h"

namespace {

// The pennant colours. The wallpaper cycles through them in order, and the icon's flag takes the
// first.
const std::array<QColor, 5> kPennantColours = {QColor(0xd8, 0x30, 0x2a), QColor(0x24, 0x5c, 0xc8),
                                               QColor(0xf0, 0xb8, 0x20), QColor(0x2a, 0x9a, 0x4a),
                                               QColor(0x8a, 0x3a, 0xb8)};

// Draws a cloud from four overlapping translucent white ellipses placed relative to at, with every
// distance multiplied by scale.
void Cloud(QPainter& p, QPointF at, qreal scale) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (const QPointF puff : {QPointF(0, 0), QPointF(18, -8), QPointF(36, 0), QPointF(16, 6)}) {
        p.drawEllipse(at + puff * scale, 16 * scale, 11 * scale);
    }
}

// Draws a pole hanging 26 down from the pole point and a flag 12 deep from its top, pointing
// length to the right. wave moves the curve's control points to bend the flag.
void Pennant(QPainter& p, QPointF pole, qreal length, const QColor& colour, qreal wave) {
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.5));
    p.drawLine(pole, pole + QPointF(0, 26));
    QPainterPath flag;
    flag.moveTo(pole);
    flag.quadTo(pole + QPointF(length / 2, wave), pole + QPointF(length, 5));
    flag.quadTo(pole + QPointF(length / 2, 9 + wave), pole + QPointF(0, 12));
    flag.closeSubpath();
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(VerticalShade(flag.boundingRect(), colour.lighter(130), colour));
    p.drawPath(flag);
}

// Unlike the glyph ball, this one has a wider gradient, a drawn outline and dashed seams that look
// stitched.
void Ball(QPainter& p, QPointF centre, qreal radius) {
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.5);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(0xc8, 0xc2, 0xb0));
    p.setPen(QPen(QColor(0x60, 0x58, 0x48), 1.5));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - radius * 1.6, centre.y() - radius, radius * 1.2, radius * 2),
              -55 * 16, 110 * 16);
    p.drawArc(QRectF(centre.x() + radius * 0.4, centre.y() - radius, radius * 1.2, radius * 2),
              125 * 16, 110 * 16);
}

// Paints from top to bottom: sky and clouds, the grandstand with its crowd and fence pennants, the
// scoreboard, the striped outfield and the infield. Each later layer covers the earlier ones.
QImage Wallpaper() {
    const int width = 554;
    const int height = 409;
    QImage image = Canvas(width, height);
    QPainter p(&image);
    Smooth(p);
    p.fillRect(QRectF(0, 0, width, 150),
               VerticalShade(QRectF(0, 0, width, 150), QColor(0x4a, 0x9c, 0xe8),
                             QColor(0xc4, 0xe6, 0xff)));
    Cloud(p, QPointF(70, 40), 1.2);
    Cloud(p, QPointF(330, 28), 0.9);
    Cloud(p, QPointF(460, 70), 0.7);

    // Grandstand roof line and the outfield fence with its pennants.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6a, 0x7a, 0x8c));
    p.drawRect(QRectF(0, 112, width, 22));
    // The fixed seed gives the same crowd and scoreboard on every run. The scoreboard draws from
    // this same generator after the crowd, so adding crowd dots changes its lights.
    QRandomGenerator random(5);
    // One crowd dot every 6 pixels gives 93 across the 554 width, each with a random hue and a
    // random height within the stand.
    for (int x = 0; x < width; x += 6) {
        p.setBrush(QColor::fromHsv(random.bounded(360), 90, 200));
        p.drawEllipse(QPointF(x + 3, 118 + random.bounded(10)), 2.5, 2.5);
    }
    p.setBrush(VerticalShade(QRectF(0, 132, width, 26), QColor(0x1e, 0x5a, 0x34),
                             QColor(0x12, 0x3c, 0x22)));
    p.drawRect(QRectF(0, 132, width, 26));
    p.setPen(QPen(QColor(0xf0, 0xd0, 0x40), 2));
    p.drawLine(QPointF(0, 133), QPointF(width, 133));
    // Eleven pennants stand 50 apart, from x 14 to 514, and the last flag ends at 548, inside the
    // width. Colours repeat every five, and neighbouring flags bend opposite ways.
    for (int i = 0; i < 11; ++i) {
        Pennant(p, QPointF(14 + i * 50, 86), 34,
                kPennantColours[static_cast<size_t>(i) % kPennantColours.size()],
                i % 2 == 0 ? -2 : 3);
    }
    // The scoreboard over centre field.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
    p.setBrush(QColor(0x14, 0x3a, 0x24));
    p.drawRect(QRectF(width / 2.0 - 50, 62, 100, 48));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 9; ++col) {
            // About one light in three is lit.
            p.setBrush(random.bounded(3) == 0 ? QColor(0xff, 0xe0, 0x60)
                                              : QColor(0x2c, 0x60, 0x3c));
            p.drawRect(QRectF(width / 2.0 - 44 + col * 10, 70 + row * 12, 7, 8));
        }
    }

    // The outfield in mowed stripes, seen from behind home plate.
    const QRectF grass(0, 158, width, height - 158);
    p.fillRect(grass, QColor(0x3c, 0x9c, 0x3c));
    p.setBrush(QColor(0x4c, 0xb0, 0x48));
    // Eleven stripes on alternate bands, each 30 wide at the horizon line and 110 wide at the
    // bottom edge, fanning out from the centre.
    for (int stripe = -10; stripe < 12; stripe += 2) {
        p.drawPolygon(QPolygonF({QPointF(width / 2.0 + stripe * 30, 158),
                                 QPointF(width / 2.0 + (stripe + 1) * 30, 158),
                                 QPointF(width / 2.0 + (stripe + 1) * 110, height),
                                 QPointF(width / 2.0 + stripe * 110, height)}));
    }
    // The infield: a dirt arc, the diamond, the mound and the bases.
    const QColor clay(0xcc, 0x90, 0x58);
    QPainterPath infield;
    // The dirt arc runs along the bottom from 250 left of centre to 250 right of it, bulging up
    // toward y 230.
    infield.moveTo(width / 2.0 - 250, height);
    infield.cubicTo(width / 2.0 - 200, 230, width / 2.0 + 200, 230, width / 2.0 + 250, height);
    infield.closeSubpath();
    p.fillPath(infield, clay);
    // Home sits at the bottom, (277, 385); the other three corners lie 150 to the left, 150 to the
    // right and straight up toward the outfield.
    const QPolygonF diamond({QPointF(width / 2.0, 385), QPointF(width / 2.0 + 150, 318),
                             QPointF(width / 2.0, 268), QPointF(width / 2.0 - 150, 318)});
    p.setBrush(QColor(0x4c, 0xb0, 0x48));
    p.drawPolygon(diamond);
    p.setPen(QPen(Qt::white, 2));
    // The two foul lines start just below home and end 40 pixels beyond the image sides, so they
    // run off the edges.
    p.drawLine(QPointF(width / 2.0, 392), QPointF(-40, 250));
    p.drawLine(QPointF(width / 2.0, 392), QPointF(width + 40, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(clay.lighter(108));
    p.drawEllipse(QPointF(width / 2.0, 322), 24, 9);
    // The larger dirt circle around home, drawn after the mound ellipse above it.
    p.drawEllipse(QPointF(width / 2.0, 392), 38, 14);
    p.setBrush(Qt::white);
    // Places a white base on each of the diamond's four corners, home included.
    for (const QPointF base : diamond) p.drawRect(QRectF(base.x() - 5, base.y() - 3, 10, 6));
    return image;
}

// Paints a night sky with stars, two light towers and their beams, the field, the ball with its
// trail, and a pennant.
QImage AboutPicture() {
    const int size = 300;
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Smooth(p);
    p.fillRect(QRectF(0, 0, size, size),
               VerticalShade(QRectF(0, 0, size, size), QColor(0x06, 0x0c, 0x2c),
                             QColor(0x1c, 0x3a, 0x7a)));
    // The fixed seed gives the same 60 stars on every run, all in the top 190 pixels, with alpha
    // from 80 to 249 and radius from 0.6 to 1.8.
    QRandomGenerator random(3);
    p.setPen(Qt::NoPen);
    for (int star = 0; star < 60; ++star) {
        p.setBrush(QColor(255, 255, 255, 80 + random.bounded(170)));
        const qreal radius = 0.6 + random.bounded(1.2);
        p.drawEllipse(QPointF(random.bounded(size), random.bounded(190)), radius, radius);
    }
    // Light towers throwing beams over the field.
    for (const qreal x : {28.0, 272.0}) {
        // Each beam fades from the lamp toward the field centre until it is fully transparent.
        QLinearGradient beam(QPointF(x, 40), QPointF(size / 2.0, 240));
        beam.setColorAt(0, QColor(255, 250, 210, 90));
        beam.setColorAt(1, QColor(255, 250, 210, 0));
        p.setBrush(beam);
        // The beam widens from 12 pixels at the lamp to 240 across at y 260.
        p.drawPolygon(QPolygonF({QPointF(x - 6, 40), QPointF(x + 6, 40),
                                 QPointF(size / 2.0 + 120, 260), QPointF(size / 2.0 - 120, 260)}));
        p.setBrush(QColor(0xff, 0xfa, 0xd8));
        p.drawRoundedRect(QRectF(x - 14, 30, 28, 12), 3, 3);
        p.setBrush(QColor(0x50, 0x58, 0x68));
        p.drawRect(QRectF(x - 2, 42, 4, 170));
    }
    // The field at the bottom.
    QPainterPath field;
    field.moveTo(0, size);
    field.lineTo(0, 225);
    field.quadTo(size / 2.0, 190, size, 225);
    field.lineTo(size, size);
    field.closeSubpath();
    p.fillPath(field, VerticalShade(field.boundingRect(), QColor(0x3a, 0x9a, 0x3c),
                                    QColor(0x1a, 0x5a, 0x22)));
    p.setBrush(QColor(0xcc, 0x90, 0x58));
    p.drawPolygon(QPolygonF({QPointF(size / 2.0, 300), QPointF(size / 2.0 + 60, 262),
                             QPointF(size / 2.0, 236), QPointF(size / 2.0 - 60, 262)}));
    // The ball flying out, with its trail.
    for (int trail = 0; trail < 6; ++trail) {
        // Trail circles grow and become more opaque nearer the ball. Step 0 is at (150, 160) with
        // radius 10 and alpha 25; step 5 is at (80, 120) with radius 22.5 and alpha 85.
        p.setBrush(QColor(255, 255, 255, 25 + trail * 12));
        p.drawEllipse(QPointF(150 - trail * 14, 160 - trail * 8), 10 + trail * 2.5,
                      10 + trail * 2.5);
    }
    // Drawn after the trail so the ball covers the trail's nearest circles.
    Ball(p, QPointF(70, 105), 34);
    // A pennant in the corner.
    QPainterPath pennant;
    pennant.moveTo(238, 160);
    pennant.quadTo(270, 168, 296, 178);
    pennant.quadTo(270, 186, 238, 196);
    pennant.closeSubpath();
    p.setPen(QPen(QColor(0x60, 0x10, 0x10), 1));
    p.setBrush(
        VerticalShade(pennant.boundingRect(), QColor(0xf0, 0x50, 0x40), QColor(0xa0, 0x18, 0x14)));
    p.drawPath(pennant);
    p.setBrush(QColor(0x90, 0x6a, 0x3a));
    // The pole is drawn after the flag, so it lies over the flag's stroked left edge.
    p.drawRect(QRectF(234, 156, 4, 60));
    return image;
}

// Drawn on a 256-pixel grid and scaled, so every size shows the same picture.
QImage ProgramIcon(int size) {
    QImage icon = Canvas(size, size);
    QPainter p(&icon);
    Smooth(p);
    // From here on everything is in 256-grid units; size 16 gives a factor of 16 / 256 = 0.0625.
    p.scale(size / 256.0, size / 256.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    p.setPen(QPen(QColor(0x1d, 0x4d, 0x24), 6));
    p.setBrush(
        VerticalShade(tile.boundingRect(), QColor(0x4c, 0xa6, 0x4f), QColor(0x23, 0x6b, 0x2c)));
    p.drawPath(tile);

    p.setPen(QPen(QColor(0xf4, 0xe7, 0xc6), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 40), QPointF(60, 220));
    QPainterPath flag;
    flag.moveTo(64, 44);
    flag.quadTo(140, 58, 214, 82);
    flag.quadTo(140, 108, 64, 124);
    flag.closeSubpath();
    // The same red as the wallpaper's first pennant.
    const QColor red = kPennantColours[0];
    p.setPen(QPen(red.darker(150), 5));
    p.setBrush(VerticalShade(flag.boundingRect(), red.lighter(130), red));
    p.drawPath(flag);
    // A further factor of 3.2 moves the ball at (46, 52) with radius 16 to (147.2, 166.4) with
    // radius 51.2 on the 256 grid.
    p.scale(3.2, 3.2);
    Ball(p, QPointF(46, 52), 16);
    return icon;
}

}  // namespace

// Writes the icon at each size into its own icons/hicolor/NxN/apps folder, creating the folder
// first. The first failure stops the loop and returns false.
bool WriteIcons(const QDir& resources) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // Both %1 markers take the size, so size 48 gives icons/hicolor/48x48/apps.
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        if (!resources.mkpath(folder)) return false;
        if (!Save(ProgramIcon(size),
                  resources.filePath(folder + QStringLiteral("/pennantry.png")))) {
            return false;
        }
    }
    return true;
}

// Writes the wallpaper and then the about picture; && skips the second save when the first one
// fails.
bool WritePictures(const QDir& resources) {
    return Save(Wallpaper(), resources.filePath(QStringLiteral("pictures/WALLPAPER.png"))) &&
           Save(AboutPicture(), resources.filePath(QStringLiteral("pictures/ABOUTPIC.png")));
}
