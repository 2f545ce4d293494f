/*
 * Draws a row of day squares, each filled with the colour of its load, with the day's pitch count
 * inside and its day of the month underneath. SetDays replaces the days and asks for a new layout
 * and a repaint, since the width follows the number of days. LoadOf and ColorOf are static, so a
 * caller rates each day before handing the days in.
 */
#include "care/load_strip.h"

#include <QPainter>

namespace {
// Squares are 22 pixels wide with 2 pixels between them, and a 14-pixel row under them holds the
// day number.
constexpr int kCell = 22;
constexpr int kGap = 2;
// The maximum used when no daily maximum is known.
constexpr int kReferenceMax = 100;
}  // namespace

LoadStrip::LoadStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("LoadStrip");
    setMinimumHeight(kCell + 14);
}

void LoadStrip::SetDays(std::vector<Day> days) {
    days_ = std::move(days);
    // updateGeometry is needed because sizeHint's width depends on the number of days.
    updateGeometry();
    update();
}

QColor LoadStrip::ColorOf(Load load) {
    switch (load) {
        case Load::kNone: return QColor(235, 235, 235);
        case Load::kThrowing: return QColor(170, 200, 240);
        case Load::kLight: return QColor(140, 210, 120);
        case Load::kModerate: return QColor(245, 215, 90);
        case Load::kHeavy: return QColor(245, 150, 60);
        case Load::kOverMax: return QColor(215, 50, 40);
    }
    return {};
}

// Integer bands against the maximum, free of rounding: with a maximum of 80, 1–40 pitches are
// light, 41–60 moderate, 61–80 heavy and 81 or more over the maximum.
LoadStrip::Load LoadStrip::LoadOf(bool threw, int pitches, int daily_max) {
    if (!threw) return Load::kNone;
    // Thrown but not counted (0 pitches): marked as throwing without a load.
    if (pitches <= 0) return Load::kThrowing;
    const int most = daily_max > 0 ? daily_max : kReferenceMax;
    if (pitches > most) return Load::kOverMax;
    if (pitches * 2 <= most) return Load::kLight;
    if (pitches * 4 <= most * 3) return Load::kModerate;
    return Load::kHeavy;
}

QSize LoadStrip::sizeHint() const {
    // 30 days give a width of 30 × 24 = 720 pixels.
    return {static_cast<int>(days_.size()) * (kCell + kGap), kCell + 14};
}

void LoadStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    painter.setFont(small);
    for (size_t i = 0; i < days_.size(); ++i) {
        const QRect cell(static_cast<int>(i) * (kCell + kGap), 0, kCell, kCell);
        painter.fillRect(cell, ColorOf(days_[i].load));
        painter.setPen(QColor(120, 120, 120));
        // The outline is drawn one pixel smaller so that it stays inside the filled square.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        // The count appears only on days with pitches; the day number always appears.
        if (days_[i].pitches > 0)
            painter.drawText(cell, Qt::AlignCenter, QString::number(days_[i].pitches));
        painter.drawText(QRect(cell.left(), kCell, kCell, 14), Qt::AlignCenter,
                         QString::number(days_[i].day_of_month));
    }
}
