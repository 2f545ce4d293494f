// The layout check of the windows: what a user would find unreadable in a window as it shows
// right now. Each fault names the control ("ClassName ObjectName") and what is wrong:
// - a text wider than the rectangle it is drawn in (labels, headings, buttons, tick boxes and
//   radio buttons, combo boxes and their items, line edits and date boxes, list cells),
// - a control that reaches out of the widget it lies on,
// - two visible controls that overlap, unless one of them is a declared backdrop
//   (widgets/backdrop.h),
// - a list or text that can be scrolled sideways while it shows no scroll bar for it.
#pragma once

#include <QStringList>

class QWidget;

QStringList LayoutFaults(const QWidget& window);
