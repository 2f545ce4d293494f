// A two-item drop-down list for one boolean field: the first item stores false, the second
// true. Like every data-aware control it can be chosen from only while the field's table
// holds an insert or edit. A null field shows the first item.
#pragma once

#include <QComboBox>

#include "widgets/db_field_link.h"

class DbBoolCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit DbBoolCombo(QWidget* parent);

    void setField(const data::DataSource& source, data::Field& field, const QString& falseText,
                  const QString& trueText);

  private:
    DbFieldLink link_;
};
