// The CSV writer's quoting and the density of batted balls over the field.
#include <gtest/gtest.h>

#include "data/ball_density.h"
#include "data/csv_writer.h"

namespace data {
namespace {

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    const struct {
        std::string field, written;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"0.333", "0.333"},
        {"Cubs, Chicago", "\"Cubs, Chicago\""},
        {"the \"Sox\"", "\"the \"\"Sox\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" padded", "\" padded\""},
        {"padded ", "\"padded \""},
        {"in side", "in side"},
        // What a spreadsheet would run as a formula stays text; numbers and a dash stay.
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+A1", "'+A1"},
        {"-A1", "'-A1"},
        {"-3", "-3"},
        {"+0.5", "+0.5"},
        {"-", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
    EXPECT_EQ(CsvText({{"Year", "Team"}, {"2024", "A, B"}, {}}),
              "Year,Team\r\n2024,\"A, B\"\r\n\r\n");
}

TEST(BallDensity, PeakAtTheBallsAndFallingAway) {
    const DensityGrid none = DensityOf({}, 100, 50, 10, 8);
    EXPECT_EQ(none.columns, 10);
    EXPECT_EQ(none.rows, 5);
    for (const double value : none.values) EXPECT_EQ(value, 0);

    // Two balls together outweigh one alone; cells that do not fill the area still count.
    const DensityGrid grid = DensityOf({{15, 15}, {15, 15}, {85, 45}}, 95, 48, 10, 8);
    EXPECT_EQ(grid.columns, 10);
    EXPECT_EQ(grid.rows, 5);
    EXPECT_DOUBLE_EQ(grid.At(1, 1), 1.0);
    EXPECT_NEAR(grid.At(8, 4), 0.5, 1e-9);
    EXPECT_GT(grid.At(1, 1), grid.At(2, 1));
    EXPECT_GT(grid.At(2, 1), grid.At(3, 1));
    EXPECT_DOUBLE_EQ(grid.At(0, 1), grid.At(2, 1));  // symmetric about the ball
    EXPECT_NEAR(grid.At(5, 3), 0, 1e-3);

    // A ball off the picture still warms the edge; nothing breaks.
    const DensityGrid off = DensityOf({{-5, 10}}, 40, 40, 10, 8);
    EXPECT_DOUBLE_EQ(off.At(0, 1), 1.0);
}

}  // namespace
}  // namespace data
