/*
 * Resolves a parsed SELECT against a table's field definitions and builds a Plan of typed bound
 * expressions. Bind creates a Binder that holds references to the statement, fields and parameters
 * and calls Run once. Run binds the output columns (the fields for `*`, then each item), checks
 * that column names are unique, and binds and type-checks WHERE. It then resolves the GROUP BY
 * fields and marks the plan grouped. BindExpr recurses through the expression tree, turning fields
 * into indexes and parameters and literals into typed constants. It rejects type mismatches with
 * messages that name the expression, its type and its position.
 */
#include "engine/sql_binder.h"

#include <algorithm>

namespace engine::sql {
namespace {

// Type names used in messages. An absent type is a null constant.
std::string TypeName(std::optional<ColumnType> type) {
    if (!type) return "null";
    switch (*type) {
        case ColumnType::kText:
            return "text";
        case ColumnType::kMemo:
            return "memo";
        case ColumnType::kDate:
            return "date";
        case ColumnType::kBoolean:
            return "boolean";
        case ColumnType::kSmallInt:
            return "smallint";
        case ColumnType::kInteger:
            return "integer";
        case ColumnType::kLargeInt:
            return "largeint";
        case ColumnType::kDecimal:
            return "decimal";
    }
    return "unknown";
}

bool IsNumber(ColumnType type) {
    return type == ColumnType::kSmallInt || type == ColumnType::kInteger ||
           type == ColumnType::kLargeInt || type == ColumnType::kDecimal;
}

// Types compare when they are of one family: text and memo, numbers, dates, booleans.
// A null constant compares with anything (and is never equal to it).
bool Comparable(std::optional<ColumnType> a, std::optional<ColumnType> b) {
    if (!a || !b) return true;
    auto family = [](ColumnType t) {
        if (t == ColumnType::kMemo) return ColumnType::kText;
        if (IsNumber(t)) return ColumnType::kDecimal;
        return t;
    };
    return family(*a) == family(*b);
}

// A null constant is accepted wherever a condition is needed.
bool IsCondition(const BoundExpr& expr) {
    return !expr.type || *expr.type == ColumnType::kBoolean;
}

// How an expression is named in messages.
std::string Describe(const Expr& expr) {
    switch (expr.kind) {
        case Expr::Kind::kField:
            return expr.name;
        case Expr::Kind::kParameter:
            return ":" + expr.name;
        case Expr::Kind::kLiteral:
            return "a literal";
        default:
            return "an expression";
    }
}

std::string DescribeTyped(const Expr& expr, const BoundExpr& bound) {
    return Describe(expr) + " (" + TypeName(bound.type) + ")";
}

// Auto-increment fields read as plain integers. Size is set only for text fields, and decimals
// only for BCD fields.
QueryColumn ColumnOf(const FieldDef& field) {
    QueryColumn column{.name = field.name, .type = ColumnType::kInteger, .size = 0, .decimals = 0};
    switch (field.type) {
        case FieldType::kText:
            column.type = ColumnType::kText;
            column.size = field.size;
            break;
        case FieldType::kMemo:
            column.type = ColumnType::kMemo;
            break;
        case FieldType::kDate:
            column.type = ColumnType::kDate;
            break;
        case FieldType::kBoolean:
            column.type = ColumnType::kBoolean;
            break;
        case FieldType::kInteger:
        case FieldType::kAutoInc:
            column.type = ColumnType::kInteger;
            break;
        case FieldType::kBcd:
            column.type = ColumnType::kDecimal;
            column.decimals = field.decimals;
            break;
    }
    return column;
}

// Integer constants are typed largeint whatever their size. A value of none of these kinds gets no
// type and is treated as null.
std::optional<ColumnType> TypeOfConstant(const QueryValue& value) {
    if (value.IsText()) return ColumnType::kText;
    if (value.IsInteger()) return ColumnType::kLargeInt;
    if (value.IsBoolean()) return ColumnType::kBoolean;
    if (value.IsDate()) return ColumnType::kDate;
    if (value.IsDecimal()) return ColumnType::kDecimal;
    return std::nullopt;
}

std::unique_ptr<BoundExpr> Constant(QueryValue value) {
    auto bound = std::make_unique<BoundExpr>();
    bound->kind = BoundExpr::Kind::kConstant;
    bound->type = TypeOfConstant(value);
    if (value.IsDecimal()) bound->decimals = value.AsDecimal().Scale();
    bound->constant = std::move(value);
    return bound;
}

class Binder {
  public:
    Binder(const SelectStatement& statement, const std::vector<FieldDef>& fields,
           const ParamValues& params)
        : statement_(statement), fields_(fields), params_(params) {}

    Plan Run() {
        Plan plan;
        plan.distinct = statement_.distinct;
        // `*` expands to one non-SUM column per field, in field order, each named after its field.
        if (statement_.all_fields) {
            for (size_t i = 0; i < fields_.size(); ++i) {
                plan.columns.push_back(
                    {ColumnOf(fields_[i]), false, FieldExpr(static_cast<int>(i))});
            }
        }
        for (const SelectItem& item : statement_.items) plan.columns.push_back(BindColumn(item));
        // Runs before WHERE is bound, so a duplicate name is reported ahead of any WHERE error.
        CheckNamesUnique(plan.columns);
        if (statement_.where) {
            plan.where = BindExpr(*statement_.where);
            if (!IsCondition(*plan.where)) {
                ThrowSqlError("WHERE needs a condition but " +
                              DescribeTyped(*statement_.where, *plan.where) + " is not one" +
                              At(statement_.where->pos));
            }
        }
        for (const NamePos& field : statement_.group_by) {
            plan.group_fields.push_back(FindField(field.name, field.pos));
        }
        // A SUM column alone makes the plan grouped. For example, SELECT SUM(Amount) FROM t has no
        // GROUP BY but grouped is true.
        plan.grouped = !plan.group_fields.empty() ||
                       std::ranges::any_of(plan.columns, [](const PlanColumn& c) { return c.sum; });
        return plan;
    }

  private:
    int FindField(const std::string& name, SourcePos pos) const {
        // Returns the index of the first field whose name matches under SameName.
        auto it = std::ranges::find_if(fields_,
                                       [&](const FieldDef& f) { return SameName(f.name, name); });
        if (it == fields_.end()) {
            ThrowSqlError("unknown field '" + name + "' in the table " + statement_.table.name +
                          At(pos));
        }
        return static_cast<int>(it - fields_.begin());
    }

    std::unique_ptr<BoundExpr> FieldExpr(int field) const {
        auto bound = std::make_unique<BoundExpr>();
        bound->kind = BoundExpr::Kind::kField;
        bound->field = field;
        QueryColumn column = ColumnOf(fields_[static_cast<size_t>(field)]);
        bound->type = column.type;
        bound->decimals = column.decimals;
        return bound;
    }

    PlanColumn BindColumn(const SelectItem& item) const {
        const Expr& expr = *item.expr;
        PlanColumn column;
        switch (expr.kind) {
            case Expr::Kind::kField:
                column.expr = BindExpr(expr);
                // A plain field column takes its name from the field; an alias replaces it below.
                column.column = ColumnOf(fields_[static_cast<size_t>(column.expr->field)]);
                break;
            case Expr::Kind::kSum:
                column.sum = true;
                column.expr = BindExpr(*expr.operands[0]);
                column.column = SumColumn(expr, *column.expr);
                // A SUM column is named by its normalized text, e.g. "SUM(Amount)", unless
                // aliased.
                column.column.name = item.text;
                break;
            case Expr::Kind::kCast:
                column.expr = BindExpr(expr);
                // A CAST column keeps the default size and decimals; only its type and name are
                // set.
                column.column.type = ColumnType::kSmallInt;
                column.column.name = item.text;
                break;
            // Literals, parameters, comparisons and AND/OR chains cannot stand as columns.
            default:
                ThrowSqlError("a column must be a field, SUM(...) or CAST(...), not '" + item.text +
                              "'" + At(expr.pos));
        }
        if (!item.alias.empty()) column.column.name = item.alias;
        return column;
    }

    // SUM of small integers stays small, of integers is 64-bit, of decimals keeps the
    // decimals of what is summed.
    static QueryColumn SumColumn(const Expr& sum, const BoundExpr& argument) {
        // A null constant has no type and is refused here as well.
        if (!argument.type || !IsNumber(*argument.type)) {
            ThrowSqlError("SUM needs a number but " + DescribeTyped(*sum.operands[0], argument) +
                          " is not one" + At(sum.pos));
        }
        QueryColumn column;
        // Only integer widens, to largeint. For example, SUM over an auto-increment field gives
        // largeint, while smallint and largeint stay as they are.
        column.type =
            *argument.type == ColumnType::kInteger ? ColumnType::kLargeInt : *argument.type;
        if (column.type == ColumnType::kDecimal) column.decimals = argument.decimals;
        return column;
    }

    // Every pair is compared, and the error names the later column of the clash.
    static void CheckNamesUnique(const std::vector<PlanColumn>& columns) {
        for (size_t i = 0; i < columns.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (SameName(columns[i].column.name, columns[j].column.name)) {
                    ThrowSqlError("two columns are named '" + columns[i].column.name + "'");
                }
            }
        }
    }

    std::unique_ptr<BoundExpr> BindExpr(const Expr& expr) const {
        switch (expr.kind) {
            case Expr::Kind::kField:
                // Each field reference is looked up again, so an unknown name fails at its own
                // position.
                return FieldExpr(FindField(expr.name, expr.pos));
            case Expr::Kind::kParameter: {
                auto it = params_.find(expr.name);
                if (it == params_.end()) {
                    ThrowSqlError("the parameter :" + expr.name + " has no value" + At(expr.pos));
                }
                // The parameter's value becomes a typed constant and is never spliced into the
                // statement text.
                return Constant(QueryValue(it->second));
            }
            case Expr::Kind::kLiteral:
                return Constant(expr.literal);
            case Expr::Kind::kCompare:
                return BindCompare(expr);
            case Expr::Kind::kAnd:
            case Expr::Kind::kOr:
                return BindLogical(expr);
            case Expr::Kind::kCast:
                return BindCast(expr);
            case Expr::Kind::kSum:
                break;
        }
        // Every other kind returns above, so only SUM arrives here.
        ThrowSqlError("SUM is allowed only as a whole column" + At(expr.pos));
    }

    // A node of the given kind over the bound operands of expr.
    std::unique_ptr<BoundExpr> WithOperands(BoundExpr::Kind kind, ColumnType type,
                                            const Expr& expr) const {
        auto bound = std::make_unique<BoundExpr>();
        bound->kind = kind;
        bound->type = type;
        // Operands are bound left to right before the caller checks this node, so an error inside
        // an operand is reported first.
        for (const auto& operand : expr.operands) bound->operands.push_back(BindExpr(*operand));
        return bound;
    }

    std::unique_ptr<BoundExpr> BindCompare(const Expr& expr) const {
        auto bound = WithOperands(BoundExpr::Kind::kCompare, ColumnType::kBoolean, expr);
        bound->op = expr.op;
        const BoundExpr& left = *bound->operands[0];
        const BoundExpr& right = *bound->operands[1];
        // Both sides are bound before the check, so each side's type can appear in the message.
        if (!Comparable(left.type, right.type)) {
            ThrowSqlError("cannot compare " + DescribeTyped(*expr.operands[0], left) + " with " +
                          DescribeTyped(*expr.operands[1], right) + At(expr.pos));
        }
        return bound;
    }

    std::unique_ptr<BoundExpr> BindLogical(const Expr& expr) const {
        bool is_and = expr.kind == Expr::Kind::kAnd;
        auto bound = WithOperands(is_and ? BoundExpr::Kind::kAnd : BoundExpr::Kind::kOr,
                                  ColumnType::kBoolean, expr);
        for (size_t i = 0; i < expr.operands.size(); ++i) {
            if (!IsCondition(*bound->operands[i])) {
                // The error points at the offending operand's position, not at the start of the
                // chain.
                ThrowSqlError(std::string(is_and ? "AND" : "OR") + " needs conditions but " +
                              DescribeTyped(*expr.operands[i], *bound->operands[i]) +
                              " is not one" + At(expr.operands[i]->pos));
            }
        }
        return bound;
    }

    std::unique_ptr<BoundExpr> BindCast(const Expr& expr) const {
        // The target name is compared with SameName, and SMALLINT is the only target accepted.
        if (!SameName(expr.name, "SMALLINT")) {
            ThrowSqlError("CAST to " + expr.name + " is not supported, only to SMALLINT" +
                          At(expr.pos));
        }
        auto bound = WithOperands(BoundExpr::Kind::kCastSmallInt, ColumnType::kSmallInt, expr);
        // The operand must be boolean or a null constant.
        if (!IsCondition(*bound->operands[0])) {
            ThrowSqlError("CAST to SMALLINT needs a boolean but " +
                          DescribeTyped(*expr.operands[0], *bound->operands[0]) + " is not one" +
                          At(expr.pos));
        }
        return bound;
    }

    // These are references, so a Binder must not outlive its arguments; Bind builds and discards
    // one within a single call.
    const SelectStatement& statement_;
    const std::vector<FieldDef>& fields_;
    const ParamValues& params_;
};

}  // namespace

Plan Bind(const SelectStatement& statement, const std::vector<FieldDef>& fields,
          const ParamValues& params) {
    return Binder(statement, fields, params).Run();
}

}  // namespace engine::sql
