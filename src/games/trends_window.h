// The trends window: two line charts, batting average, on-base, slugging and OPS above,
// earned run average and WHIP below. "By Season" draws the user's seasons in year order, each
// season a point labelled by its year; "By Game" draws the current season game by game, the
// running figures after each game, each point's tooltip naming the game's date and opponent.
// The charts can be saved as a picture and their numbers exported; a view without points
// shows a notice instead.
#pragma once

#include <QDialog>
#include <vector>

#include "data/trend_figures.h"

namespace data {
class RecordBook;
}
class QLabel;
class QPushButton;
class QRadioButton;
class SettingsFile;
class WindowHost;

class QChartView;

// One point of a trend: its label on the x axis (a season's year; none for a game), the game
// it stands for (a game's date and opponent, for the tooltip and the CSV) and its figures.
struct TrendPoint : data::TrendFigures {
    QString label;
    QString game_date;
    QString opponent;
};

class TrendsWindow : public QDialog {
    Q_OBJECT
  public:
    TrendsWindow(data::RecordBook& book, WindowHost& host);

    // Creates the window over the host's window, shows it modally and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void SavePictureBtnClick();
    void ExportBtnClick();
    // Draws the view chosen: by season or by game.
    void ViewChoiceClick();

    // The tooltip of a point of the By Game view: the game's date and opponent, the series'
    // name and its value there.
    QString PointTip(const char* series, int point) const;

  private:
    bool ByGame() const;
    void ShowPoints();
    QString ExportBaseName() const;

    SettingsFile& settings_;
    QString user_;
    // "2026 Cubs": the current season, which the By Game view draws; empty without one.
    QString season_scope_;
    std::vector<TrendPoint> seasons_;
    std::vector<TrendPoint> games_;
    QWidget* ChartsArea;
    QChartView* HittingChart;
    QChartView* PitchingChart;
    QLabel* NoDataLabel;
    QRadioButton* BySeasonChoice;
    QRadioButton* ByGameChoice;
    QPushButton* SavePictureBtn;
    QPushButton* ExportBtn;
    QPushButton* CloseBtn;
};
