// Widgets that lie over or under others by design. A backdrop is painted behind the controls
// of its window (a skin, a wallpaper, a frame or ruled lines, a picture under text or
// markers); an overlay is laid over them on purpose (a drop-down list, a notice shown in place
// of an empty picture). Any other two visible controls of one window must not overlap, and
// the windows' layout check holds them to that.
#pragma once

#include <QWidget>

inline constexpr char kBackdropProperty[] = "pennantryBackdrop";
inline constexpr char kOverlayProperty[] = "pennantryOverlay";

inline void MarkAsBackdrop(QWidget* widget) {
    widget->setProperty(kBackdropProperty, true);
}

inline void MarkAsOverlay(QWidget* widget) {
    widget->setProperty(kOverlayProperty, true);
}

inline bool IsBackdrop(const QWidget* widget) {
    return widget->property(kBackdropProperty).toBool();
}

// Whether the widget may overlap others: a backdrop or an overlay.
inline bool MayOverlap(const QWidget* widget) {
    return IsBackdrop(widget) || widget->property(kOverlayProperty).toBool();
}
