/*
 * Builds a modal table of the user's lines per opponent, one row per opponent from OpponentLinesOf
 * and one column per entry of Columns() after the opponent's name. Each figure cell keeps a
 * numeric sort key beside its text, so sorting by clicking a header orders numbers, dashes and
 * innings by value. The export reads the cells back in their current sorted order and writes them
 * as CSV under a name built from the user and the scope. When there are no opponent games, a red
 * notice shows above the empty table.
 */
#include "games/opponent_lines_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>

#include "data/display_text.h"
#include "data/more_statistics.h"
#include "data/opponent_lines.h"
#include "data/record_book.h"
#include "kit/fonts.h"
#include "kit/program_env.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/window_host.h"

namespace {

// The window is as wide as the table's columns, up to a size most screens show whole.
constexpr int kWidestWindow = 1240;
constexpr int kWindowHeight = 420;
// Space added to the columns' total width when sizing the window.
constexpr int kTableMargins = 40;
// Sorts below every figure: a dash, a figure without a value.
constexpr double kNoValueKey = -1;
// "HR", the spray chart's result, stands in the string table once.
constexpr int kHomeRunsTitle = SResultFirst + 3;

// A cell that sorts by a number kept beside its text, so that "0.250" and "-" and "12" sort
// as the numbers they stand for.
class NumberItem : public QTableWidgetItem {
  public:
    // The key is stored under Qt::UserRole, so the shown text and the sort value can differ.
    NumberItem(const QString& text, double key) : QTableWidgetItem(text) {
        setData(Qt::UserRole, key);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Compares only the stored keys. A cell set without one converts to 0, so every figure cell
    // must come through this constructor.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

struct Cell {
    QString text;
    double key;
};

Cell Count(int64_t value) {
    return {QString::number(value), static_cast<double>(value)};
}

// The key is the decimal parsed back from its string. For example, a value of 0.250 sorts as 0.25.
// A missing value gets kNoValueKey, so its dash sorts before every real figure in ascending order.
Cell OfDecimal(const std::string& text, const std::optional<engine::Decimal>& value) {
    return {QString::fromStdString(text),
            value ? QString::fromStdString(value->ToString()).toDouble() : kNoValueKey};
}

Cell Average(const engine::Decimal& value) {
    return OfDecimal(data::AverageText(engine::Value(value)), value);
}

struct Column {
    int header;
    std::function<Cell(const data::OpponentLine&, const data::MoreFigures&)> cell;
};

// Built once on the first call and shared by every window. The entry order here is the column
// order after the opponent column.
const std::vector<Column>& Columns() {
    using data::MoreFigures;
    using data::OpponentLine;
    // Makes a cell function that shows one stored count of the line's totals.
    const auto count = [](data::Count which) {
        return [which](const OpponentLine& line, const MoreFigures&) {
            return Count(line.totals.counts[which]);
        };
    };
    static const std::vector<Column> columns = {
        {SGamesColumn,
         [](const OpponentLine& line, const MoreFigures&) { return Count(line.games); }},
        {SAtBatsTitle, count(data::kAtBats)},
        {SSinglesTitle,
         [](const OpponentLine& line, const MoreFigures&) {
             const auto& c = line.totals.counts;
             return Count(c[data::kHits] + c[data::kDoubles] + c[data::kTriples] + c[data::kHR]);
         }},
        {SDoublesTitle, count(data::kDoubles)},
        {STriplesTitle, count(data::kTriples)},
        {kHomeRunsTitle, count(data::kHR)},
        {SRunsTitle, count(data::kRuns)},
        {SRBITitle, count(data::kRBI)},
        {SWalksTitle, count(data::kWalks)},
        {SStrikeoutsColumn, count(data::kStrikeouts)},
        {SStolenBasesTitle, count(data::kStolenBases)},
        {SAverageColumn, [](const OpponentLine& line,
                            const MoreFigures&) { return Average(line.figures.bat_average); }},
        {SOnBaseColumn, [](const OpponentLine& line,
                           const MoreFigures&) { return Average(line.figures.on_base); }},
        {SSluggingColumn, [](const OpponentLine& line,
                             const MoreFigures&) { return Average(line.figures.slugging); }},
        {SOPSCaption,
         [](const OpponentLine&, const MoreFigures& more) {
             return OfDecimal(data::AverageFigureText(more.ops), more.ops);
         }},
        {SInningsColumn,
         [](const OpponentLine& line, const MoreFigures&) {
             // The key is the recorded outs, not the innings text, so innings sort by the outs
             // behind them.
             return Cell{
                 QString::fromStdString(data::InningsText(engine::Value(line.figures.innings))),
                 static_cast<double>(line.totals.outs)};
         }},
        {SHitsAllowedColumn, count(data::kPHits)},
        {SEarnedRunsColumn, count(data::kPRuns)},
        {SWalksAllowedColumn, count(data::kPWalks)},
        {SStrikeoutsTitle, count(data::kPStrikeOuts)},
        {SWinsColumn,
         [](const OpponentLine& line, const MoreFigures&) { return Count(line.totals.wins); }},
        {SLossesColumn,
         [](const OpponentLine& line, const MoreFigures&) { return Count(line.totals.losses); }},
        {SERAColumn,
         [](const OpponentLine& line, const MoreFigures&) {
             return OfDecimal(data::DisplayText(engine::Value(line.figures.era)), line.figures.era);
         }},
        {SWHIPCaption,
         [](const OpponentLine&, const MoreFigures& more) {
             return OfDecimal(data::FigureText(more.whip), more.whip);
         }},
    };
    return columns;
}

}  // namespace

OpponentLinesWindow::OpponentLinesWindow(data::RecordBook& book, WindowHost& host,
                                         std::optional<int32_t> season, const QString& scope)
    : QDialog(&host.HostWindow()),
      settings_(host.Env().Settings()),
      export_name_(
          ExportName(QString::fromStdString(book.UserTable().FieldByName("User").AsString()), scope,
                     LoadStr(SOpponentsExportWhat))),
      OpponentGrid(new QTableWidget(this)),
      NoDataLabel(new QLabel(LoadStr(SNoOpponentGames), this)),
      ExportBtn(new QPushButton(LoadStr(SExportCsvBtn).trimmed(), this)),
      CloseBtn(new QPushButton(LoadStr(STipsCloseBtn), this)) {
    setObjectName("OpponentLinesWindow");
    setWindowTitle(FmtLoadStr(
        SOpponentsCaption,
        {QString::fromStdString(book.UserTable().FieldByName("User").AsString()), scope}));

    // With no season given, OpponentLinesOf is asked for the career lines.
    const std::vector<data::OpponentLine> lines = data::OpponentLinesOf(
        book.Database().Engine(), book.UserTable().FieldByName("UserNum").AsInteger(), season);
    const std::vector<Column>& columns = Columns();
    OpponentGrid->setObjectName("OpponentGrid");
    OpponentGrid->setFont(DesignFont(QStringLiteral("Arial"), 12, false));
    // One more column than Columns() has, because column 0 holds the opponent's name.
    OpponentGrid->setColumnCount(static_cast<int>(columns.size()) + 1);
    OpponentGrid->setRowCount(static_cast<int>(lines.size()));
    QStringList headers = {LoadStr(SOpponentCaption)};
    for (const Column& column : columns) headers << LoadStr(column.header);
    OpponentGrid->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const data::OpponentLine& line = lines[static_cast<size_t>(row)];
        // The derived figures (OPS, WHIP) are computed per row from that opponent's totals and
        // game count, then passed to every column's cell function.
        const data::MoreFigures more = data::MoreFiguresOf(line.totals, line.games);
        // The name cell is a plain item, so column 0 sorts by text.
        OpponentGrid->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(line.opponent)));
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            const Cell cell = columns[static_cast<size_t>(column)].cell(line, more);
            OpponentGrid->setItem(row, column + 1, new NumberItem(cell.text, cell.key));
        }
    }
    OpponentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OpponentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    OpponentGrid->verticalHeader()->hide();
    // Sorting is turned on only after every cell is set. If it were on during the fill, Qt would
    // re-sort rows between setItem calls and cells would land in the wrong rows.
    OpponentGrid->setSortingEnabled(true);
    OpponentGrid->sortByColumn(0, Qt::AscendingOrder);
    // Sized with the sort mark in its header, so that the sorted column's title stays whole.
    OpponentGrid->resizeColumnsToContents();
    OpponentGrid->resizeRowsToContents();
    // The window is as wide as the columns plus the margins, capped at kWidestWindow, above which
    // the table scrolls.
    resize(std::min(OpponentGrid->horizontalHeader()->length() + kTableMargins, kWidestWindow),
           kWindowHeight);

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NoDataLabel->setStyleSheet(QStringLiteral("color: red;"));
    NoDataLabel->setAlignment(Qt::AlignCenter);
    // Shown only when no opponent has games. The empty table stays below it.
    NoDataLabel->setVisible(lines.empty());

    ExportBtn->setObjectName("ExportBtn");
    CloseBtn->setObjectName("CloseBtn");
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(ExportBtn);
    buttons->addWidget(CloseBtn);
    auto* page = new QVBoxLayout(this);
    page->addWidget(NoDataLabel);
    page->addWidget(OpponentGrid, 1);
    page->addLayout(buttons);
    connect(ExportBtn, &QPushButton::clicked, this, &OpponentLinesWindow::ExportBtnClick);
    // Close accepts the dialog, so exec() in Execute returns and the stack-held window is
    // destroyed.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    CloseBtn->setDefault(true);
}

void OpponentLinesWindow::Execute(data::RecordBook& book, WindowHost& host,
                                 std::optional<int32_t> season, const QString& scope) {
    OpponentLinesWindow form(book, host, season, scope);
    form.exec();
}

// The header row comes from the grid's own header items, so it matches the table, opponent column
// included.
void OpponentLinesWindow::ExportBtnClick() {
    std::vector<data::CsvRecord> records;
    data::CsvRecord header;
    for (int column = 0; column < OpponentGrid->columnCount(); ++column) {
        header.push_back(OpponentGrid->horizontalHeaderItem(column)->text().toStdString());
    }
    records.push_back(std::move(header));
    // Rows are read by their visual index after sorting, so the file follows the order on screen.
    for (int row = 0; row < OpponentGrid->rowCount(); ++row) {
        data::CsvRecord record;
        for (int column = 0; column < OpponentGrid->columnCount(); ++column) {
            // Only the shown text is exported. A missing value goes out as its dash, not as the
            // sort key.
            record.push_back(OpponentGrid->item(row, column)->text().toStdString());
        }
        records.push_back(std::move(record));
    }
    ExportCsv(this, settings_, export_name_, records);
}
