#pragma once
// Where a query's rows come from: a table's fields and its rows, read once, in order.

#include <functional>
#include <vector>

#include "engine/schema.h"
#include "engine/value.h"

namespace engine::sql {

class RowSource {
  public:
    using Visit = std::function<void(const std::vector<Value>& row)>;

    virtual ~RowSource() = default;
    virtual const std::vector<FieldDef>& Fields() const = 0;
    // Calls visit once for every row, each holding one value per field in Fields() order.
    virtual void ForEachRow(const Visit& visit) = 0;
};

}  // namespace engine::sql
