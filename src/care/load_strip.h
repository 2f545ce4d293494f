// The last days as a strip of calendar squares, each coloured by the day's load: no throwing,
// throwing without a count, and pitches against the day's maximum.
#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

class LoadStrip : public QWidget {
    Q_OBJECT
  public:
    enum class Load { kNone, kThrowing, kLight, kModerate, kHeavy, kOverMax };
    struct Day {
        int day_of_month = 0;
        int pitches = 0;
        Load load = Load::kNone;
    };
    explicit LoadStrip(QWidget* parent);

    // The days, oldest first.
    void SetDays(std::vector<Day> days);
    const std::vector<Day>& Days() const { return days_; }
    static QColor ColorOf(Load load);
    // The load of a day's pitches against the daily maximum (0: no maximum known, the pitches
    // are then read against 100).
    static Load LoadOf(bool threw, int pitches, int daily_max);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Day> days_;
};
