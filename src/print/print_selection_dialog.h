// The print selection: the user picks games from a list, chooses the batting ("Hitting") or
// the pitching report and ticks the statistics that become its columns; Print prints the
// report, Export CSV and Save as PDF write it to a file of the user's choice. The window
// stays open for further prints. Games mode lists the current season's games; roster mode
// lists a team's game dates of one year, summed over every user.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kit/save_file.h"
#include "kit/skinned_dialog.h"
#include "print/report_content.h"

namespace data {
class RecordBook;
}
class GameList;
class ImageButton;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class ReportSource;
class WindowHost;
struct RosterChoice;
struct StatBox;

class PrintSelectionDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    PrintSelectionDialog(WindowHost& host, std::unique_ptr<ReportSource> source);
    ~PrintSelectionDialog() override;

    // Games mode: "No Entries" when the current season has no games, else the window,
    // modally.
    static void Execute(data::RecordBook& book, WindowHost& host);
    // Roster mode for the year and team: "No Entries" when the team has no games that year,
    // else the window, modally. Ends, also when a step fails, by selecting the user's seasons
    // again, which makes the user's first season the current one.
    static void ExecuteRoster(data::RecordBook& book, WindowHost& host,
                              const RosterChoice& roster);

    void FormCreate();
    void PrintGroupClick();
    void SelAllBtnClick();
    void PrtBtnClick();
    void CsvBtnClick();
    void PdfBtnClick();
    void ExitBtnClick();

  private:
    // The refusals of the three outputs; the ticked statistics of the chosen group when
    // there is something to print.
    std::optional<std::vector<Cell>> CheckSelection() const;
    ReportKind Kind() const;
    // Runs `write` on the report of the selected games under the hourglass; false when it
    // failed, which is shown with the failure text and the reason.
    bool WriteReport(int failureText, const std::function<void(const ReportContent&)>& write);
    // Writes the report to a file of the kind the user chooses (the refusals first), offered
    // as the source's export of `what`, then says where.
    using SaveFunction = std::function<void(const QString& path, const ReportContent& content,
                                            const std::vector<Cell>& ticked)>;
    void SaveReport(ExportKind kind, const QString& what, const SaveFunction& save);
    QCheckBox* AddBox(QGroupBox* group, const StatBox& box, int row);

    WindowHost& host_;
    std::unique_ptr<ReportSource> source_;
    GameList* GameGrid;
    ImageButton* SelAllBtn;
    ImageButton* PrtBtn;
    ImageButton* CsvBtn;
    ImageButton* PdfBtn;
    ImageButton* ExitBtn;
    QGroupBox* PrintGroup;
    QRadioButton* HittingChoice;
    QRadioButton* PitchingChoice;
    QGroupBox* HittingGroup;
    QGroupBox* PitchingGroup;
    // Every tick box with the statistic it adds, hitting first.
    std::vector<std::pair<QCheckBox*, Cell>> boxes_;
};
