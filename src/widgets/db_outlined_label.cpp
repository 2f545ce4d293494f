#include "widgets/db_outlined_label.h"

DbOutlinedLabel::DbOutlinedLabel(QWidget* parent) : OutlinedLabel(parent) {}

void DbOutlinedLabel::setField(const data::TDataSource& source, data::TField& field) {
    link_.bind(
        source, field, [this](const data::TField*) { showField(); }, [this] { showField(); });
}

void DbOutlinedLabel::showField() {
    const data::TField* field = link_.field();
    if (field == nullptr) return;
    const data::TEngineTable& table = field->DataSet();
    const bool shown = !table.IsEmpty() || table.InEditOrInsert();
    setText(shown ? QString::fromStdString(field->Text()) : QString());
}
