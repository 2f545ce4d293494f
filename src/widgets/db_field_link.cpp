#include "widgets/db_field_link.h"

void DbFieldLink::bind(const data::TDataSource& source, data::TField& field, Refresh refresh,
                       std::function<void()> stateChanged) {
    field_ = &field;
    dataChange_ = source.OnDataChange([this, refresh](const data::TField* changed) {
        if (changed == nullptr || changed == field_) refresh(changed);
    });
    stateChange_ = source.OnStateChange(stateChanged);
    stateChanged();
    refresh(nullptr);
}

bool DbFieldLink::editing() const {
    return field_ != nullptr && field_->DataSet().InEditOrInsert();
}
