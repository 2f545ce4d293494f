// sql DIR "SELECT ..." [--param NAME=VALUE]... [--csv|--json]: runs one query, bound
// parameters and all, and writes its rows.

#include "commands.h"
#include "engine/query.h"
#include "errors.h"
#include "run.h"
#include "engine/sql_parser.h"
#include "folder.h"
#include "sql_params.h"

namespace datatool {

int RunSql(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string& text = line.positional[1];
    // The statement is parsed before the folder opens to learn its table, whose name is checked
    // first.
    engine::sql::SelectStatement statement = engine::sql::Parse(text);
    const std::string& table = statement.table.name;
    CheckTableName(table);
    auto database = OpenFolder(line.positional[0], engine::Access::kReadOnly);
    // Opened first so a missing index file of a record book table is rebuilt; the query
    // shares the open table.
    auto cursor = database->OpenCursor(table, HeldIndexes(table));
    engine::Query query(*database, text);
    ComparedFields compared = FindComparedFields(statement);
    // Each --param is typed by the field it is compared with in the WHERE clause, using the open
    // cursor's field definitions.
    for (const auto& [name, value] : line.params)
        query.SetParam(name, ParamValue(name, value, compared, cursor->Fields()));
    // Open runs only after every parameter is bound.
    query.Open();
    auto writer = MakeRowWriter(FormatOf(line), out);
    std::vector<std::string> names;
    for (const engine::QueryColumn& column : query.Columns()) names.push_back(column.name);
    writer->Begin(names);
    // Cleared by any unconvertible cell; it decides the exit status.
    bool all_written = true;
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        std::vector<Cell> cells;
        for (size_t i = 0; i < query.Columns().size(); ++i) {
            const engine::QueryColumn& column = query.Columns()[i];
            try {
                cells.push_back(CellOf(query.Get(row, static_cast<int>(i)), column.decimals));
            } catch (const DataError& e) {
                ReportUnwritable(err,
                                 "table '" + table + "', result row " + std::to_string(row + 1) +
                                     ", column '" + column.name + "'",
                                 std::string(e.what()) + "; written as null");
                cells.emplace_back();
                all_written = false;
            }
        }
        writer->Row(cells);
    }
    writer->End();
    return all_written ? kExitSuccess : kExitDataError;
}

}  // namespace datatool
