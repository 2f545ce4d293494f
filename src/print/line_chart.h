// A line chart drawn as vectors for print: figures after each game (or season) along the
// bottom, their values up the side from 0 to a round top, a grid, one coloured line per
// figure (broken where a figure has no value) and a legend below.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

struct ChartLine {
    QString name;
    QColor colour;
    std::vector<std::optional<double>> values;  // one per point along the bottom
};

// Draws the chart into `area`; `pt` is the device units of a point. Nothing but the frame
// and the title when there are no points.
void PaintLineChart(QPainter& painter, const QPaintDevice& device, QRectF area, double pt,
                    const QString& title, const std::vector<ChartLine>& lines);
