// The innings spin edit: innings typed the way scorekeepers write them, kept in thirds of
// an inning. "6.1" is six and one third, "6.2" six and two thirds; any other fraction goes
// to the nearest third by the program's rule (up to .34 one out, up to .67 two, above that
// the inning is complete), and "6-2/3" or "6 2/3" read as written. While the field is being
// typed in it keeps the text as typed; once it is left it shows the innings in thirds
// ("6-2/3"), as the program shows them everywhere. The arrows step by one out.
#pragma once

#include <optional>

#include "widgets/db_decimal_spin_edit.h"

class DbInningsEdit : public DbDecimalSpinEdit {
    Q_OBJECT
  public:
    explicit DbInningsEdit(QWidget* parent);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    void stepBy(int steps) override;

    // The innings a typed text means, in thirds; none for a text that is no innings.
    static std::optional<double> readInnings(const QString& text);

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
};
