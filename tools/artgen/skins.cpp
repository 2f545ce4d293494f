// The window skins: each a picture of its window's size whose transparent pixels lie outside
// the window.
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

#include "artwork.h"
#include "paint_kit.h"

namespace {

// The light and dark frame colours handed to PaintWood for Scoreboard's outer frame.
const QColor kWoodLight(0xd9, 0xa4, 0x62);
const QColor kWoodDark(0x8a, 0x56, 0x28);
// The chalkboard fill shades from kBoardTop at the board's top edge to kBoardBottom at its bottom.
const QColor kBoardTop(0x2c, 0x6e, 0x46);
const QColor kBoardBottom(0x1a, 0x4a, 0x2e);

// Builds a path holding one rounded rectangle with the same radius on both axes, so a shape's fill
// and its pen stroke follow one outline.
QPainterPath Rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A chalkboard in a wooden frame, with a lighter ledge along the bottom for the buttons.
QImage Scoreboard(int width, int height, int ledgeTop, int seed) {
    // ledgeTop is where the board ends and the ledge starts: the board spans y 10 to ledgeTop - 4
    // and the ledge ledgeTop - 2 to height - 10, leaving 2 pixels of frame between them. For
    // MESSAGE (326 by 181, ledgeTop 130) the board is 306 by 116 and the ledge 306 by 43.
    QImage image = Canvas(width, height);
    QPainter p(&image);
    Smooth(p);
    // The half-pixel inset keeps the rounded frame inside the width by height picture, and the
    // area outside its rounded corners is left unpainted.
    const QRectF outer(0.5, 0.5, width - 1, height - 1);
    const QPainterPath frame = Rounded(outer, 18);
    // Each Scoreboard skin passes its own seed, and the board specks and the ledge use seed + 1
    // and seed + 2, so the three fills within a skin never share a seed value.
    PaintWood(p, frame, kWoodLight, kWoodDark, seed);
    p.setPen(QPen(QColor(0x4a, 0x2c, 0x12), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);

    const QRectF board(10, 10, width - 20, ledgeTop - 14);
    const QPainterPath boardPath = Rounded(board, 10);
    p.fillPath(boardPath, VerticalShade(board, kBoardTop, kBoardBottom));
    // The speck count grows with the window's area: 326 by 181 gives 326 * 181 / 60 = 983 in
    // integer division.
    PaintSpecks(p, boardPath, Qt::white, width * height / 60, seed + 1);
    p.setPen(QPen(QColor(0, 0, 0, 120), 2));
    p.drawPath(boardPath);
    // A few chalk smudges, as on a board that has been wiped.
    p.setPen(Qt::NoPen);
    // Seeded from seed, so a skin's smudges land in the same places on every run.
    QRandomGenerator random(static_cast<quint32>(seed));
    for (int i = 0; i < 5; ++i) {
        // Each smudge is centred at a random point of the board with a radius of 30 to 69 pixels.
        // Filling the whole board path with the radial brush keeps the faint white on the board.
        QRadialGradient smudge(QPointF(board.left() + random.bounded(board.width()),
                                       board.top() + random.bounded(board.height())),
                               30 + random.bounded(40));
        smudge.setColorAt(0, QColor(255, 255, 255, 22));
        smudge.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(smudge);
        p.drawPath(boardPath);
    }

    const QRectF ledge(10, ledgeTop - 2, width - 20, height - ledgeTop - 8);
    const QPainterPath ledgePath = Rounded(ledge, 8);
    PaintWood(p, ledgePath, QColor(0xf0, 0xd0, 0x98), QColor(0xc8, 0x96, 0x58), seed + 2);
    p.setPen(QPen(QColor(0x6a, 0x40, 0x1c), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ledgePath);
    // Brass screws in the corners of the frame.
    for (const QPointF screw : {QPointF(6, 6), QPointF(width - 6, 6), QPointF(6, height - 6),
                                QPointF(width - 6, height - 6)}) {
        // The gradient's centre is one pixel up and left of the screw, so the highlight sits
        // off-centre. Its radius of 4 is wider than the 2.5-pixel screw, so the screw's edge
        // reaches only part of the way to the dark stop.
        QRadialGradient brass(screw - QPointF(1, 1), 4);
        brass.setColorAt(0, QColor(0xff, 0xf0, 0xb0));
        brass.setColorAt(1, QColor(0x9a, 0x74, 0x20));
        p.setBrush(brass);
        p.setPen(Qt::NoPen);
        p.drawEllipse(screw, 2.5, 2.5);
    }
    return image;
}

// A masonite clipboard with a steel clip over a ruled sheet.
QImage Clipboard(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter p(&image);
    Smooth(p);
    // The board starts at y 18.5, leaving the top rows for the part of the clip that rises above
    // it, up to y 1.
    const QRectF boardRect(0.5, 18.5, width - 1, height - 19);
    const QPainterPath board = Rounded(boardRect, 16);
    // Clipboard takes no seed, so its grain always uses the fixed seed 7.
    PaintWood(p, board, QColor(0xc0, 0x86, 0x4c), QColor(0x7a, 0x48, 0x20), 7);
    p.setPen(QPen(QColor(0x4a, 0x2a, 0x10), 1.5));
    p.drawPath(board);

    // The sheet is inset 16 at the sides, starts at y 44 and ends 16 above the bottom. For 350 by
    // 412 it is 318 by 352 and runs from y 44 to 396.
    const QRectF sheet(16, 44, width - 32, height - 60);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // A translucent copy offset 3 right and down is drawn first and shows as a shadow behind the
    // sheet.
    p.drawRect(sheet.translated(3, 3));
    p.setBrush(QColor(0xfd, 0xfb, 0xf2));
    p.drawRect(sheet);
    p.setPen(QPen(QColor(0xa8, 0xc4, 0xe8), 1));
    // The rules start 30 below the sheet's top and repeat every 20 pixels while above bottom - 6.
    // For the 352-pixel sheet that gives 16 lines, at y 74, 94, and so on up to 374.
    for (qreal y = sheet.top() + 30; y < sheet.bottom() - 6; y += 20) {
        p.drawLine(QPointF(sheet.left() + 4, y), QPointF(sheet.right() - 4, y));
    }
    p.setPen(QPen(QColor(0xe8, 0x8a, 0x8a), 1));
    // One vertical margin line, 30 pixels in from the sheet's left edge.
    p.drawLine(QPointF(sheet.left() + 30, sheet.top() + 4),
               QPointF(sheet.left() + 30, sheet.bottom() - 4));

    // The clip is symmetric about the window's centre. It has a 140-wide base at y 58 over the
    // sheet's top, narrows to shoulders at y 18 and rises to a rounded tab that peaks at y 1.
    const qreal centre = width / 2.0;
    QPainterPath clip;
    clip.moveTo(centre - 70, 58);
    clip.lineTo(centre - 62, 26);
    clip.quadTo(centre - 60, 18, centre - 40, 18);
    clip.lineTo(centre - 26, 18);
    clip.quadTo(centre - 22, 1, centre, 1);
    clip.quadTo(centre + 22, 1, centre + 26, 18);
    clip.lineTo(centre + 40, 18);
    clip.quadTo(centre + 60, 18, centre + 62, 26);
    clip.lineTo(centre + 70, 58);
    clip.closeSubpath();
    QPainterPath hole;
    // The oval hole at (centre, 12), 18 wide and 12 high, lies in the tab. Cutting it out with
    // subtracted means neither the steel fill nor its outline covers it, so what lies below stays
    // visible.
    hole.addEllipse(QPointF(centre, 12), 9, 6);
    // The horizontal gradient spans exactly the clip's 140-pixel width, with its brightest band
    // 35% of the way across.
    QLinearGradient steel(QPointF(centre - 70, 0), QPointF(centre + 70, 0));
    steel.setColorAt(0, QColor(0x8a, 0x92, 0x9c));
    steel.setColorAt(0.35, QColor(0xf4, 0xf6, 0xfa));
    steel.setColorAt(0.7, QColor(0xa8, 0xb0, 0xba));
    steel.setColorAt(1, QColor(0x6a, 0x72, 0x7c));
    p.setPen(QPen(QColor(0x44, 0x4a, 0x52), 1.5));
    p.setBrush(steel);
    p.drawPath(clip.subtracted(hole));
    return image;
}

// An open book on a leather cover: two cream pages and a shaded spine.
QImage OpenBookSkin(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter p(&image);
    Smooth(p);
    const QPainterPath cover = Rounded(QRectF(0.5, 0.5, width - 1, height - 1), 14);
    p.fillPath(cover, VerticalShade(cover.boundingRect(), QColor(0x8e, 0x22, 0x1a),
                                    QColor(0x52, 0x10, 0x0c)));
    // A fixed count of 2500 specks whatever the size, unlike Scoreboard's count, which follows the
    // area.
    PaintSpecks(p, cover, Qt::black, 2500, 11);
    p.setPen(QPen(QColor(0xd8, 0xb0, 0x50), 1.5, Qt::DashLine));
    p.drawPath(Rounded(QRectF(6, 6, width - 12, height - 12), 10));

    const qreal spine = width / 2.0;
    for (int side = 0; side < 2; ++side) {
        QPainterPath page;
        // outer is the x of the page's free edge: 16 for the left page and width - 16 for the
        // right. Each page runs from the spine at the centre out to it.
        const qreal outer = side == 0 ? 16 : width - 16;
        page.moveTo(spine, 22);
        // The control points halfway between spine and edge, at y 10 on top and height - 26 below,
        // lie above both edges' ends, so both edges bow upward.
        page.quadTo((spine + outer) / 2, 10, outer, 18);
        page.lineTo(outer, height - 18);
        page.quadTo((spine + outer) / 2, height - 26, spine, height - 14);
        page.closeSubpath();
        // Page edges under the top page.
        for (int edge = 3; edge > 0; --edge) {
            p.setPen(QPen(QColor(0xb8, 0xa8, 0x80), 1));
            p.setBrush(QColor(0xf0, 0xe6, 0xc8));
            p.drawPath(page.translated(side == 0 ? -edge * 1.5 : edge * 1.5, edge * 1.5));
        }
        // The gradient runs from the free edge to the spine and darkens sharply over its last 15%,
        // toward the fold.
        QLinearGradient paper(QPointF(outer, 0), QPointF(spine, 0));
        paper.setColorAt(0, QColor(0xfe, 0xfa, 0xec));
        paper.setColorAt(0.85, QColor(0xf6, 0xee, 0xd6));
        paper.setColorAt(1, QColor(0xc8, 0xb8, 0x94));
        p.setPen(QPen(QColor(0xa8, 0x98, 0x70), 1));
        p.setBrush(paper);
        p.drawPath(page);
    }
    return image;
}

// A photo album: a dark cloth cover, black pages and gold photo corners.
QImage PhotoBookSkin(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter p(&image);
    Smooth(p);
    const QPainterPath cover = Rounded(QRectF(0.5, 0.5, width - 1, height - 1), 16);
    p.fillPath(cover, VerticalShade(cover.boundingRect(), QColor(0x2a, 0x4a, 0x7a),
                                    QColor(0x12, 0x22, 0x40)));
    PaintSpecks(p, cover, Qt::white, 3000, 13);
    const QRectF pages(14, 14, width - 28, height - 28);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    p.setBrush(QColor(0x1e, 0x1e, 0x22));
    p.drawRoundedRect(pages, 6, 6);
    p.setPen(QPen(QColor(0x44, 0x44, 0x4a), 2));
    // A 2-pixel line at the horizontal centre splits the pages into two.
    p.drawLine(QPointF(width / 2.0, pages.top() + 4), QPointF(width / 2.0, pages.bottom() - 4));
    // The specks are confined to the same rounded shape as the pages, radius 6.
    PaintSpecks(p, Rounded(pages, 6), Qt::white, 1200, 17);
    // Gold corners at the edges of each page.
    const qreal half = width / 2.0;
    // Each half is one side's page area inset by a further 14, so both halves sit 14 from the
    // centre line and 14 from the page edges. For 700 by 508 the halves run from x 28 to 336 and
    // 364 to 672, and from y 28 to 480.
    const std::array<QRectF, 2> halves = {
        QRectF(pages.left() + 14, pages.top() + 14, half - pages.left() - 28, pages.height() - 28),
        QRectF(half + 14, pages.top() + 14, half - pages.left() - 28, pages.height() - 28)};
    p.setBrush(QColor(0xd8, 0xb0, 0x4a));
    p.setPen(QPen(QColor(0x80, 0x60, 0x18), 1));
    for (const QRectF& area : halves) {
        const qreal size = 16;
        // Each corner is a right triangle whose two 16-pixel legs run along the area's edges from
        // that corner.
        p.drawPolygon(QPolygonF({area.topLeft(), area.topLeft() + QPointF(size, 0),
                                 area.topLeft() + QPointF(0, size)}));
        p.drawPolygon(QPolygonF({area.topRight(), area.topRight() - QPointF(size, 0),
                                 area.topRight() + QPointF(0, size)}));
        p.drawPolygon(QPolygonF({area.bottomLeft(), area.bottomLeft() + QPointF(size, 0),
                                 area.bottomLeft() - QPointF(0, size)}));
        p.drawPolygon(QPolygonF({area.bottomRight(), area.bottomRight() - QPointF(size, 0),
                                 area.bottomRight() - QPointF(0, size)}));
    }
    return image;
}

// The ballfield seen from above: home plate near (282, 405), the pitcher's plate near
// (282, 296), first, second and third base near (390, 295), (282, 188) and (172, 297); the
// outfield fence is an arc about home plate and the window is cut to the field's outline.
QImage SprayChartSkin(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter p(&image);
    Smooth(p);
    const QPointF home(282, 405);
    // The field's outline: a fence arc over
    // wide foul ground that rounds off behind home plate.
    const auto wedge = [](QPointF apex, qreal radius, qreal from, qreal span) {
        QPainterPath path;
        path.moveTo(apex);
        path.arcTo(QRectF(apex.x() - radius, apex.y() - radius, 2 * radius, 2 * radius), from,
                   span);
        path.closeSubpath();
        return path;
    };
    QPainterPath canvas;
    canvas.addRect(QRectF(1, 1, width - 2, height - 2));
    QPainterPath backstop;
    backstop.addEllipse(home, 130, 130);
    // The fence wedge's apex is 120 below home, at (282, 525), with radius 505 from 45 to 135
    // degrees, so its arc tops out at y 20. The 130-radius circle round home rounds off the foul
    // ground behind the plate, and the canvas rectangle keeps the outline one pixel inside the
    // picture.
    const QPainterPath field =
        wedge(home + QPointF(0, 120), 505, 45, 90).united(backstop).intersected(canvas);

    // Fence, warning track, then mowed grass in stripes.
    QPainterPathStroker stroker;
    // A stroke is centred on the field's edge, so subtracting a 12-wide stroke takes 6 pixels off
    // the inside, which stays dark green as the fence. The 44-wide stroke takes 22 pixels, leaving
    // a warning track from 6 to 22 pixels in.
    stroker.setWidth(12);
    p.fillPath(field, QColor(0x1c, 0x4a, 0x2a));
    const QPainterPath track = field.subtracted(stroker.createStroke(field));
    p.fillPath(track, QColor(0xb0, 0x7a, 0x48));
    stroker.setWidth(44);
    const QPainterPath lawn = field.subtracted(stroker.createStroke(field));
    p.fillPath(lawn, QColor(0x3c, 0x9a, 0x3c));
    // save and restore drop the lawn clip again, so the fills after the stripes reach the whole
    // picture.
    p.save();
    p.setClipPath(lawn);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x48, 0xaa, 0x46));
    // Twelve diagonal bands, each 28 pixels wide, one every other 28-pixel step starting at x -54.
    // Each slants 300 pixels right over 600 down, and the clip keeps them on the lawn.
    for (int stripe = -12; stripe < 12; stripe += 2) {
        QPolygonF band({QPointF(home.x() + stripe * 28, 0),
                        QPointF(home.x() + (stripe + 1) * 28, 0),
                        QPointF(home.x() + (stripe + 1) * 28 + 300, 600),
                        QPointF(home.x() + stripe * 28 + 300, 600)});
        p.drawPolygon(band);
    }
    p.restore();

    // The infield dirt: an arc about the pitcher's plate, the grass inside the base paths,
    // and the circle round home plate.
    const QPointF mound(282, 296);
    QPainterPath dirtCircle;
    dirtCircle.addEllipse(mound, 138, 138);
    // The dirt is the 138-radius circle round the mound, cut to the 104-degree wedge from home,
    // from 38 to 142 degrees. That keeps the part between two lines out of home, 52 degrees either
    // side of straight up.
    const QPainterPath dirt = dirtCircle.intersected(wedge(home, 600, 38, 104));
    QPainterPath diamondGrass;
    // The grass square's corners lie 86 pixels from (282, 297) in each direction, inside the
    // bases. The home circle is taken out of it, so the clay round home stays whole.
    diamondGrass.addPolygon(
        QPolygonF({QPointF(282, 383), QPointF(368, 297), QPointF(282, 211), QPointF(196, 297)}));
    diamondGrass.closeSubpath();
    QPainterPath homeCircle;
    homeCircle.addEllipse(home, 30, 30);
    const QColor clay(0xc8, 0x8c, 0x56);
    p.fillPath(dirt.united(homeCircle), clay);
    p.fillPath(diamondGrass.subtracted(homeCircle), QColor(0x48, 0xaa, 0x46));

    // Foul lines to the fence and the bases.
    p.setPen(QPen(Qt::white, 2));
    p.save();
    // Clipping to the track keeps the foul lines, drawn at 45 degrees either way from home, inside
    // the fence band.
    p.setClipPath(track);
    p.drawLine(home, home + QPointF(-600, -600));
    p.drawLine(home, home + QPointF(600, -600));
    p.restore();
    p.setBrush(clay.lighter(110));
    p.setPen(QPen(clay.darker(120), 1));
    p.drawEllipse(mound, 16, 16);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(mound.x() - 5, mound.y() - 1.5, 10, 3));
    for (const QPointF base : {QPointF(390, 295), QPointF(282, 188), QPointF(172, 297)}) {
        p.save();
        p.translate(base);
        // Rotating 45 degrees about each base turns the 10-pixel square into a diamond centred on
        // the base.
        p.rotate(45);
        p.drawRect(QRectF(-5, -5, 10, 10));
        p.restore();
    }
    // A five-sided plate, with its flat side up at y 399 and its point down at y 411.
    p.drawPolygon(QPolygonF({home + QPointF(-6, -6), home + QPointF(6, -6), home + QPointF(6, 0),
                             home + QPointF(0, 6), home + QPointF(-6, 0)}));
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    // Two 10 by 22 batter's boxes, one on each side of the plate, each 10 pixels clear of its
    // centre.
    p.drawRect(QRectF(home.x() - 20, home.y() - 12, 10, 22));
    p.drawRect(QRectF(home.x() + 10, home.y() - 12, 10, 22));
    p.setPen(QPen(QColor(0x10, 0x30, 0x18), 2));
    // The field outline is stroked after the fills and stripes, so it lies over their edges.
    p.drawPath(field);

    // Boards for what the window lays over the field, outside the playing field where they
    // can: the title's scoreboard above the fence, the result and view lists in the left
    // corner, the game list in the right one, the prompt's card behind home plate and the
    // button row along the bottom. They widen the window's outline.
    const QColor fence(0x1c, 0x4a, 0x2a);
    const QColor card(0xd2, 0xb8, 0x8a);
    // board draws a shadow offset 2 right and down at low alpha, then the face, then a 2-pixel
    // outline in the fence green.
    const auto board = [&](const QRectF& rect, const QColor& face, qreal radius) {
        const QPainterPath path = Rounded(rect, radius);
        p.fillPath(path.translated(2, 2), QColor(0, 0, 0, 70));
        p.fillPath(path, face);
        p.setPen(QPen(fence, 2));
        p.drawPath(path);
    };
    board(QRectF(118, 2, 318, 38), fence, 8);
    p.setPen(QPen(card, 1));
    p.drawPath(Rounded(QRectF(122, 6, 310, 30), 6));
    // The two corner boards mirror each other, spanning x 4 to 168 and 386 to 550, both from y 399
    // to 518.
    board(QRectF(4, 399, 164, 119), card, 8);
    board(QRectF(386, 399, 164, 119), card, 8);
    board(QRectF(170, 475, 215, 36), card, 6);
    // The bottom row is width - 6 wide and runs from y 522 to 4 above the bottom, so it widens the
    // outline below the field.
    board(QRectF(2, 522, width - 6, height - 526), card, 8);
    return image;
}

// Writes skin as skins/<name>.png under resources and returns Save's result.
bool WriteSkin(const QDir& resources, const QString& name, const QImage& skin) {
    return Save(skin, resources.filePath(QStringLiteral("skins/%1.png").arg(name)));
}

}  // namespace

bool WriteSkins(const QDir& resources) {
    // Each skin is drawn and written in turn, and && stops at the first write that fails, so the
    // later skins are neither drawn nor saved and false is returned. The three Scoreboard sizes
    // use seeds 1 to 3.
    return WriteSkin(resources, QStringLiteral("MESSAGE"), Scoreboard(326, 181, 130, 1)) &&
           WriteSkin(resources, QStringLiteral("GAMEEDIT"), Scoreboard(570, 290, 240, 2)) &&
           WriteSkin(resources, QStringLiteral("GAMERESULT"), Scoreboard(700, 356, 300, 3)) &&
           WriteSkin(resources, QStringLiteral("CLIPBOARD"), Clipboard(350, 412)) &&
           WriteSkin(resources, QStringLiteral("OPENBOOK"), OpenBookSkin(600, 450)) &&
           WriteSkin(resources, QStringLiteral("PHOTOBOOK"), PhotoBookSkin(700, 508)) &&
           WriteSkin(resources, QStringLiteral("SPRAYCHART"), SprayChartSkin(554, 570));
}
