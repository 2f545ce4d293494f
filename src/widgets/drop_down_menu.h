// A drop-down list of items drawn over its parent window: each item shows a glyph and a
// caption; checkable items show a radio mark; separators are thin gaps. The items are the
// widget's actions, in order. The menu never closes on a timer of its own: it closes when
// told, on a click outside it, on Escape, or when an item is chosen (before the item runs).
#pragma once

#include <QAction>
#include <QWidget>

class DropDownMenu : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kItemHeight = 34;
    static constexpr int kSeparatorHeight = 8;

    explicit DropDownMenu(QWidget* parent);

    QAction* addItem(const QString& objectName, const QString& caption, const QIcon& glyph);
    QAction* addSeparator(const QString& objectName);

    // Shows the menu with its top-left corner at this point of the parent's client area.
    void popup(QPoint topLeft);
    // Closes the menu, then runs the item.
    void choose(QAction* item);
    // Top edge of an item within the menu; -1 when the item is not shown in it.
    int itemTop(const QAction* item) const;
    QAction* itemAt(QPoint pos) const;
    bool containsGlobal(QPoint globalPos) const;

  signals:
    // The menu has closed, for whatever reason.
    void hidden();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QAction*> shownItems() const;
    int itemHeight(const QAction* item) const;
    bool hasRadioItems() const;
    void fitToItems();

    QAction* hot_ = nullptr;
};
