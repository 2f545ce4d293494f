#include "widgets/db_date_edit.h"

#include "widgets/engine_date.h"

namespace {

QDate QDateOf(const engine::Value& value) {
    return value.IsDate() ? ToQDate(value.AsDate()) : QDate();
}

engine::Value ValueOf(QDate date) {
    return date.isValid() ? engine::Value(ToEngineDate(date)) : engine::Value();
}

}  // namespace

DbDateEdit::DbDateEdit(QWidget* parent) : DateField(parent) {
    connect(this, &DateField::entered, this, &DbDateEdit::storeText);
}

void DbDateEdit::setField(const data::DataSource& source, data::Field& field) {
    link_.bind(
        source, field, [this](const data::Field* changed) { showField(changed); },
        [this] { followState(); });
}

void DbDateEdit::showField(const data::Field* changed) {
    const QDate stored = QDateOf(link_.field()->Value());
    // The echo of the field's own change leaves the text, and the caret, alone; so does a
    // null stored for a text that is no date yet.
    if (changed != nullptr && stored == date()) return;
    setText(stored.isValid() ? stored.toString(displayFormat()) : QString());
}

void DbDateEdit::storeText() {
    if (!link_.editing()) return;
    link_.field()->SetValue(ValueOf(date()));
}

void DbDateEdit::followState() {
    setEditable(link_.editing());
}
