// How densely batted balls lie over the field, as a picture to lay over it: hits in a warm
// ramp (yellow to red) and outs in a cool one (cyan to blue), each cell's opacity growing with
// its density. The spray chart's heat map and the printed season book draw the same picture.
#pragma once

#include <QImage>
#include <QSize>
#include <vector>

#include "data/ball_density.h"

// The two ramps over an area of `size` field pixels; a null image when there are no balls.
QImage HeatPicture(QSize size, const std::vector<data::FieldPoint>& hits,
                   const std::vector<data::FieldPoint>& outs);
