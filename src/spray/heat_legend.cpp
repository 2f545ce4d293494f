/*
 * Draws the heat map's legend as two rows, each a horizontal gradient from a ramp's thin colour to
 * its dense colour followed by that ramp's caption. The widget lets mouse events pass through to
 * whatever lies beneath it.
 */
#include "spray/heat_legend.h"

#include <QLinearGradient>
#include <QPainter>

#include "kit/string_res.h"
#include "spray/heat_layer.h"

namespace {

constexpr int kSwatchWidth = 24;
constexpr int kGap = 4;

}  // namespace

HeatLegend::HeatLegend(QWidget* parent) : QWidget(parent) {
    setObjectName("HeatLegend");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize HeatLegend::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int caption = qMax(metrics.horizontalAdvance(LoadStr(SHeatLegendHits)),
                             metrics.horizontalAdvance(LoadStr(SHeatLegendOuts)));
    // The width fits the swatch, the gap and the wider of the two captions. The height holds
    // exactly the two rows of one font line each that paintEvent draws.
    return {kSwatchWidth + kGap + caption, 2 * metrics.height()};
}

void HeatLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int line = fontMetrics().height();
    const std::pair<const HeatRamp&, int> rows[] = {{kHitsRamp, SHeatLegendHits},
                                                    {kOutsRamp, SHeatLegendOuts}};
    int top = 0;
    for (const auto& [ramp, caption] : rows) {
        // The swatch is inset two pixels at the top and bottom of its line, so stacked swatches
        // never touch.
        const QRect swatch(0, top + 2, kSwatchWidth, line - 4);
        QLinearGradient shade(swatch.topLeft(), swatch.topRight());
        shade.setColorAt(0, ramp.thin);
        shade.setColorAt(1, ramp.dense);
        painter.fillRect(swatch, shade);
        painter.setPen(Qt::black);
        // The rectangle is shrunk by one pixel on the right and bottom so that the outline falls
        // on the filled area's last pixels.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.drawText(QRect(kSwatchWidth + kGap, top, width() - kSwatchWidth - kGap, line),
                         Qt::AlignLeft | Qt::AlignVCenter, LoadStr(caption));
        top += line;
    }
}
