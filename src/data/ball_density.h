#pragma once
// How densely batted balls lie over the field: a smoothed count of the balls near each cell
// of a grid laid over the picture, for drawing a heat map.

#include <cstddef>
#include <vector>

namespace data {

struct FieldPoint {
    int x = 0;
    int y = 0;
};

struct DensityGrid {
    int columns = 0;
    int rows = 0;
    int cell = 1;                // pixels a side
    std::vector<double> values;  // row by row; 0 to 1, the densest cell 1 (all 0 without balls)

    double At(int column, int row) const {
        return values[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                      static_cast<size_t>(column)];
    }
};

// The density of the points over a width x height area in square cells of `cell` pixels
// (the last row and column may reach past the area): each point adds a Gaussian bump of
// `spread` pixels (its standard deviation) around itself, read at each cell's centre, and the
// result is scaled so that its peak is 1.
DensityGrid DensityOf(const std::vector<FieldPoint>& points, int width, int height, int cell,
                      double spread);

}  // namespace data
