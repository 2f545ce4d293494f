// What the spray chart's Game view is doing with the balls: waiting (idle), plotting a ball
// (armed once a result is chosen: the next click on the field places it), moving the marker
// chosen, or deleting the marker clicked. Every mode but idle ends in idle.
#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>

class SprayMarker;

class PlotMode {
  public:
    enum class Mode { kIdle, kPlotting, kMoving, kDeleting };

    Mode mode() const { return mode_; }
    // Back to idle with nothing chosen.
    void Reset() { *this = PlotMode(); }
    void Enter(Mode mode) { mode_ = mode; }

    // Plotting: the result of the ball to place; from now on a click on the field places it.
    void ChooseResult(int32_t code) {
        chosen_result_ = code;
        armed_ = true;
    }
    bool Armed() const { return mode_ == Mode::kPlotting && armed_; }
    int32_t ChosenResult() const { return chosen_result_; }

    // Moving: the marker being moved, none before the first click on one.
    SprayMarker* Selected() const { return selected_; }
    void Select(SprayMarker* marker) { selected_ = marker; }
    bool MovingSelected() const { return mode_ == Mode::kMoving && selected_ != nullptr; }

  private:
    Mode mode_ = Mode::kIdle;
    int32_t chosen_result_ = 0;  // 0 = none
    bool armed_ = false;
    SprayMarker* selected_ = nullptr;
};

// Where a marker whose centre is the clicked point is stored: its top-left corner.
QPoint MarkerPlaceAt(QPoint clicked);

// Where an arrow key (`key`, a Qt::Key) moves a marker at `place` over a field of `area`:
// one pixel, or ten with Ctrl. The marker's centre stays strictly inside the field; a step
// that would leave it is not taken at all (no value). Other keys move nothing (no value).
std::optional<QPoint> MarkerStep(QPoint place, int key, bool ten_pixels, QSize area);
