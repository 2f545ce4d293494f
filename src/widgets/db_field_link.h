// The binding a data-aware control keeps to one field: it hears the field's data source for
// as long as the link lives, so a destroyed control is detached, and a data source that
// goes first leaves the link silent.
#pragma once

#include <functional>

#include "data/data_source.h"

class DbFieldLink {
  public:
    // A record change (null) or a change of the bound field.
    using Refresh = std::function<void(const data::Field* changed)>;

    // Calls `stateChanged` now and on every state change of the field's table, and
    // `refresh` now (as a record change), on every record change and on every change of
    // this field - of any field of the row when this one is a lookup or calculated field.
    void bind(const data::DataSource& source, data::Field& field, Refresh refresh,
              std::function<void()> stateChanged);

    data::Field* field() const { return field_; }
    // The table holds an insert or edit, so the field may be written.
    bool editing() const;

  private:
    data::Field* field_ = nullptr;
    data::Subscription data_change_;
    data::Subscription state_change_;
};
