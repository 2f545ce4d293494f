// A one-line edit of one text field. It is read-only unless the field's table holds an
// insert or edit; then every change the user makes goes straight into the field (an empty
// text stores null), so the row always holds what the edit shows. isModified() tells
// whether the user changed the text since the current row was last shown.
#pragma once

#include <QLineEdit>

#include "widgets/db_field_link.h"

class DbEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DbEdit(QWidget* parent);

    void setField(const data::DataSource& source, data::Field& field);

  private:
    void showField(const data::Field* changed);
    void storeText(const QString& text);

    DbFieldLink link_;
};
