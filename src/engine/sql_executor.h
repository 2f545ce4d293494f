#pragma once
// Runs a bound plan over the rows of its table and keeps the whole result (no row limit).

#include <vector>

#include "engine/sql_plan.h"
#include "engine/sql_row_source.h"
#include "engine/sql_value.h"

namespace engine::sql {

struct QueryResult {
    std::vector<QueryColumn> columns;
    std::vector<std::vector<QueryValue>> rows;
};

// Rows come in the source's order; a grouped plan's rows in the order of their group
// keys; DISTINCT rows in the order of their values (OrderValues, column by column). A
// comparison with null is never true, and WHERE keeps only rows it finds true. SUM skips
// nulls and is null when it saw no value. Throws 11949 when a sum overflows its type.
QueryResult Execute(const Plan& plan, RowSource& source);

}  // namespace engine::sql
