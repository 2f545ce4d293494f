#include "widgets/db_label.h"

DbLabel::DbLabel(QWidget* parent) : QLabel(parent) {}

void DbLabel::setField(const data::TDataSource& source, data::TField& field) {
    link_.bind(
        source, field,
        [this](const data::TField*) { setText(QString::fromStdString(link_.field()->Text())); },
        [] {});
}
