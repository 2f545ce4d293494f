/*
 * Paints a fixed list of result lines and turns left-button presses on a line into itemClicked,
 * skipping greyed lines. Each line's rectangle is derived from the widget's current height.
 * Painting, hit-testing and the repaint after a grey change therefore all use the same split.
 */
#include "spray/result_list.h"

#include <QMouseEvent>
#include <QPainter>

#include "kit/resources.h"
#include "kit/string_res.h"

namespace {

constexpr int kMarkSize = 12;
constexpr int kGap = 1;

}  // namespace

ResultList::ResultList(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ResultList::setGreyed(int item, bool greyed) {
    // The item must lie in 0..kItems-1. Setting the state it already has causes no repaint.
    if (greyed_[static_cast<size_t>(item)] == greyed) return;
    greyed_[static_cast<size_t>(item)] = greyed;
    update(itemRect(item));
}

QColor ResultList::itemColor(int item) const {
    return isGreyed(item) ? palette().color(QPalette::Active, QPalette::Button) : QColor(Qt::black);
}

QRect ResultList::itemRect(int item) const {
    const int top = item * height() / kItems;
    return {0, top, width(), (item + 1) * height() / kItems - top};
}

void ResultList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    // The legend stays as the state says, also while the list is disabled.
    for (int item = 0; item < kItems; ++item) {
        const QRect line = itemRect(item);
        const int markTop = line.top() + (line.height() - kMarkSize) / 2;
        // Every line shows the same radio mark, pixmap 0, because the list holds no choice.
        painter.drawPixmap(0, markTop, RadioMarks().pixmap(0));
        painter.drawPixmap(kMarkSize + kGap, markTop, BallMarkers().pixmap(item));
        painter.setPen(itemColor(item));
        // The text starts after both marks and their gaps, plus one pixel.
        painter.drawText(line.adjusted(2 * (kMarkSize + kGap) + 1, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, LoadStr(SResultFirst + item));
    }
}

void ResultList::mousePressEvent(QMouseEvent* event) {
    // The press is accepted even for other buttons, so it does not travel on to the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    for (int item = 0; item < kItems; ++item) {
        if (itemRect(item).contains(event->position().toPoint()) && !isGreyed(item)) {
            emit itemClicked(item);
            return;
        }
    }
}
