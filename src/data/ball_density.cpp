/*
 * Adds up, in a grid of cells laid over the area, the Gaussian bumps of all the points. For each
 * point it visits only the cells within 4.3 spreads of it. It then divides every cell by the
 * largest one, so the peak reads 1.
 */
#include "data/ball_density.h"

#include <algorithm>
#include <cmath>

namespace data {

namespace {

// Beyond this many spreads a bump adds less than a ten-thousandth of its peak.
constexpr double kReachInSpreads = 4.3;

}  // namespace

DensityGrid DensityOf(const std::vector<FieldPoint>& points, int width, int height, int cell,
                      double spread) {
    DensityGrid grid;
    // A cell below 1 is taken as 1, so the divisions below never divide by zero. Columns and rows
    // round up: a width of 100 in cells of 30 gives (100 + 29) / 30 = 4 columns, the last covering
    // pixels 90 to 119.
    grid.cell = std::max(cell, 1);
    grid.columns = (std::max(width, 0) + grid.cell - 1) / grid.cell;
    grid.rows = (std::max(height, 0) + grid.cell - 1) / grid.cell;
    grid.values.assign(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows), 0.0);
    // An area of no cells, or a spread of zero or less, returns all zeros without scaling;
    // max_element below needs at least one value.
    if (grid.values.empty() || spread <= 0) return grid;

    const double reach = kReachInSpreads * spread;
    const double twice_variance = 2 * spread * spread;
    for (const FieldPoint& point : points) {
        // Only the cells within reach of the point are worth visiting.
        const int first_column = std::max(0, static_cast<int>((point.x - reach) / grid.cell));
        const int last_column =
            std::min(grid.columns - 1, static_cast<int>((point.x + reach) / grid.cell));
        const int first_row = std::max(0, static_cast<int>((point.y - reach) / grid.cell));
        const int last_row =
            std::min(grid.rows - 1, static_cast<int>((point.y + reach) / grid.cell));
        // A point lying far outside the area gives a first row or column past the last, and then
        // these loops do nothing.
        for (int row = first_row; row <= last_row; ++row) {
            // Distances are taken to a cell's centre: with cells of 10, row 2 is read at y = 25.
            const double dy = (row + 0.5) * grid.cell - point.y;
            for (int column = first_column; column <= last_column; ++column) {
                const double dx = (column + 0.5) * grid.cell - point.x;
                grid.values[static_cast<size_t>(row) * static_cast<size_t>(grid.columns) +
                            static_cast<size_t>(column)] +=
                    std::exp(-(dx * dx + dy * dy) / twice_variance);
            }
        }
    }
    // With no points, or none near the area, every value is 0; peak is then 0 and the grid stays
    // all zeros.
    const double peak = *std::max_element(grid.values.begin(), grid.values.end());
    if (peak > 0) {
        for (double& value : grid.values) value /= peak;
    }
    return grid;
}

}  // namespace data
