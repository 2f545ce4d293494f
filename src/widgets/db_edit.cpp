/*
 * Binds a line edit to one text field: user edits go through storeText into the field, and the
 * link's refresh calls showField to put the field's text back in the edit.
 */
#include "widgets/db_edit.h"

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited fires only for the user's changes, not for setText, so showing the field never
    // writes it back.
    connect(this, &QLineEdit::textEdited, this, &DbEdit::storeText);
}

void DbEdit::setField(const data::DataSource& source, data::Field& field) {
    link_.bind(
        source, field, [this](const data::Field* changed) { showField(changed); },
        [this] { setReadOnly(!link_.editing()); });
}

void DbEdit::showField(const data::Field* changed) {
    const QString text = QString::fromStdString(link_.field()->Text());
    // The echo of the edit's own change leaves the text, and the caret, alone.
    if (changed != nullptr && text == this->text()) return;
    setText(text);
}

void DbEdit::storeText(const QString& text) {
    if (!link_.editing()) return;
    link_.field()->SetValue(text.isEmpty() ? engine::Value() : engine::Value(text.toStdString()));
}
