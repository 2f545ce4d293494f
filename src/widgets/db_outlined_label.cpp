/*
 * Shows the field's display text, or nothing while the table has no row; it is refreshed on state
 * changes as well, because starting or ending an insert changes whether there is a row to show.
 */
#include "widgets/db_outlined_label.h"

DbOutlinedLabel::DbOutlinedLabel(QWidget* parent) : OutlinedLabel(parent) {}

void DbOutlinedLabel::setField(const data::DataSource& source, data::Field& field) {
    link_.bind(
        source, field, [this](const data::Field*) { showField(); }, [this] { showField(); });
}

void DbOutlinedLabel::showField() {
    const data::Field* field = link_.field();
    if (field == nullptr) return;
    const data::EngineTable& table = field->DataSet();
    // An empty table shows nothing unless it holds an insert, when the new row's text shows.
    const bool shown = !table.IsEmpty() || table.InEditOrInsert();
    setText(shown ? QString::fromStdString(field->Text()) : QString());
}
