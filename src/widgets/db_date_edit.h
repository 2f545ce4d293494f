// The date field bound to one date field of a table. Like every data-aware control it is
// read-only unless the field's table holds an insert or edit; then what the field shows goes
// straight into the table: a date, or null for an empty field and for a text that is no date
// (unfinished, impossible or out of range).
#pragma once

#include "widgets/date_field.h"
#include "widgets/db_field_link.h"

class DbDateEdit : public DateField {
    Q_OBJECT
  public:
    explicit DbDateEdit(QWidget* parent);

    void setField(const data::DataSource& source, data::Field& field);

  private:
    void showField(const data::Field* changed);
    void storeText();
    void followState();

    DbFieldLink link_;
};
