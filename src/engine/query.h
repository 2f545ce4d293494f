#pragma once
// One SELECT statement over one table of a database, in the engine's small SQL dialect
// (see sql_parser.h for its grammar). The text is parsed when the query is made; parameters
// are set by name and bound as values, never put into the text; Open reads the table and
// keeps every row of the result until Close or the next Open.
//
// Every failure of the dialect is EEngineError 11949 "SQL error - %s" with a message that
// names the problem and its place in the text; the table's own errors pass through.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/database.h"
#include "engine/sql_ast.h"
#include "engine/sql_binder.h"
#include "engine/sql_executor.h"
#include "engine/sql_value.h"
#include "engine/value.h"

namespace engine {

class Query {
  public:
    Query(Database& db, std::string text);  // throws 11949 when the text does not parse

    const std::string& Text() const { return text_; }
    // The parameter names the text uses (without the colon), in order of first use.
    const std::vector<std::string>& ParamNames() const { return statement_.parameters; }
    // Name without the colon, in any letter case; 11949 when the text has no such parameter.
    // A null value makes every comparison with the parameter fail.
    void SetParam(std::string_view name, Value value);

    // Runs the statement against the table; 11949 for an unknown field, a parameter without
    // a value or a type mismatch.
    void Open();
    void Close();
    bool IsOpen() const { return open_; }

    // The result; empty while closed.
    const std::vector<QueryColumn>& Columns() const { return result_.columns; }
    // The column's position, by name in any letter case; 11949 for an unknown name.
    int ColumnIndex(std::string_view name) const;
    int64_t RowCount() const { return static_cast<int64_t>(result_.rows.size()); }
    // Throws std::out_of_range outside the result.
    const QueryValue& Get(int64_t row, int column) const;
    const QueryValue& Get(int64_t row, std::string_view column) const {
        return Get(row, ColumnIndex(column));
    }

  private:
    Database& db_;
    std::string text_;
    sql::SelectStatement statement_;
    sql::ParamValues params_;
    sql::QueryResult result_;
    bool open_ = false;
};

}  // namespace engine
