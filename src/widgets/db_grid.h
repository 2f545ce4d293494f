// A grid over the rows of a table component's current range: one column per field, showing
// the field's display text in a width given in characters; whole rows are selected; there
// is no title row and there are no lines. The current row follows the table, and choosing
// a row moves the table to it. While the table holds an insert or edit the grid keeps the
// rows it showed.
#pragma once

#include <QColor>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/data_source.h"

struct DbGridColumn {
    std::string field = {};  // the field's name in the table; empty for a calculated column
    int width_chars = 10;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool tick_box = false;  // a boolean field, shown as a tick box
    // A calculated column's text, asked with the table on each row in turn.
    std::function<QString()> calculated = {};
};

struct DbGridRowColors {
    QColor text;
    QColor background;
};

class DbGridModel;

class DbGrid : public QTableView {
    Q_OBJECT
  public:
    // Asked with the table on each row in turn; no answer keeps the grid's colours. A row
    // with colours of its own shows its text colour as its background while it is selected.
    using RowColorsHandler = std::function<std::optional<DbGridRowColors>()>;

    explicit DbGrid(QWidget* parent);

    void setColumns(std::vector<DbGridColumn> columns);
    void setDataSource(const data::DataSource& source);
    // The vertical scroll bar shows exactly when the range holds at least `rows` rows; 0
    // (the start) shows it whenever the rows do not fit.
    void setScrollBarFrom(int rows);
    void setRowColors(RowColorsHandler handler);
    // Several rows can be selected (with Ctrl and Shift), and stay selected while the grid
    // reads the rows again.
    void setMultiSelect(bool on);
    std::vector<std::string> selectedBookmarks() const;

    int rowCount() const;
    QString cellText(int row, int column) const;
    bool ticked(int row, int column) const;
    std::optional<DbGridRowColors> rowColors(int row) const;
    int currentRow() const { return currentIndex().row(); }
    // The width that shows the columns with the grid's frame and room for the scroll bar;
    // the last column takes whatever room is left.
    int widthForColumns() const;
    // The height that shows exactly `rows` rows with the grid's frame.
    int heightForRows(int rows) const;

    // Reads the rows of the range again.
    void refresh();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyMetrics();
    int CharsWidth(int chars) const;
    void followTable();
    void moveTable(const QModelIndex& current);
    void showScrollBar();

    DbGridModel* model_;
    std::vector<DbGridColumn> columns_;
    const data::DataSource* source_ = nullptr;
    data::Subscription data_change_;
    RowColorsHandler row_colors_;
    int scroll_bar_from_ = 0;
    bool multi_select_ = false;
    bool moving_table_ = false;
};
