/*
 * A table of games that shows selection with tick boxes and highlight colours written into its
 * items; the view's own selection is turned off. The tick column's check state is the only record
 * of which rows are selected. setRowSelected keeps the colours and the tick in step. clickRow,
 * reached from mouse presses, double clicks and Space, either toggles one row or selects the run
 * from anchor_. Column widths and row heights come from the font, so widthForColumns and
 * heightForRows return the sizes that setGames applies.
 */
#include "print/game_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

// Column widths in characters: the tick box, the date, the opponent, the result and score.
constexpr int kColumnChars[] = {5, 10, 22, 8};
constexpr int kColumns = 4;
// Room around a line of text, so that the tick box fits its row.
constexpr int kRowPadding = 3;

}  // namespace

GameList::GameList(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(kColumns);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
}

int GameList::charsWidth(int chars) const {
    // For example, 10 characters at an average width of 7 give 74 pixels.
    return chars * fontMetrics().averageCharWidth() + 4;
}

int GameList::rowHeightForFont() const {
    return fontMetrics().height() + kRowPadding;
}

int GameList::widthForColumns() const {
    // The scroll bar's extent is always counted, so the columns fit whether or not the bar shows.
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int chars : kColumnChars) width += charsWidth(chars);
    return width;
}

int GameList::heightForRows(int rows) const {
    return rows * rowHeightForFont() + 2 * frameWidth();
}

void GameList::setGames(const std::vector<ListedGame>& games, int rowsShown) {
    // The minimum is set as well, so rows cannot be made shorter than a line plus the padding.
    verticalHeader()->setMinimumSectionSize(rowHeightForFont());
    verticalHeader()->setDefaultSectionSize(rowHeightForFont());
    for (int column = 0; column < kColumns; ++column) {
        setColumnWidth(column, charsWidth(kColumnChars[column]));
    }
    setRowCount(static_cast<int>(games.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const ListedGame& game = games[static_cast<size_t>(row)];
        auto* tick = new QTableWidgetItem;
        // Items are enabled only, not selectable, editable or user-checkable, so a tick changes
        // only through clickRow and selectAll.
        tick->setFlags(Qt::ItemIsEnabled);
        tick->setTextAlignment(Qt::AlignCenter);
        setItem(row, 0, tick);
        for (const auto& [column, text] :
             {std::pair{1, game.game_date}, {2, game.opponent}, {3, game.score}}) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled);
            setItem(row, column, item);
        }
        // Sets the tick's check state, which isRowSelected reads; each cell of the row must
        // already exist, because setRowSelected touches every column.
        setRowSelected(row, false);
    }
    // The bar is fixed on or off rather than shown as needed, so the view's width does not change
    // with scrolling.
    setVerticalScrollBarPolicy(rowCount() > rowsShown ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
    // After a refill there is no earlier click, so a shift-click toggles just its own row.
    anchor_ = -1;
    if (rowCount() > 0) setCurrentCell(0, 1);
}

std::vector<int> GameList::selectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowSelected(row)) rows.push_back(row);
    }
    return rows;
}

bool GameList::isRowSelected(int row) const {
    // Reads the tick item, so `row` must be one that setGames created.
    return item(row, 0)->checkState() == Qt::Checked;
}

void GameList::selectAll() {
    // Every row ends ticked and painted in the highlight colours.
    for (int row = 0; row < rowCount(); ++row) setRowSelected(row, false);
    for (int row = 0; row < rowCount(); ++row) setRowSelected(row, true);
}

void GameList::clickRow(int row, bool extend) {
    // rowAt gives -1 below the last row, so such a click does nothing.
    if (row < 0 || row >= rowCount()) return;
    if (extend && anchor_ >= 0) {
        // With the anchor at 2 and a shift-click on 5, or the anchor at 5 and a click on 2, rows 2
        // to 5 are selected. No row in the run is unselected.
        for (int run = std::min(anchor_, row); run <= std::max(anchor_, row); ++run) {
            setRowSelected(run, true);
        }
    } else {
        setRowSelected(row, !isRowSelected(row));
    }
    anchor_ = row;
    setCurrentCell(row, 1);
}

void GameList::mousePressEvent(QMouseEvent* event) {
    // Focus is taken on any button, so that Space then acts on the list.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    clickRow(rowAt(event->position().toPoint().y()),
             event->modifiers().testFlag(Qt::ShiftModifier));
}

// A double click is two clicks: the row ends as it was.
void GameList::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void GameList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        clickRow(currentRow(), event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    // Other keys keep the table's own handling, which moves the current row that Space later acts
    // on.
    QTableWidget::keyPressEvent(event);
}

void GameList::setRowSelected(int row, bool selected) {
    const QPalette colors = palette();
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem* cell = item(row, column);
        // Colours are copied from the palette when the row is set; a later palette change leaves
        // painted rows as they are.
        cell->setBackground(selected ? colors.highlight() : colors.base());
        cell->setForeground(selected ? colors.highlightedText() : colors.text());
    }
    item(row, 0)->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
}
