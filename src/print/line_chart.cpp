/*
 * Draws a line chart into a rectangle: the title across the top, value labels in a column at the
 * left, the plot frame with grid lines, point numbers under it and a legend row below. AxisOf
 * picks the grid from the largest value. Each point's height is its value divided by step times
 * steps, so the top grid line is the chart's top. Points share the plot width equally by index, so
 * the same index lies at the same x in every line.
 */
#include "print/line_chart.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "print/book_pages.h"

namespace {

constexpr double kLabelPoints = 7;
constexpr double kTitlePoints = 10;
constexpr int kMostGridSteps = 6;
constexpr int kMostBottomLabels = 12;

// The value axis: a round step between grid lines (1, 2, 2.5 or 5 times a power of ten) and
// the number of steps, at most kMostGridSteps, up to the largest value or 0.5, whichever is
// more, so that a flat line of low values does not fill the chart.
struct ValueAxis {
    double step = 0.1;
    int steps = 5;
};
ValueAxis AxisOf(const std::vector<ChartLine>& lines) {
    // For example, with a largest value of 0.347, power is 0.01. Factors 1, 2, 2.5 and 5 need 35,
    // 18, 14 and 7 steps, so factor 10 wins with a step of 0.1 over 4 steps and a top of 0.4. The
    // 0.5 floor alone gives 0.1 over 5 steps.
    double largest = 0.5;
    for (const ChartLine& line : lines)
        for (const auto& value : line.values)
            if (value) largest = std::max(largest, *value);
    const double power = std::pow(10.0, std::floor(std::log10(largest / kMostGridSteps)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double step = factor * power;
        // The 1e-9 stops a value that is an exact multiple of the step from rounding up to one
        // step more.
        const int steps = static_cast<int>(std::ceil(largest / step - 1e-9));
        if (steps <= kMostGridSteps) return {step, steps};
    }
    return {10 * power, kMostGridSteps};
}

}  // namespace

void PaintLineChart(QPainter& painter, const QPaintDevice& device, QRectF area, double pt,
                    const QString& title, const std::vector<ChartLine>& lines) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont label = BookPages::Font(kLabelPoints);
    const QFont heading = BookPages::Font(kTitlePoints, true);
    const QFontMetricsF labels(label, const_cast<QPaintDevice*>(&device));
    const double titleHeight = QFontMetricsF(heading, const_cast<QPaintDevice*>(&device)).height();
    const double labelHeight = labels.height();

    painter.setPen(Qt::black);
    painter.setFont(heading);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignCenter,
                     title);

    // The axis is as wide as the label "0.000", because the labels print with three decimals.
    const double axisWidth = labels.horizontalAdvance(QStringLiteral("0.000")) + 4 * pt;
    const double legendHeight = labelHeight * 1.5;
    // The plot leaves room above for the title and a 4-point gap, and below for the point numbers
    // and the legend.
    const QRectF plot(area.left() + axisWidth, area.top() + titleHeight + 4 * pt,
                      area.width() - axisWidth - 4 * pt,
                      area.height() - titleHeight - 4 * pt - 2 * labelHeight - legendHeight);
    size_t points = 0;
    // The longest line sets the number of points, and shorter lines simply end early.
    for (const ChartLine& line : lines) points = std::max(points, line.values.size());

    // The grid and the value labels.
    const ValueAxis axis = AxisOf(lines);
    const double top = axis.step * axis.steps;
    painter.setFont(label);
    for (int step = 0; step <= axis.steps; ++step) {
        const double value = axis.step * step;
        const double y = plot.bottom() - plot.height() * step / axis.steps;
        painter.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 0.5 * pt));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - labelHeight / 2, axisWidth - 3 * pt, labelHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', 3));
    }
    painter.setPen(QPen(Qt::black, 0.75 * pt));
    painter.drawRect(plot);
    // The grid, labels and frame are already drawn, so a chart with no points still shows an empty
    // axis.
    if (points == 0) {
        painter.restore();
        return;
    }

    // Point i sits at the middle of its share of the width; the bottom labels number the
    // points, thinned out so that they never crowd.
    const double share = plot.width() / static_cast<double>(points);
    const auto xOf = [&](size_t i) { return plot.left() + share * (static_cast<double>(i) + 0.5); };
    // For example, 30 points give every = 3, so the labels read 1, 4, 7 and so on, each centred in
    // a box three shares wide.
    const size_t every = std::max<size_t>(1, (points + kMostBottomLabels - 1) / kMostBottomLabels);
    painter.setFont(label);
    for (size_t i = 0; i < points; i += every) {
        painter.drawText(
            QRectF(xOf(i) - share * every / 2, plot.bottom() + 2 * pt, share * every, labelHeight),
            Qt::AlignCenter, QString::number(i + 1));
    }

    double legendX = plot.left();
    const double legendY = plot.bottom() + 2 * pt + labelHeight * 1.5;
    for (const ChartLine& line : lines) {
        QPainterPath path;
        // `open` tells whether a run is under way; a missing value ends it, so the next value
        // starts a new run.
        bool open = false;
        for (size_t i = 0; i < line.values.size(); ++i) {
            if (!line.values[i]) {
                open = false;
                continue;
            }
            const QPointF at(xOf(i), plot.bottom() - plot.height() * (*line.values[i] / top));
            if (open) {
                path.lineTo(at);
            } else {
                path.moveTo(at);
                // Each run starts with a small circle, so a value standing alone still shows. The
                // moveTo after it puts the path's current point back on the value for the next
                // lineTo.
                path.addEllipse(at, 0.8 * pt, 0.8 * pt);
                path.moveTo(at);
                open = true;
            }
        }
        painter.setPen(QPen(line.colour, 1.5 * pt, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);

        painter.drawLine(QPointF(legendX, legendY + labelHeight / 2),
                         QPointF(legendX + 14 * pt, legendY + labelHeight / 2));
        painter.setPen(Qt::black);
        const double width = labels.horizontalAdvance(line.name);
        painter.drawText(QRectF(legendX + 18 * pt, legendY, width + pt, labelHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line.name);
        // Legend entries go left to right in a single row, with no wrapping.
        legendX += 18 * pt + width + 16 * pt;
    }
    painter.restore();
}
