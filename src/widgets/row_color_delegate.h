// Draws the cells of a list whose rows carry a colour of their own as their text colour
// (the foreground role): the selected row shows that colour as its background, with white
// text, instead of the style's selection colour; the other rows keep it as text colour.
#pragma once

#include <QStyledItemDelegate>

class RowColorDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
