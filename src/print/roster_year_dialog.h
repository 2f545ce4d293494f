// The roster print of a team: the prompt for one of the years in which any user had a season
// with the team, then the print selection for the team's games of that year. A team with
// seasons in one year only prints that year without the prompt.
#pragma once

#include <memory>

#include "print/team_report.h"
#include "kit/skinned_dialog.h"

namespace data {
class RecordBook;
}
namespace engine {
class Query;
}
class ImageButton;
class OutlinedLabel;
class QListWidget;
class WindowHost;

class RosterYearDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    // Lists the years of the teams table's current team.
    RosterYearDialog(data::RecordBook& book, WindowHost& host);
    ~RosterYearDialog() override;

    // The roster print of the teams table's current team: "No Entries" when no season names
    // the team.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void FormCreate();
    void OkBtnClick();

    // The roster year and team of the last roster print; they keep their values for the
    // rest of the run.
    static const RosterChoice& Roster();

  private:
    // The year and team of the list's current row become the roster's.
    void TakeCurrentRow();

    data::RecordBook& book_;
    WindowHost& host_;
    std::unique_ptr<engine::Query> year_query_;
    OutlinedLabel* MsgLabel;
    QListWidget* YearGrid;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
