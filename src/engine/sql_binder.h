#pragma once
// Turns a parsed statement into a plan for one table. Parameter values are bound as values,
// never put into the text: a text value compares as that text, whatever it holds.

#include <map>
#include <string>
#include <vector>

#include "engine/schema.h"
#include "engine/sql_ast.h"
#include "engine/sql_names.h"
#include "engine/sql_plan.h"
#include "engine/value.h"

namespace engine::sql {

using ParamValues = std::map<std::string, Value, NameLess>;

// Throws 11949 for a field the table does not have, a parameter without a value, a type
// mismatch (a comparison of text with a number, SUM of text, CAST of a non-boolean), SUM
// anywhere but as a whole column, a column that is neither a field, SUM nor CAST, and two
// columns of one name.
Plan Bind(const SelectStatement& statement, const std::vector<FieldDef>& fields,
          const ParamValues& params);

}  // namespace engine::sql
