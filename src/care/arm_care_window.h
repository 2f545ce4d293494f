// The arm-care window: the open user's throwing log across every team and practice - the last
// 30 days as a strip coloured by load, the events with New, Change and Delete, today's status
// by the pitching rules in use (named), the innings of the last 12 months against the limit
// and the days since the last break from throwing. Without a birth date it asks for the
// profile rather than guessing an age.
#pragma once

#include <QDialog>
#include <vector>

#include "data/rule_set_file.h"
#include "data/workload.h"

namespace data {
class RecordBook;
}
class LoadStrip;
class QLabel;
class QPushButton;
class QTableWidget;
class WindowHost;

class ArmCareWindow : public QDialog {
    Q_OBJECT
  public:
    // `today` is the day the status is for.
    ArmCareWindow(data::RecordBook& book, WindowHost& host, engine::Date today);

    static void Execute(data::RecordBook& book, WindowHost& host);

    void NewBtnClick();
    void ChangeBtnClick();
    void DeleteBtnClick();
    void ProfileBtnClick();

  private:
    // Reads the log and the profile again and shows what the rules say.
    void Refresh();
    void FillList();
    void FillStrip(int daily_max);
    // The event of the list's current row; null when none is chosen.
    const data::WorkloadEvent* ChosenEvent() const;
    // Stores the event through its dialog; true when it was stored.
    bool EditEvent(const data::WorkloadEvent& event);

    data::RecordBook& book_;
    WindowHost& host_;
    engine::Date today_;
    data::RuleSetInUse rules_;
    std::vector<data::WorkloadEvent> events_;  // newest first, as listed

    QLabel* RuleSetLabel;
    QLabel* StatusLabel;
    QLabel* InningsLabel;
    QLabel* BreakLabel;
    LoadStrip* Strip;
    QTableWidget* EventList;
    QPushButton* NewBtn;
    QPushButton* ChangeBtn;
    QPushButton* DeleteBtn;
    QPushButton* ProfileBtn;
};
