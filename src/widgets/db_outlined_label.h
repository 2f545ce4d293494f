// An outlined label showing one field of the current row as views show it (its display
// text); empty while the table has no row to show.
#pragma once

#include "widgets/db_field_link.h"
#include "widgets/outlined_label.h"

class DbOutlinedLabel : public OutlinedLabel {
    Q_OBJECT
  public:
    explicit DbOutlinedLabel(QWidget* parent);

    // Binds the label to another field (of the same or another data source) from now on.
    void setField(const data::DataSource& source, data::Field& field);

  private:
    void showField();

    DbFieldLink link_;
};
