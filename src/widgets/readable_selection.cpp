/*
 * Picks black or white text for a background by relative luminance. The same rule is then applied
 * to a fixed deep-blue selection colour in item views, for both active and inactive windows.
 */
#include "widgets/readable_selection.h"

#include <QAbstractItemView>
#include <QPalette>
#include <cmath>

namespace {

// The relative luminance of the web's accessibility guidelines.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        // Converts a gamma-encoded channel in 0..1 to linear light before it is weighted.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

}  // namespace

QColor ReadableTextOn(const QColor& background) {
    const double luminance = Luminance(background);
    // Contrast with black is (L + 0.05) / 0.05, with white 1.05 / (L + 0.05).
    return (luminance + 0.05) * (luminance + 0.05) >= 0.05 * 1.05 ? QColor(Qt::black)
                                                                  : QColor(Qt::white);
}

void MakeSelectionReadable(QAbstractItemView* view) {
    QPalette colours = view->palette();
    const QColor selection(0x1f, 0x5f, 0x9f);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // The disabled group keeps the palette's own colours.
        colours.setColor(group, QPalette::Highlight, selection);
        colours.setColor(group, QPalette::HighlightedText, ReadableTextOn(selection));
    }
    view->setPalette(colours);
}
