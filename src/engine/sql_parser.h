#pragma once
// A recursive-descent parser for the dialect's one statement:
//
//   SELECT [DISTINCT] (* | item {, item}) FROM table [WHERE cond] [GROUP BY field {, field}]
//   item    := expr [AS name]
//   cond    := and {OR and}
//   and     := compare {AND compare}
//   compare := primary [(= | <> | < | <= | > | >=) primary]
//   primary := ( cond ) | SUM ( cond ) | CAST ( cond AS type ) | TRUE | FALSE
//            | number | 'string' | :parameter | field
//
// Keywords and names are matched without regard to case.

#include <string_view>

#include "engine/sql_ast.h"

namespace engine::sql {

// Throws 11949 naming the offending token and its line and column.
SelectStatement Parse(std::string_view text);

}  // namespace engine::sql
