#pragma once
// A data source: what a view binds to in order to follow one table component. Every observer
// hears the table's record changes (field null), field changes (the field) and state changes
// for as long as the Subscription it was given lives.

#include <functional>

#include "data/engine_table.h"

namespace data {

class DataSource {
public:
    explicit DataSource(EngineTable& data_set) : data_set_(data_set) {}

    EngineTable& DataSet() const { return data_set_; }
    Subscription OnDataChange(std::function<void(const Field*)> observer) const {
        return data_set_.OnDataChange(std::move(observer));
    }
    Subscription OnStateChange(std::function<void()> observer) const {
        return data_set_.OnStateChange(std::move(observer));
    }

private:
    EngineTable& data_set_;
};

}  // namespace data
