// How densely batted balls lie over the field, as a picture to lay over it: hits in a warm
// ramp (yellow to red) and outs in a cool one (cyan to blue), each cell's opacity growing with
// its density. The spray chart's heat map and the printed season book draw the same picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <vector>

#include "data/ball_density.h"

// The colours of a ramp, from thin to dense.
struct HeatRamp {
    QColor thin;
    QColor dense;
};
inline const HeatRamp kHitsRamp{QColor(0xff, 0xf0, 0x40), QColor(0xe0, 0x10, 0x10)};
inline const HeatRamp kOutsRamp{QColor(0x40, 0xe0, 0xff), QColor(0x10, 0x20, 0xc0)};

// The two ramps over an area of `size` field pixels; a null image when there are no balls.
QImage HeatPicture(QSize size, const std::vector<data::FieldPoint>& hits,
                   const std::vector<data::FieldPoint>& outs);
