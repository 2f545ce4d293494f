// The statistics window: the stored totals of the current user, either one season's (picked
// in the list of the user's seasons) or the career's, in the display forms of averages and
// innings. It only reads.
#pragma once

#include <vector>

#include "data/data_source.h"
#include "widgets/skinned_window.h"

namespace data {
class TDataModule1;
}
class DbGrid;
class DbOutlinedLabel;
class ImageButton;
class QRadioButton;
class WindowHost;

class TStatsForm : public SkinnedWindow {
    Q_OBJECT
  public:
    TStatsForm(data::TDataModule1& module, WindowHost& host);
    ~TStatsForm() override;

    // Creates the window on the user's last season, shows it modally with the wallpaper off,
    // and destroys it.
    static void Execute(data::TDataModule1& module, WindowHost& host);

    // Binds the values to the season's totals and shows the season list ("&Season"), or
    // binds them to the career's and hides it ("&Career").
    void SeasonOrCareerChange();
    void PrtBtnClick();
    void ExitBtnClick();

  public slots:
    void done(int result) override;

  private:
    data::TDataModule1& module_;
    WindowHost& host_;
    data::TDataSource DsSeasons;
    data::TDataSource DsStats;
    data::TDataSource DsCareerStats;
    // The value labels and the fields they show, in the order of the face.
    std::vector<std::pair<DbOutlinedLabel*, const char*>> values_;

    DbGrid* SeasonGrid;
    QRadioButton* SeasonChoice;
    QRadioButton* CareerChoice;
    ImageButton* PrtBtn;
    ImageButton* ExitBtn;
};
