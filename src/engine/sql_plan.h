#pragma once
// A statement bound to one table's fields and to its parameters' values: every name is
// resolved to a field number, every parameter replaced by its value, every type checked.

#include <memory>
#include <optional>
#include <vector>

#include "engine/sql_ast.h"
#include "engine/sql_value.h"

namespace engine::sql {

struct BoundExpr {
    enum class Kind { kField, kConstant, kCompare, kAnd, kOr, kCastSmallInt };
    Kind kind = Kind::kConstant;
    // The type of what the expression yields; none for a constant null (a parameter set
    // to null), which fits any type.
    std::optional<ColumnType> type;
    int decimals = 0;     // digits after the point when type is kDecimal
    int field = -1;       // kField: position in the row
    QueryValue constant;  // kConstant: a literal or a parameter's value
    CompareOp op = CompareOp::kEqual;
    std::vector<std::unique_ptr<BoundExpr>> operands;  // as in Expr
};

struct PlanColumn {
    QueryColumn column;
    bool sum = false;  // the column is SUM(expr); otherwise it is expr itself
    std::unique_ptr<BoundExpr> expr;
};

struct Plan {
    std::vector<PlanColumn> columns;
    std::unique_ptr<BoundExpr> where;  // null: every row
    // A grouped plan makes one row per distinct value of group_fields (one row in all when
    // there are none); its plain columns take the values of the group's first row.
    bool grouped = false;
    std::vector<int> group_fields;
    bool distinct = false;
};

}  // namespace engine::sql
