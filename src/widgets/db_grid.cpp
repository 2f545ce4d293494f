/*
 * Shows a table's current range in a read-only table view: refresh reads every row through
 * ReadRange into GridRow snapshots, DbGridModel serves them by role, and RowColorsDelegate
 * recolours selected rows. The grid and the table steer each other by bookmark: followTable sets
 * the view's current row from the table, and a row the user picks goes to moveTable, which moves
 * the table. moving_table_ and RangeBeingRead keep the grid from reading its rows again on record
 * changes it caused itself. Column widths and row height come from the font and are applied again
 * on font changes and after each read.
 */
#include "widgets/db_grid.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "widgets/db_range.h"

namespace {

// One row's snapshot, indexed by column: texts and ticks each hold one entry per column, so the
// model can index either by column number.
struct GridRow {
    std::string bookmark;
    QStringList texts;        // empty for tick-box columns
    std::vector<bool> ticks;  // false for text columns
    std::optional<DbGridRowColors> colors;
};

// Paints a selected row that has colours of its own in its text colour, with white letters.
class RowColorsDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant text = index.data(Qt::ForegroundRole);
        // Unselected rows, and rows without colours of their own, keep the style's own highlight
        // colours.
        if (!(option->state & QStyle::State_Selected) || !text.isValid()) return;
        option->palette.setColor(QPalette::Highlight, text.value<QColor>());
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
    }
};

}  // namespace

// The rows as the grid last read them.
class DbGridModel : public QAbstractTableModel {
  public:
    explicit DbGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Wrapped in begin/endResetModel so attached views drop their old indexes and selection before
    // the rows change.
    void reset(const std::vector<DbGridColumn>* columns, std::vector<GridRow> rows) {
        beginResetModel();
        columns_ = columns;
        rows_ = std::move(rows);
        endResetModel();
    }
    const GridRow& row(int index) const { return rows_[static_cast<size_t>(index)]; }
    // A linear search by bookmark; -1 when no row holds it, which callers treat as no row.
    int find(const std::string& bookmark) const {
        const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const GridRow& row) {
            return row.bookmark == bookmark;
        });
        return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || columns_ == nullptr ? 0 : static_cast<int>(columns_->size());
    }
    Qt::ItemFlags flags(const QModelIndex&) const override {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const GridRow& shown = row(index.row());
        const DbGridColumn& column = (*columns_)[static_cast<size_t>(index.column())];
        switch (role) {
            case Qt::DisplayRole:
                // Tick-box columns show no text; their state comes only through CheckStateRole.
                return column.tick_box ? QVariant() : shown.texts[index.column()];
            case Qt::CheckStateRole:
                if (!column.tick_box) return {};
                return shown.ticks[static_cast<size_t>(index.column())] ? Qt::Checked
                                                                        : Qt::Unchecked;
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(column.alignment);
            case Qt::ForegroundRole:
                return shown.colors ? QVariant(shown.colors->text) : QVariant();
            case Qt::BackgroundRole:
                return shown.colors ? QVariant(shown.colors->background) : QVariant();
            default:
                return {};
        }
    }

  private:
    const std::vector<DbGridColumn>* columns_ = nullptr;
    std::vector<GridRow> rows_;
};

// The model is a child of the grid, so it is destroyed with it.
DbGrid::DbGrid(QWidget* parent) : QTableView(parent), model_(new DbGridModel(this)) {
    setModel(model_);
    setItemDelegate(new RowColorsDelegate(this));
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);  // the rows are as high as the grid's font
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    // Only a user's or followTable's change of current row reaches moveTable; moveTable itself
    // ignores the row the table is already on.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveTable(current); });
    applyMetrics();
}

void DbGrid::setColumns(std::vector<DbGridColumn> columns) {
    columns_ = std::move(columns);
    refresh();
}

void DbGrid::setDataSource(const data::DataSource& source) {
    source_ = &source;
    data_change_ = source.OnDataChange([this](const data::Field* changed) {
        // Only record changes (null) make the grid read again; field changes of the current row do
        // not, and neither do the notices from its own move or from a range read in progress.
        if (changed == nullptr && !moving_table_ && !RangeBeingRead(source_->DataSet())) refresh();
    });
    refresh();
}

void DbGrid::setScrollBarFrom(int rows) {
    scroll_bar_from_ = rows;
    showScrollBar();
}

void DbGrid::setRowColors(RowColorsHandler handler) {
    row_colors_ = std::move(handler);
    refresh();
}

void DbGrid::setMultiSelect(bool on) {
    multi_select_ = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

std::vector<std::string> DbGrid::selectedBookmarks() const {
    std::vector<std::string> bookmarks;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        bookmarks.push_back(model_->row(index.row()).bookmark);
    }
    // Sorted by bookmark, so the result does not depend on the order the rows were selected in.
    std::sort(bookmarks.begin(), bookmarks.end());
    return bookmarks;
}

int DbGrid::rowCount() const {
    return model_->rowCount();
}

// Read through the model, so a tick-box column gives an empty string.
QString DbGrid::cellText(int row, int column) const {
    return model_->index(row, column).data().toString();
}

bool DbGrid::ticked(int row, int column) const {
    return model_->index(row, column).data(Qt::CheckStateRole).value<Qt::CheckState>() ==
           Qt::Checked;
}

std::optional<DbGridRowColors> DbGrid::rowColors(int row) const {
    return model_->row(row).colors;
}

int DbGrid::widthForColumns() const {
    // Example: a frame of 1, a scroll bar 16 wide and columns of 10 and 5 characters at an average
    // of 7 pixels give 2 + 16 + 74 + 39 = 131.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (const DbGridColumn& column : columns_) width += CharsWidth(column.width_chars);
    return width;
}

int DbGrid::CharsWidth(int chars) const {
    // The 4 pixels are room around the text; 10 characters at 7 pixels give 74.
    return chars * fontMetrics().averageCharWidth() + 4;
}

int DbGrid::heightForRows(int rows) const {
    // Rows are one font line high (applyMetrics), so 5 rows of a 15-pixel font with a frame of 1
    // give 77.
    return rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

void DbGrid::refresh() {
    if (source_ == nullptr) return;
    data::EngineTable& table = source_->DataSet();
    // A closed table empties the grid but keeps the columns.
    if (!table.Active()) {
        model_->reset(&columns_, {});
        showScrollBar();
        return;
    }
    std::vector<const data::Field*> fields;
    for (const DbGridColumn& column : columns_) {
        // Fields are looked up once per read, not once per row; a calculated column has no field
        // (null), and the loop below never touches it.
        fields.push_back(column.calculated ? nullptr : &table.FieldByName(column.field));
    }
    std::vector<GridRow> rows;
    const bool read = ReadRange(table, [&] {
        // The bookmark and the colours are taken with the table on the row being visited.
        GridRow row{table.Bookmark(), {}, {}, row_colors_ ? row_colors_() : std::nullopt};
        for (size_t i = 0; i < columns_.size(); ++i) {
            const DbGridColumn& column = columns_[i];
            if (column.calculated) {
                row.texts << column.calculated();
                row.ticks.push_back(false);
                continue;
            }
            row.texts << (column.tick_box ? QString() : QString::fromStdString(fields[i]->Text()));
            row.ticks.push_back(column.tick_box && fields[i]->AsBoolean());
        }
        rows.push_back(std::move(row));
    });
    // A table holding an insert or edit, or one already being read, is not read: the grid keeps
    // the rows it showed.
    if (!read) return;
    // Taken before the reset, which clears the selection, so that rows with the same bookmarks can
    // be selected again afterwards.
    const std::vector<std::string> selected = selectedBookmarks();
    model_->reset(&columns_, std::move(rows));
    applyMetrics();
    showScrollBar();
    // After the reset there is no current row; followTable puts it back on the table's row.
    followTable();
    // In single selection followTable has already selected the current row, so only multi-select
    // needs the old selection restored.
    if (multi_select_) {
        for (const std::string& bookmark : selected) {
            const int row = model_->find(bookmark);
            if (row >= 0)
                selectionModel()->select(model_->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}

void DbGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) applyMetrics();
    QTableView::changeEvent(event);
}

void DbGrid::applyMetrics() {
    // Rows are exactly one font line high; heightForRows counts in this height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height());
    for (size_t i = 0; i < columns_.size(); ++i) {
        setColumnWidth(static_cast<int>(i), CharsWidth(columns_[i].width_chars));
    }
}

// The current row is the table's row; in single selection it is also the selected one.
void DbGrid::followTable() {
    // A bookmark not among the rows, as in an empty range, gives an invalid index, which leaves no
    // current row.
    const int row = model_->find(source_->DataSet().Bookmark());
    const QModelIndex index = row < 0 ? QModelIndex() : model_->index(row, 0);
    if (multi_select_) {
        // NoUpdate moves the current row without touching the user's multi-row selection.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else {
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (index.isValid()) scrollTo(index);
}

void DbGrid::moveTable(const QModelIndex& current) {
    if (source_ == nullptr || !current.isValid()) return;
    const std::string& bookmark = model_->row(current.row()).bookmark;
    if (source_->DataSet().Bookmark() == bookmark) return;  // the grid is following the table
    // Held true while the table moves, so record changes sent during GotoBookmark do not make the
    // grid read its rows again in the middle of the view's row change.
    const QScopedValueRollback<bool> moving(moving_table_, true);
    source_->DataSet().GotoBookmark(bookmark);
}

void DbGrid::showScrollBar() {
    if (scroll_bar_from_ <= 0) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    // Example: with scroll_bar_from_ at 8, a range of 8 rows shows the bar and 7 rows hide it,
    // whether or not they fit.
    setVerticalScrollBarPolicy(rowCount() >= scroll_bar_from_ ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
}
