/*
 * Shows the bound field's display text, refreshed on each of the link's refresh calls; the table's
 * state does not change it.
 */
#include "widgets/db_label.h"

DbLabel::DbLabel(QWidget* parent) : QLabel(parent) {}

void DbLabel::setField(const data::DataSource& source, data::Field& field) {
    link_.bind(
        source, field,
        [this](const data::Field*) { setText(QString::fromStdString(link_.field()->Text())); },
        [] {});
}
