// The description of a photo: a text box bound to one text field that holds at most a given
// number of characters. It is read-only unless the field's table holds an insert or edit;
// then each change goes straight into the field (an empty text stores null). Typing or
// pasting beyond the limit keeps only what fits. Its context menu offers only Copy.
#pragma once

#include <QPlainTextEdit>

#include "widgets/db_field_link.h"

class DescriptionEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    DescriptionEdit(int maxLength, QWidget* parent);

    void setField(const data::DataSource& source, data::Field& field);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void showField(const data::Field* changed);
    void storeText();
    // Removes what the last change put beyond the limit, just before the caret.
    void cutToLimit();

    int max_length_;
    bool showing_ = false;
    DbFieldLink link_;
};
