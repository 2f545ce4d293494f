#pragma once
// Typing the text of a --param by the parameter's use in the statement: compared with a
// field, it takes the field's type; otherwise it is a whole number when it reads as one,
// else text. The value is bound, never put into the statement's text.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schema.h"
#include "engine/sql_ast.h"
#include "engine/sql_names.h"
#include "engine/value.h"

namespace datatool {

// Parameter name -> the name of the field it is first compared with, for every parameter
// compared with a field (in the WHERE clause, the only place parameters appear).
using ComparedFields = std::map<std::string, std::string, engine::sql::NameLess>;
ComparedFields FindComparedFields(const engine::sql::SelectStatement& statement);

// DataError (see FieldValue) when the text is no value of the compared field.
engine::Value ParamValue(const std::string& name, std::string_view text,
                         const ComparedFields& compared,
                         const std::vector<engine::FieldDef>& fields);

}  // namespace datatool
