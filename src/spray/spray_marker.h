// One plotted ball on the field: a 12 x 12 glyph whose transparent corners show the field,
// tagged with the EventID of its row (0 while the marker is free). It is no tab stop, shows
// the hand cursor and reports a left click instead of passing it to the field below.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>

#include "data/plotted_balls.h"

class SprayMarker : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSize = 2 * data::kMarkerHalf;
    static constexpr int kHalf = data::kMarkerHalf;

    explicit SprayMarker(QWidget* parent);

    int32_t tag() const { return tag_; }
    bool isFree() const { return tag_ == 0; }
    // Shows the glyph at the stored place (the top-left corner) and takes the row's EventID.
    void showBall(const QPixmap& glyph, QPoint place, int32_t eventId);
    // Hides the marker and frees it.
    void release();
    const QPixmap& glyph() const { return glyph_; }

  signals:
    void clicked(SprayMarker* marker);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QPixmap glyph_;
    int32_t tag_ = 0;
};
