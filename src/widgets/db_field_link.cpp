/*
 * Connects a control to one field: bind keeps the field and subscribes to the source's record and
 * state notices, then calls both callbacks once so the control starts in step.
 */
#include "widgets/db_field_link.h"

void DbFieldLink::bind(const data::DataSource& source, data::Field& field, Refresh refresh,
                       std::function<void()> stateChanged) {
    field_ = &field;
    data_change_ = source.OnDataChange([this, refresh](const data::Field* changed) {
        // Lookup and calculated fields follow the other fields of their row.
        if (changed == nullptr || changed == field_ || field_->Kind() != data::FieldKind::kStored) {
            refresh(changed);
        }
    });
    state_change_ = source.OnStateChange(stateChanged);
    // The state callback runs before the first refresh, so read-only or enabled is set before the
    // first text shows.
    stateChanged();
    refresh(nullptr);
}

bool DbFieldLink::editing() const {
    return field_ != nullptr && field_->DataSet().InEditOrInsert();
}
