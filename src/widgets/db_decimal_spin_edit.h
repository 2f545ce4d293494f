// A spin edit of one decimal field. It shows its value in the shortest form ("5.333", "6"),
// takes at most a given number of whole digits and the spin's decimals after the point, and
// stores the value rounded to the field's own decimals. Like every data-aware control it is
// read-only unless the field's table holds an insert or edit; then each new value goes
// straight into the field. Taking the focus by the keyboard or by the program selects the
// whole text.
#pragma once

#include <QDoubleSpinBox>

#include "engine/decimal.h"
#include "widgets/db_field_link.h"

class DbDecimalSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
  public:
    explicit DbDecimalSpinEdit(QWidget* parent);

    // `storedDecimals`: the decimals the field keeps.
    void setField(const data::DataSource& source, data::Field& field, int storedDecimals);
    void setWholeDigits(int digits) { whole_digits_ = digits; }

    QString textFromValue(double value) const override;

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    // The value as the field would store it.
    engine::Decimal storedForm(double value) const;
    void showField();
    void storeValue(double value);

    DbFieldLink link_;
    int stored_decimals_ = 2;
    int whole_digits_ = 2;
    bool showing_ = false;
};
