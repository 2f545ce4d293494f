// A label showing one field of the current row as views show it (its display text).
#pragma once

#include <QLabel>

#include "widgets/db_field_link.h"

class DbLabel : public QLabel {
    Q_OBJECT
  public:
    explicit DbLabel(QWidget* parent);

    void setField(const data::DataSource& source, data::Field& field);

  private:
    DbFieldLink link_;
};
