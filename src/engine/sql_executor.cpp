/*
 * Runs a bound plan in three stages. First, each source row must pass the WHERE test. Next, it
 * becomes either one output row or a contribution to its group's row. Last, DISTINCT sorts and
 * deduplicates the result. Evaluate walks the BoundExpr tree recursively over a row of field
 * Values, with null standing for unknown. Grouping keeps one row per key in a map ordered by
 * OrderValues: plain columns come from the group's first row, SUM columns fold through Accumulate,
 * and decimal sums are rescaled after the last row.
 */
#include "engine/sql_executor.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/sql_error.h"

namespace engine::sql {
namespace {

using Row = std::vector<QueryValue>;

// Orders rows column by column with OrderValues; a row that is a prefix of another sorts first.
struct RowLess {
    bool operator()(const Row& a, const Row& b) const {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                      OrderValues) < 0;
    }
};

// Maps a three-way comparison result onto the operator; for example, kLessEqual holds for less or
// equivalent.
bool Holds(CompareOp op, std::weak_ordering order) {
    switch (op) {
        case CompareOp::kEqual:
            return order == 0;
        case CompareOp::kNotEqual:
            return order != 0;
        case CompareOp::kLess:
            return order < 0;
        case CompareOp::kLessEqual:
            return order <= 0;
        case CompareOp::kGreater:
            return order > 0;
        case CompareOp::kGreaterEqual:
            return order >= 0;
    }
    return false;
}

// Values of bound expressions; conditions follow three-valued logic, null standing for
// "unknown".
QueryValue Evaluate(const BoundExpr& expr, const std::vector<Value>& row) {
    switch (expr.kind) {
        case BoundExpr::Kind::kField:
            return QueryValue(row[static_cast<size_t>(expr.field)]);
        case BoundExpr::Kind::kConstant:
            return expr.constant;
        case BoundExpr::Kind::kCompare: {
            QueryValue left = Evaluate(*expr.operands[0], row);
            QueryValue right = Evaluate(*expr.operands[1], row);
            // Any null operand makes the comparison unknown, so x = null is never true.
            if (left.IsNull() || right.IsNull()) return {};
            return QueryValue(Holds(expr.op, OrderValues(left, right)));
        }
        case BoundExpr::Kind::kAnd:
        case BoundExpr::Kind::kOr: {
            // AND is decided by a false operand, OR by a true one; failing that, an unknown
            // operand makes the whole unknown.
            bool decisive = expr.kind == BoundExpr::Kind::kOr;
            bool unknown = false;
            for (const auto& operand : expr.operands) {
                QueryValue value = Evaluate(*operand, row);
                if (value.IsNull()) {
                    unknown = true;
                } else if (value.Boolean() == decisive) {
                    // For AND over (true, false), the false operand returns at once and later
                    // operands are not evaluated.
                    return value;
                }
            }
            // With no decisive operand, AND of (true, null) gives null and OR of (false, false)
            // gives false.
            return unknown ? QueryValue() : QueryValue(!decisive);
        }
        case BoundExpr::Kind::kCastSmallInt: {
            QueryValue value = Evaluate(*expr.operands[0], row);
            if (value.IsNull()) return {};
            return QueryValue(int64_t{value.Boolean() ? 1 : 0});
        }
    }
    return {};
}

bool Accepts(const Plan& plan, const std::vector<Value>& row) {
    if (!plan.where) return true;
    QueryValue verdict = Evaluate(*plan.where, row);
    return !verdict.IsNull() && verdict.Boolean();
}

[[noreturn]] void Overflow(const QueryColumn& column) {
    ThrowSqlError("the sum in the column '" + column.name + "' is too large for its type");
}

// Adds value to the running sum; nulls are skipped.
void Accumulate(QueryValue& sum, const QueryValue& value, const QueryColumn& column) {
    if (value.IsNull()) return;
    if (sum.IsNull()) {
        // The first non-null value starts the sum, so a column whose values are all null sums to
        // null.
        sum = value;
    } else if (sum.IsInteger()) {
        int64_t total = 0;
        // Integer sums add in 64 bits with an overflow check; the added value is read as an
        // integer too.
        if (__builtin_add_overflow(sum.Integer(), value.Integer(), &total)) Overflow(column);
        sum = QueryValue(total);
    } else {
        try {
            // Decimal addition signals overflow with std::out_of_range, which is turned here into
            // the SQL error.
            sum = QueryValue(sum.AsDecimal() + value.AsDecimal());
        } catch (const std::out_of_range&) {
            Overflow(column);
        }
    }
    // A SMALLINT sum must also fit in 16 bits: a running sum of 32767 plus 1 gives 32768 and
    // fails, although 64 bits would hold it.
    if (column.type == ColumnType::kSmallInt &&
        (sum.Integer() < std::numeric_limits<int16_t>::min() ||
         sum.Integer() > std::numeric_limits<int16_t>::max())) {
        Overflow(column);
    }
}

// A decimal sum shows the decimals of its column.
QueryValue Finished(QueryValue sum, const QueryColumn& column) {
    if (sum.IsDecimal()) return QueryValue(sum.AsDecimal().Rescaled(column.decimals));
    return sum;
}

Row PlainRow(const Plan& plan, const std::vector<Value>& row) {
    Row out;
    out.reserve(plan.columns.size());
    for (const PlanColumn& column : plan.columns) out.push_back(Evaluate(*column.expr, row));
    return out;
}

std::vector<Row> GroupedRows(const Plan& plan, RowSource& source) {
    // Keys are the group fields' values ordered by RowLess, so the output follows key order.
    std::map<Row, Row, RowLess> groups;
    // Without GROUP BY all rows form one group, which exists even when no row is kept.
    // A group's row stays empty until its first row arrives.
    if (plan.group_fields.empty()) groups.emplace(Row{}, Row{});
    source.ForEachRow([&](const std::vector<Value>& row) {
        if (!Accepts(plan, row)) return;
        Row key;
        for (int field : plan.group_fields) key.emplace_back(row[static_cast<size_t>(field)]);
        // A new key default-constructs an empty row; that emptiness then marks the group's first
        // row.
        Row& out = groups[std::move(key)];
        if (out.empty()) {
            out.assign(plan.columns.size(), QueryValue());
            for (size_t i = 0; i < plan.columns.size(); ++i) {
                // Plain columns are evaluated only on the group's first row; later rows of the
                // group never change them.
                if (!plan.columns[i].sum) out[i] = Evaluate(*plan.columns[i].expr, row);
            }
        }
        for (size_t i = 0; i < plan.columns.size(); ++i) {
            const PlanColumn& column = plan.columns[i];
            if (column.sum) Accumulate(out[i], Evaluate(*column.expr, row), column.column);
        }
    });
    std::vector<Row> rows;
    for (auto& [key, row] : groups) {
        // Fills the row of the key-less group that saw no rows with nulls, so SUM(x) over no kept
        // rows yields one row holding null.
        row.resize(plan.columns.size());
        for (size_t i = 0; i < row.size(); ++i) {
            if (plan.columns[i].sum) row[i] = Finished(std::move(row[i]), plan.columns[i].column);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// Columns are copied from the plan before any row is read, so an empty result still describes
// them.
QueryResult Execute(const Plan& plan, RowSource& source) {
    QueryResult result;
    for (const PlanColumn& column : plan.columns) result.columns.push_back(column.column);
    if (plan.grouped) {
        result.rows = GroupedRows(plan, source);
    } else {
        source.ForEachRow([&](const std::vector<Value>& row) {
            if (Accepts(plan, row)) result.rows.push_back(PlainRow(plan, row));
        });
    }
    if (plan.distinct) {
        // Building the set drops rows equivalent under OrderValues, keeping the first one, and
        // leaves the rest sorted; rows (1) and (1.0) count as one.
        std::set<Row, RowLess> distinct(std::make_move_iterator(result.rows.begin()),
                                        std::make_move_iterator(result.rows.end()));
        result.rows.assign(distinct.begin(), distinct.end());
    }
    return result;
}

}  // namespace engine::sql
