// The print selection's list of games: a tick-box column telling whether the row is
// selected, the game date, the opponent and the result with the score ("W 7-1"); no title row, no
// lines, read-only. A click selects or unselects one row; a shift-click selects the run of rows
// from the row clicked before to the row clicked; Space acts on the current row as a click does.
#pragma once

#include <QTableWidget>
#include <vector>

#include "print/report_source.h"

class GameList : public QTableWidget {
    Q_OBJECT
  public:
    explicit GameList(QWidget* parent);

    // Fills the list (nothing selected). The vertical scroll bar shows only when there are
    // more rows than `rowsShown`, the rows the list's height holds.
    void setGames(const std::vector<ListedGame>& games, int rowsShown);
    // The width that shows the four columns; the height that shows `rows` rows.
    int widthForColumns() const;
    int heightForRows(int rows) const;

    // The selected rows, in list order.
    std::vector<int> selectedRows() const;
    bool isRowSelected(int row) const;
    // Clears the selection, then selects every row in list order.
    void selectAll();
    // What a click on the row does; `extend` as with Shift held.
    void clickRow(int row, bool extend);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setRowSelected(int row, bool selected);
    int charsWidth(int chars) const;
    int rowHeightForFont() const;

    int anchor_ = -1;  // the row clicked last
};
