#include "kit/heat_picture.h"

#include <QPainter>
#include <cmath>

namespace {

// Cells of a few pixels, smoothed when drawn, and a spread of about a fielder's range.
constexpr int kCell = 6;
constexpr double kSpread = 20;
// The densest spot stays see-through enough to show the field below.
constexpr int kMostOpaque = 175;
// Thin density fades out before it tints the whole field.
constexpr double kFaintest = 0.04;

// The density of each cell coloured along a ramp from `low` to `high`, its opacity growing
// with the density.
QImage Ramp(const data::DensityGrid& grid, QColor low, QColor high) {
    QImage cells(grid.columns, grid.rows, QImage::Format_ARGB32_Premultiplied);
    cells.fill(Qt::transparent);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const double density = grid.At(column, row);
            if (density < kFaintest) continue;
            const auto mix = [density](int a, int b) {
                return static_cast<int>(std::lround(a + (b - a) * density));
            };
            const int alpha = static_cast<int>(std::lround(kMostOpaque * std::sqrt(density)));
            const QColor colour(mix(low.red(), high.red()), mix(low.green(), high.green()),
                                mix(low.blue(), high.blue()), alpha);
            cells.setPixel(column, row, qPremultiply(colour.rgba()));
        }
    }
    return cells;
}

}  // namespace

QImage HeatPicture(QSize size, const std::vector<data::FieldPoint>& hits,
                   const std::vector<data::FieldPoint>& outs) {
    if (hits.empty() && outs.empty()) return {};
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto draw = [&](const std::vector<data::FieldPoint>& points, QColor low, QColor high) {
        if (points.empty()) return;
        const data::DensityGrid grid =
            data::DensityOf(points, size.width(), size.height(), kCell, kSpread);
        painter.drawImage(QRect(0, 0, grid.columns * kCell, grid.rows * kCell),
                          Ramp(grid, low, high));
    };
    draw(outs, kOutsRamp.thin, kOutsRamp.dense);
    draw(hits, kHitsRamp.thin, kHitsRamp.dense);
    return picture;
}
