#pragma once
// The parsed form of one SELECT statement, before its names are looked up in a table.

#include <memory>
#include <string>
#include <vector>

#include "engine/sql_error.h"
#include "engine/sql_value.h"

namespace engine::sql {

enum class CompareOp { kEqual, kNotEqual, kLess, kLessEqual, kGreater, kGreaterEqual };

struct Expr {
    enum class Kind {
        kField,      // name
        kParameter,  // name, without the colon
        kLiteral,    // literal: a number, a string, TRUE or FALSE
        kCompare,    // left op right
        kAnd,        // left AND right
        kOr,         // left OR right
        kSum,        // SUM(left)
        kCast,       // CAST(left AS name)
    };
    Kind kind = Kind::kLiteral;
    SourcePos pos;  // where the expression starts
    std::string name;
    QueryValue literal;
    CompareOp op = CompareOp::kEqual;
    std::unique_ptr<Expr> left;
    std::unique_ptr<Expr> right;
};

struct SelectItem {
    std::unique_ptr<Expr> expr;
    std::string alias;  // empty without AS
    std::string text;   // the item's text with each run of white space made one blank
};

struct NamePos {
    std::string name;
    SourcePos pos;
};

struct SelectStatement {
    bool distinct = false;
    bool all_fields = false;  // SELECT *: items is empty
    std::vector<SelectItem> items;
    NamePos table;
    std::unique_ptr<Expr> where;  // null without WHERE
    std::vector<NamePos> group_by;
    std::vector<std::string> parameters;  // each name once, in order of first use
};

}  // namespace engine::sql
