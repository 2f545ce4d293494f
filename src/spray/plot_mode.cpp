/*
 * Converts a clicked point to a marker's stored top-left place. It also computes where an arrow
 * key moves a marker, refusing any step that would put the marker's centre on or past the field's
 * edge.
 */
#include "spray/plot_mode.h"

#include <Qt>

#include "spray/spray_marker.h"

namespace {

constexpr int kKeyStep = 1;
constexpr int kCtrlKeyStep = 10;

}  // namespace

QPoint MarkerPlaceAt(QPoint clicked) {
    return clicked - QPoint(SprayMarker::kHalf, SprayMarker::kHalf);
}

std::optional<QPoint> MarkerStep(QPoint place, int key, bool ten_pixels, QSize area) {
    const int step = ten_pixels ? kCtrlKeyStep : kKeyStep;
    switch (key) {
        case Qt::Key_Left:
            // For example, at x = 1 - kHalf a one-pixel step left gives -kHalf. That step is
            // refused, because the centre would sit on the left edge.
            if (place.x() - step <= -SprayMarker::kHalf) return std::nullopt;
            return place - QPoint(step, 0);
        case Qt::Key_Up:
            if (place.y() - step <= -SprayMarker::kHalf) return std::nullopt;
            return place - QPoint(0, step);
        case Qt::Key_Right:
            if (place.x() + step >= area.width() - SprayMarker::kHalf) return std::nullopt;
            return place + QPoint(step, 0);
        case Qt::Key_Down:
            if (place.y() + step >= area.height() - SprayMarker::kHalf) return std::nullopt;
            return place + QPoint(0, step);
        default:
            return std::nullopt;
    }
}
