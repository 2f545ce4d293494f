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
        kCompare,    // operands[0] op operands[1]
        kAnd,        // operands[0] AND operands[1] AND ...
        kOr,         // operands[0] OR operands[1] OR ...
        kSum,        // SUM(operands[0])
        kCast,       // CAST(operands[0] AS name)
    };
    Kind kind = Kind::kLiteral;
    SourcePos pos;  // where the expression starts
    std::string name;
    QueryValue literal;
    CompareOp op = CompareOp::kEqual;
    // A chain of ANDs or ORs is one node, so trees grow deep only by nesting.
    std::vector<std::unique_ptr<Expr>> operands;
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
