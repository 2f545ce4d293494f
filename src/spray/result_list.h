// The spray chart's result list: the seven batted-ball results, one line each, with the radio
// mark, the result's marker glyph as its legend and its text. A result can be greyed (drawn
// in the button-face colour), which makes a click on it count for nothing. It keeps no
// selection: a click is reported and the list shows no choice.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>

class ResultList : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kItems = 7;

    explicit ResultList(QWidget* parent);

    void setGreyed(int item, bool greyed);
    bool isGreyed(int item) const { return greyed_[static_cast<size_t>(item)]; }
    // The colour the item's text is drawn in right now.
    QColor itemColor(int item) const;
    QRect itemRect(int item) const;

  signals:
    // A click on an item that is not greyed, while the list is enabled.
    void itemClicked(int item);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::array<bool, kItems> greyed_{};
};
