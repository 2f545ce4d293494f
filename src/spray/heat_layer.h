// The spray chart's heat map: how densely the season's batted balls lie over the field,
// hits in a warm ramp (yellow to red) and outs in a cool one (cyan to blue), drawn over the
// field picture and under the markers. It lets every click through to the field.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "data/ball_density.h"
#include "kit/heat_picture.h"

class HeatLayer : public QWidget {
    Q_OBJECT
  public:
    explicit HeatLayer(QWidget* field);

    // The balls to draw, by the points they were plotted at (their markers' centres).
    void setBalls(std::vector<data::FieldPoint> hits, std::vector<data::FieldPoint> outs);
    // The two ramps over the area, as drawn; empty while there are no balls.
    const QImage& picture();
    // Where the heat shows: the field, not the title banner or the boards over it.
    void setShownArea(const QRegion& area);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<data::FieldPoint> hits_;
    std::vector<data::FieldPoint> outs_;
    QImage picture_;
    bool stale_ = true;
    QRegion shown_area_;
};
