// The statistics window's "More" board: the figures beyond the stored ones (OPS, WHIP and the
// rest) of the totals shown, in the chalk letters of the other values, hitting on the left
// and pitching on the right.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "data/more_statistics.h"

class DbOutlinedLabel;

class MoreFiguresBoard : public QWidget {
    Q_OBJECT
  public:
    explicit MoreFiguresBoard(QWidget* parent);

    // The figures of totals over a number of games; none leaves every value empty (a season
    // without a totals row).
    void showFigures(const std::optional<data::Totals>& totals, int64_t games);

    // What the board shows, line by line: its heading's and caption's texts and the value.
    struct Line {
        int heading;
        int caption;
        DbOutlinedLabel* value;
    };
    const std::vector<Line>& lines() const { return lines_; }

  private:
    std::vector<Line> lines_;
};
