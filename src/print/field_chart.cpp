/*
 * Draws a ballfield and its plotted balls as vector paths in the field picture's pixel
 * coordinates, then scales them into a printed area. FieldOutline builds the fenced area as a
 * wedge from a point below home, united with a circle around home and cropped to kShownField. That
 * one outline fills the grass, clips the foul lines and clips the heat map. PaintFieldChart sets a
 * single transform (scaled to fit and centred), so PaintField and the ball dots both draw in field
 * pixels; a point is converted to field pixels for pen widths and dot sizes. PaintBallLegend
 * counts the balls of each result and lays out a dot and a text for each result, in rows.
 */
#include "print/field_chart.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "kit/heat_picture.h"
#include "kit/string_res.h"
#include "print/book_pages.h"

namespace {

// The field picture's pixels that hold the field: its whole width, and from the top down to
// just below the backstop.
constexpr QSize kFieldPicture(554, 570);
// The field as shown is the top 540 of the picture's 570 rows; the chart's proportions and the
// outline's crop both come from this rectangle.
constexpr QRectF kShownField(0, 0, 554, 540);
// In points; it is multiplied by the size of a point in field pixels or device units before
// drawing.
constexpr double kDotPoints = 3.5;  // a ball's radius
constexpr double kLegendPoints = 8;

// Home plate and the mound's centre, in field pixels with y growing downward.
const QPointF kHome(282, 405);
const QPointF kMound(282, 296);

// A pie slice with its apex at `apex`, as the field picture's outline is made.
QPainterPath Wedge(QPointF apex, qreal radius, qreal from, qreal span) {
    QPainterPath path;
    path.moveTo(apex);
    // Angles are in degrees, counterclockwise from three o'clock as Qt draws arcs, so a `from` of
    // 45 with a `span` of 90 gives a wedge opening upward.
    path.arcTo(QRectF(apex.x() - radius, apex.y() - radius, 2 * radius, 2 * radius), from, span);
    path.closeSubpath();
    return path;
}

QPainterPath FieldOutline() {
    QPainterPath backstop;
    backstop.addEllipse(kHome, 130, 130);
    QPainterPath shown;
    shown.addRect(kShownField);
    // The apex lies 120 pixels below home, at (282, 525), so the 505-pixel arc reaches up to y 20
    // on the centre line. The 130-pixel circle adds the area behind home, and the intersection
    // cuts off everything below y 540.
    return Wedge(kHome + QPointF(0, 120), 505, 45, 90).united(backstop).intersected(shown);
}

// The field in field pixels: grass inside the fence, the infield dirt, the grass diamond,
// foul lines and bases.
void PaintField(QPainter& painter, double pixel) {
    const QPainterPath field = FieldOutline();
    const QColor clay(0xe0, 0xb8, 0x90);
    // Pen widths are `pixel` multiples, so lines keep a set printed thickness whatever the scale.
    painter.setPen(QPen(QColor(0x30, 0x60, 0x38), 1.5 * pixel));
    painter.setBrush(QColor(0xcf, 0xe8, 0xc8));
    painter.drawPath(field);

    QPainterPath dirtCircle;
    dirtCircle.addEllipse(kMound, 138, 138);
    QPainterPath homeCircle;
    homeCircle.addEllipse(kHome, 30, 30);
    QPainterPath diamond;
    diamond.addPolygon(
        QPolygonF({QPointF(282, 383), QPointF(368, 297), QPointF(282, 211), QPointF(196, 297)}));
    diamond.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(clay);
    // The dirt is the 138-pixel circle about the mound, cut to a 104-degree wedge from home (38 to
    // 142 degrees), plus a 30-pixel circle around home.
    painter.drawPath(dirtCircle.intersected(Wedge(kHome, 600, 38, 104)).united(homeCircle));
    painter.setBrush(QColor(0xb8, 0xdc, 0xb0));
    // The grass diamond is painted over the dirt, without the part inside the home circle, so the
    // dirt shows around the diamond and at home.
    painter.drawPath(diamond.subtracted(homeCircle));

    painter.save();
    // The foul lines are drawn 600 pixels out along both diagonals, and the clip ends them at the
    // fence.
    painter.setClipPath(field);
    painter.setPen(QPen(Qt::white, 2 * pixel));
    painter.drawLine(kHome, kHome + QPointF(-600, -600));
    painter.drawLine(kHome, kHome + QPointF(600, -600));
    painter.restore();
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), pixel));
    painter.setBrush(Qt::white);
    for (const QPointF base : {QPointF(390, 295), QPointF(282, 188), QPointF(172, 297)}) {
        painter.save();
        painter.translate(base);
        // A 45-degree turn makes each 10-pixel square stand on a corner, as a base does.
        painter.rotate(45);
        painter.drawRect(QRectF(-5, -5, 10, 10));
        painter.restore();
    }
    painter.drawEllipse(kMound, 8, 8);
    painter.drawPolygon(
        QPolygonF({kHome + QPointF(-6, -6), kHome + QPointF(6, -6), kHome + QPointF(6, 0),
                   kHome + QPointF(0, 6), kHome + QPointF(-6, 0)}));
}

QPointF CentreOf(const data::PlottedBall& ball) {
    // A ball's stored place is the top-left of its marker, and adding kMarkerHalf gives the
    // centre; the added 0.0 makes each sum a double.
    return {ball.x + data::kMarkerHalf + 0.0, ball.y + data::kMarkerHalf + 0.0};
}

}  // namespace

QColor BallColour(int32_t code) {
    static const std::array<QColor, data::kBallResults> kColours = {
        QColor(0xf0, 0xa0, 0x00), QColor(0xe0, 0x60, 0x00), QColor(0xc0, 0x20, 0x80),
        QColor(0xd0, 0x00, 0x00), QColor(0x50, 0x50, 0x50), QColor(0x10, 0x40, 0xc0),
        QColor(0x00, 0x90, 0xa0)};
    // Codes 1 to kBallResults index the table from 0, so code 4 takes kColours[3]; any other code
    // is black.
    return data::IsBallResult(code) ? kColours[static_cast<size_t>(code - 1)] : Qt::black;
}

void PaintFieldChart(QPainter& painter, QRectF area, double pt,
                     const std::vector<data::PlottedBall>& balls, bool heat) {
    // The smaller ratio is used so the whole field fits. For example, an area of 277 by 540 gives
    // min(0.5, 1.0) = 0.5, so the field is 277 by 270 and has 135 spare above and below.
    const double scale =
        std::min(area.width() / kShownField.width(), area.height() / kShownField.height());
    const QSizeF size = kShownField.size() * scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(area.left() + (area.width() - size.width()) / 2,
                      area.top() + (area.height() - size.height()) / 2);
    painter.scale(scale, scale);
    // The painter is scaled, so a point in field pixels is `pt` divided by the scale. PaintField
    // gets half that, which makes its lines half as thick in points.
    const double pixel = pt / scale;  // a point, in field pixels
    PaintField(painter, pixel / 2);

    if (heat) {
        std::vector<data::FieldPoint> hits;
        std::vector<data::FieldPoint> outs;
        for (const data::PlottedBall& ball : balls) {
            // Each ball goes into hits, outs, both or neither, as IsHit and IsOut say.
            const data::FieldPoint centre{ball.x + data::kMarkerHalf, ball.y + data::kMarkerHalf};
            if (data::IsHit(ball.code)) hits.push_back(centre);
            if (data::IsOut(ball.code)) outs.push_back(centre);
        }
        const QImage picture = HeatPicture(kFieldPicture, hits, outs);
        // If HeatPicture returns a null image, no heat map is drawn, but the dots still are.
        if (!picture.isNull()) {
            painter.save();
            painter.setClipPath(FieldOutline());
            // The picture is drawn at the field's origin in field pixels; clipping to the outline
            // hides the rows below kShownField and anything outside the fence.
            painter.drawImage(QPointF(0, 0), picture);
            painter.restore();
        }
    }
    for (const data::PlottedBall& ball : balls) {
        // Codes that are not ball results get no dot, just as the legend does not count them.
        if (!data::IsBallResult(ball.code)) continue;
        painter.setPen(QPen(Qt::black, 0.3 * pixel));
        painter.setBrush(BallColour(ball.code));
        painter.drawEllipse(CentreOf(ball), kDotPoints * pixel, kDotPoints * pixel);
    }
    painter.restore();
}

double PaintBallLegend(QPainter& painter, const QPaintDevice& device, QRectF area, double pt,
                       const std::vector<data::PlottedBall>& balls) {
    // each[code - 1] counts the balls of each result; the braces start every count at zero.
    std::array<int64_t, data::kBallResults> each{};
    for (const data::PlottedBall& ball : balls) {
        if (data::IsBallResult(ball.code)) ++each[static_cast<size_t>(ball.code - 1)];
    }
    const QFont font = BookPages::Font(kLegendPoints);
    // QFontMetricsF takes a non-const device pointer, hence the const_cast.
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(&device));
    const double line = metrics.height() * 1.3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    double x = area.left();
    double y = area.top();
    for (int code = data::kSingle; code <= data::kLineOut; ++code) {
        const QString text =
            FmtLoadStr(SPlottedCountLine, {LoadStr(SResultFirst + code - 1),
                                           QString::number(each[static_cast<size_t>(code - 1)])});
        // An entry's width is 4 dot radii for the dot and its gaps, then the text, then 12 points
        // before the next entry.
        const double width = 4 * kDotPoints * pt + metrics.horizontalAdvance(text) + 12 * pt;
        // Wraps only when the entry is not the first on its row, so an entry wider than the area
        // still gets a row of its own.
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += line;
        }
        painter.setPen(QPen(Qt::black, 0.3 * pt));
        painter.setBrush(BallColour(code));
        painter.drawEllipse(QPointF(x + kDotPoints * pt, y + line / 2), kDotPoints * pt,
                            kDotPoints * pt);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 3 * kDotPoints * pt, y, width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width;
    }
    painter.restore();
    // The height used is one line per row, counted from the area's top.
    return y + line - area.top();
}
