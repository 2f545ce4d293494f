/*
 * Draws its own pop-up list over the parent window from the widget's actions, in order, skipping
 * hidden ones. `popup` sizes the menu to its items, shows it and installs an application-wide
 * event filter that hides the menu on any mouse press outside it. `hideEvent` removes that filter
 * and emits `hidden`. Layout is recomputed from `shownItems` on every query: `itemTop` sums row
 * heights, and `itemAt`, painting and sizing build on it. `hot_` is the row under the pointer,
 * cleared on leave, on hide and when its action is removed.
 */
#include "widgets/drop_down_menu.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/backdrop.h"

namespace {
// `kMargin` pads all four sides, and `kRadioWidth` is a column added only while some shown item is
// checkable.
constexpr int kMargin = 3;
constexpr int kRadioWidth = 16;
constexpr int kGlyphSize = 32;
constexpr int kGap = 8;
}  // namespace

DropDownMenu::DropDownMenu(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    MarkAsOverlay(this);
    hide();
}

QAction* DropDownMenu::addItem(const QString& objectName, const QString& caption,
                               const QIcon& glyph) {
    // The menu is the action's parent and owns it. `addAction` sends an `actionEvent`, which
    // refits a visible menu.
    auto* item = new QAction(glyph, caption, this);
    item->setObjectName(objectName);
    addAction(item);
    return item;
}

QAction* DropDownMenu::addSeparator(const QString& objectName) {
    auto* item = new QAction(this);
    item->setObjectName(objectName);
    item->setSeparator(true);
    addAction(item);
    return item;
}

void DropDownMenu::popup(QPoint topLeft) {
    fitToItems();
    move(topLeft);
    hot_ = nullptr;
    show();
    raise();
    setFocus();
    // This is installed last, once the menu is shown, and from here on every event in the
    // application passes through `eventFilter`.
    qApp->installEventFilter(this);
}

void DropDownMenu::choose(QAction* item) {
    // Clicks on separators, disabled items or empty space do nothing and leave the menu open.
    if (item == nullptr || item->isSeparator() || !item->isEnabled()) return;
    // Hiding first means the menu is closed and `hidden` has been emitted before the item's
    // triggered slots run.
    hide();
    item->trigger();
}

QList<QAction*> DropDownMenu::shownItems() const {
    QList<QAction*> items;
    for (QAction* item : actions()) {
        if (item->isVisible()) items.append(item);
    }
    return items;
}

int DropDownMenu::itemHeight(const QAction* item) const {
    return item->isSeparator() ? kSeparatorHeight : kItemHeight;
}

int DropDownMenu::itemTop(const QAction* item) const {
    // Example: with a separator first, the next item's top is 3 + 8 = 11 and the one after it is
    // 11 + 34 = 45.
    int top = kMargin;
    for (QAction* shown : shownItems()) {
        if (shown == item) return top;
        top += itemHeight(shown);
    }
    return -1;
}

QAction* DropDownMenu::itemAt(QPoint pos) const {
    // Points in the side margins still count as a row, while points in the top or bottom margin
    // match none.
    if (pos.x() < 0 || pos.x() >= width()) return nullptr;
    for (QAction* item : shownItems()) {
        const int top = itemTop(item);
        if (pos.y() >= top && pos.y() < top + itemHeight(item)) return item;
    }
    return nullptr;
}

bool DropDownMenu::containsGlobal(QPoint globalPos) const {
    return isVisible() && rect().contains(mapFromGlobal(globalPos));
}

bool DropDownMenu::hasRadioItems() const {
    for (QAction* item : shownItems()) {
        if (item->isCheckable()) return true;
    }
    return false;
}

void DropDownMenu::fitToItems() {
    // With a checkable item shown, the text starts at 3 + 16 + 32 + 8 = 59.
    const int textLeft = kMargin + (hasRadioItems() ? kRadioWidth : 0) + kGlyphSize + kGap;
    int widest = 0;
    int height = 2 * kMargin;
    for (QAction* item : shownItems()) {
        widest = qMax(widest, fontMetrics().size(Qt::TextShowMnemonic, item->text()).width());
        height += itemHeight(item);
    }
    // The width leaves 3 * 8 = 24 pixels after the widest caption. The height is each row plus
    // both margins, e.g. two items and a separator give 6 + 34 + 34 + 8 = 82.
    resize(textLeft + widest + 3 * kGap, height);
}

void DropDownMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Every row's glyph shifts by `kRadioWidth` when any row is checkable, so the glyphs stay in
    // one column.
    const int glyphLeft = kMargin + (hasRadioItems() ? kRadioWidth : 0);
    for (QAction* item : shownItems()) {
        const QRect row(kMargin, itemTop(item), width() - 2 * kMargin, itemHeight(item));
        if (item->isSeparator()) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(row.left() + kGap, row.center().y(), row.right() - kGap,
                             row.center().y());
            continue;
        }
        // A disabled item is never highlighted, even under the pointer.
        const bool hot = item == hot_ && item->isEnabled();
        if (hot) painter.fillRect(row, palette().color(QPalette::Highlight));
        const QColor ink = !item->isEnabled() ? palette().color(QPalette::Disabled, QPalette::Text)
                           : hot              ? palette().color(QPalette::HighlightedText)
                                              : palette().color(QPalette::Text);
        if (item->isCheckable()) {
            const QRect mark(row.left() + 3, row.center().y() - 5, 10, 10);
            painter.setPen(ink);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(mark);
            if (item->isChecked()) {
                painter.setBrush(ink);
                painter.drawEllipse(mark.adjusted(3, 3, -3, -3));
            }
        }
        const QIcon::Mode mode = item->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        item->icon().paint(&painter, QRect(glyphLeft, row.top() + 1, kGlyphSize, kGlyphSize),
                           Qt::AlignCenter, mode);
        painter.setPen(ink);
        // The text's left edge works out to `glyphLeft` + 32 + 8, the same left edge that
        // `fitToItems` measured widths from.
        painter.drawText(row.adjusted(glyphLeft + kGlyphSize + kGap - kMargin, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, item->text());
    }
}

void DropDownMenu::mouseMoveEvent(QMouseEvent* event) {
    QAction* item = itemAt(event->position().toPoint());
    if (item != hot_) {
        hot_ = item;
        update();
    }
}

void DropDownMenu::mouseReleaseEvent(QMouseEvent* event) {
    // The release, not the press, chooses. A release off every row passes nullptr, which `choose`
    // ignores.
    if (event->button() == Qt::LeftButton) choose(itemAt(event->position().toPoint()));
}

void DropDownMenu::leaveEvent(QEvent*) {
    hot_ = nullptr;
    update();
}

void DropDownMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    // The underlined letter of an item chooses it.
    for (QAction* item : shownItems()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
        // Only the key is compared, so the letter works with or without Alt, and the first shown
        // item with that letter wins.
        if (!mnemonic.isEmpty() && (mnemonic[0].key() == event->key())) {
            choose(item);
            return;
        }
    }
    // QWidget ignores the key, so it propagates to the parent.
    QWidget::keyPressEvent(event);
}

void DropDownMenu::actionEvent(QActionEvent* event) {
    // Clearing `hot_` keeps painting and highlighting off an action that has left the list.
    if (event->type() == QEvent::ActionRemoved && event->action() == hot_) hot_ = nullptr;
    // A hidden menu is refitted by the next `popup` instead.
    if (isVisible()) fitToItems();
    update();
}

void DropDownMenu::hideEvent(QHideEvent* event) {
    // Removing the filter here covers every way of closing: Escape, `choose`, an outside press or
    // a direct `hide`.
    qApp->removeEventFilter(this);
    hot_ = nullptr;
    QWidget::hideEvent(event);
    emit hidden();
}

bool DropDownMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press is not consumed and still reaches its target after the menu hides.
        if (!containsGlobal(press->globalPosition().toPoint())) hide();
    }
    return QWidget::eventFilter(watched, event);
}
