// The lines by opponent: the user's batting and pitching lines summed per opponent team, of
// one season or of the career, in a table sortable by any column and exportable as CSV.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

namespace data {
class RecordBook;
}
class QLabel;
class QPushButton;
class QTableWidget;
class SettingsFile;
class WindowHost;

class OpponentLinesWindow : public QDialog {
    Q_OBJECT
  public:
    // `season` is the SeasonNum of the season shown, none for the career; `scope` names it.
    OpponentLinesWindow(data::RecordBook& book, WindowHost& host, std::optional<int32_t> season,
                       const QString& scope);

    static void Execute(data::RecordBook& book, WindowHost& host, std::optional<int32_t> season,
                        const QString& scope);

    // Writes the table as it is sorted now.
    void ExportBtnClick();

  private:
    SettingsFile& settings_;
    // The name the export suggests: whose lines, of which season or the career.
    QString export_name_;
    QTableWidget* OpponentGrid;
    QLabel* NoDataLabel;
    QPushButton* ExportBtn;
    QPushButton* CloseBtn;
};
