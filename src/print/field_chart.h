// A spray chart drawn as vectors for print: the ballfield seen from above (fence, foul lines,
// infield and bases, laid out as the spray chart window's field picture), optionally the heat
// map of where the balls went, each ball as a dot in its result's colour, and a legend with
// the count of each result. Balls are placed by their stored places, the field picture's
// pixels.
#pragma once

#include <QColor>
#include <QRectF>
#include <vector>

#include "data/plotted_balls.h"

class QPaintDevice;
class QPainter;

// The colour a result's dots print in (`code` 1 to 7).
QColor BallColour(int32_t code);

// Draws the field with the balls into `area` (kept in the field's proportions, centred);
// `pt` is the device units of a point.
void PaintFieldChart(QPainter& painter, QRectF area, double pt,
                     const std::vector<data::PlottedBall>& balls, bool heat);

// The legend below a field chart: a dot and "single: 12" for each result, wrapped to the
// area's width;
// the height it takes.
double PaintBallLegend(QPainter& painter, const QPaintDevice& device, QRectF area, double pt,
                       const std::vector<data::PlottedBall>& balls);
