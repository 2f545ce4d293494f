// The trends window: the user's seasons in year order as two line charts, batting average,
// on-base, slugging and OPS above, earned run average and WHIP below, each season a point on
// the x axis labelled by its year. The charts can be saved as a picture and their numbers
// exported; a user without a season of games sees a notice instead.
#pragma once

#include <QDialog>
#include <vector>

#include "data/season_trends.h"

namespace data {
class RecordBook;
}
class QLabel;
class QPushButton;
class WindowHost;

class QChartView;

class TrendsWindow : public QDialog {
    Q_OBJECT
  public:
    TrendsWindow(data::RecordBook& book, WindowHost& host);

    // Creates the window over the host's window, shows it modally and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void SavePictureBtnClick();
    void ExportBtnClick();

  private:
    std::vector<data::SeasonTrend> trends_;
    QWidget* ChartsArea;
    QChartView* HittingChart;
    QChartView* PitchingChart;
    QLabel* NoDataLabel;
    QPushButton* SavePictureBtn;
    QPushButton* ExportBtn;
    QPushButton* CloseBtn;
};
