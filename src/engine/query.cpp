/*
 * Parses its text once on construction and keeps the statement. SetParam stores values under the
 * statement's own spelling of each name. Open opens a cursor on the named table, binds the
 * statement against the cursor's fields and the stored parameters, executes it, and keeps the
 * result for Columns and Get.
 */
#include "engine/query.h"

#include <algorithm>

#include "engine/sql_cursor_source.h"
#include "engine/sql_error.h"
#include "engine/sql_names.h"
#include "engine/sql_parser.h"

namespace engine {

// text_ is declared before statement_, so it is set first and the parser reads the stored text.
Query::Query(Database& db, std::string text)
    : db_(db), text_(std::move(text)), statement_(sql::Parse(text_)) {}

void Query::SetParam(std::string_view name, Value value) {
    auto it = std::ranges::find_if(ParamNames(),
                                   [&](const std::string& n) { return sql::SameName(n, name); });
    if (it == ParamNames().end()) {
        sql::ThrowSqlError("the query has no parameter :" + std::string(name));
    }
    // Stored under the text's spelling, so ":ID" and ":id" set the same value; a later call
    // overwrites.
    params_.insert_or_assign(*it, std::move(value));
}

void Query::Open() {
    // Dropping the old result first leaves the query closed and empty if binding or execution
    // throws.
    Close();
    auto cursor = db_.OpenCursor(statement_.table.name);
    sql::CursorRowSource source(*cursor);
    result_ = sql::Execute(sql::Bind(statement_, source.Fields(), params_), source);
    open_ = true;
}

void Query::Close() {
    result_ = {};
    open_ = false;
}

int Query::ColumnIndex(std::string_view name) const {
    // With repeated column names the first match wins.
    auto it = std::ranges::find_if(
        Columns(), [&](const QueryColumn& c) { return sql::SameName(c.name, name); });
    if (it == Columns().end())
        sql::ThrowSqlError("the query has no column '" + std::string(name) + "'");
    return static_cast<int>(it - Columns().begin());
}

const QueryValue& Query::Get(int64_t row, int column) const {
    // A negative row converts to a huge size_t, so at() throws for it too.
    return result_.rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

}  // namespace engine
