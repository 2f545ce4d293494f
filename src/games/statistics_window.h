// The statistics window: the stored totals of the current user, either one season's (picked
// in the list of the user's seasons) or the career's, in the display forms of averages and
// innings. It only reads.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/data_source.h"
#include "kit/skinned_dialog.h"

namespace data {
class RecordBook;
}
class DbGrid;
class DbOutlinedLabel;
class ImageButton;
class MoreFiguresBoard;
class OutlinedLabel;
class QCheckBox;
class QLabel;
class QRadioButton;
class WindowHost;

class StatisticsWindow : public SkinnedDialog {
    Q_OBJECT
  public:
    StatisticsWindow(data::RecordBook& book, WindowHost& host);
    ~StatisticsWindow() override;

    // Creates the window on the user's last season, shows it modally with the wallpaper off,
    // and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    // Binds the values to the season's totals and shows the season list ("&Season"), or
    // binds them to the career's and hides it ("&Career").
    void SeasonOrCareerChange();
    void PrtBtnClick();
    void ExitBtnClick();
    // Shows the figures beyond the stored ones in place of the hitting and pitching boards
    // ("&More" ticked), or the boards again.
    void MoreChoiceClick();
    // The chart of the user's seasons.
    void TrendsBtnClick();
    // The lines summed per opponent, of the chosen season or of the career.
    void OpponentsBtnClick();
    // Writes the values shown, with the "More" figures, to a CSV file the user picks.
    void ExportBtnClick();

  public slots:
    void done(int result) override;

  private:
    // The season whose totals are shown; none in the Career view.
    std::optional<int32_t> ChosenSeason() const;
    // "2024 Cubs" for the season shown, or "Career".
    QString ScopeText() const;
    // The "More" board follows the totals shown while it is on show.
    void ShowMoreFigures();
    void FillMoreFigures();

    data::RecordBook& book_;
    WindowHost& host_;
    data::DataSource seasons_source_;
    data::DataSource stats_source_;
    data::DataSource career_stats_source_;
    // The value labels and the fields they show, in the order of the face.
    std::vector<std::pair<DbOutlinedLabel*, const char*>> values_;
    // Each value with its area's heading (0 for none) and caption, in the order of the face.
    struct ShownLine {
        int heading;
        int caption;
        const QLabel* value;
    };
    std::vector<ShownLine> shown_;
    // The hitting and pitching boards, which "&More" covers.
    std::vector<QWidget*> boards_;
    data::Subscription stats_change_;
    data::Subscription season_change_;

    DbGrid* SeasonGrid;
    OutlinedLabel* RecordLabel;
    QRadioButton* SeasonChoice;
    QRadioButton* CareerChoice;
    ImageButton* PrtBtn;
    ImageButton* ExitBtn;
    QCheckBox* MoreChoice;
    MoreFiguresBoard* MorePage;
    ImageButton* TrendsBtn;
    ImageButton* OpponentsBtn;
    ImageButton* ExportBtn;
};
