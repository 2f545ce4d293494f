// The heat map's legend: a swatch of each ramp, thin to dense, with what it counts, "Hits"
// (warm) over "Outs" (cool). It sits on the board beside the view choice, off the field.
#pragma once

#include <QWidget>

class HeatLegend : public QWidget {
    Q_OBJECT
  public:
    explicit HeatLegend(QWidget* parent);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
