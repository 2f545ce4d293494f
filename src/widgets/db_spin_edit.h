// A spin edit of one whole-number field, stored as an integer or, for a text field that
// holds digits (a year), as text. Like every data-aware control it is read-only unless the
// field's table holds an insert or edit; then each new value goes straight into the field.
// A null field shows the lowest value without storing it. Taking the focus by the keyboard or
// by the program selects the whole text, so that what is typed replaces it.
#pragma once

#include <QSpinBox>

#include "widgets/db_field_link.h"

class DbSpinEdit : public QSpinBox {
    Q_OBJECT
  public:
    enum class Stores { Integer, Text };

    explicit DbSpinEdit(QWidget* parent);

    void setField(const data::DataSource& source, data::Field& field, Stores stores);
    // What may be typed: one '#' per digit ("####" is up to four digits).
    void setMask(const QString& mask);
    // A locked edit stays read-only even while its table is being edited.
    void setLocked(bool locked);
    bool locked() const { return locked_; }

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void showField();
    void storeValue(int value);
    void followState();

    DbFieldLink link_;
    Stores stores_ = Stores::Integer;
    int mask_digits_ = 0;
    bool locked_ = false;
    bool showing_ = false;
};
