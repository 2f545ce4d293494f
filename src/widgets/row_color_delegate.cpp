/*
 * Adjusts each cell's style option after the standard setup. A selected row that has a foreground
 * colour gets that colour as its highlight, with white highlighted text.
 */
#include "widgets/row_color_delegate.h"

void RowColorDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant rowColor = index.data(Qt::ForegroundRole);
    // Unselected rows keep the base class's use of the foreground role, and rows without one keep
    // the style's selection colours.
    if (!rowColor.isValid() || !option->state.testFlag(QStyle::State_Selected)) return;
    const QColor color = rowColor.value<QColor>();
    option->palette.setColor(QPalette::Active, QPalette::Highlight, color);
    option->palette.setColor(QPalette::Inactive, QPalette::Highlight, color);
    option->palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    option->palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
}
