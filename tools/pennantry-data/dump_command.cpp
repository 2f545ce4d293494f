// dump DIR TABLE [--csv|--json]: every row of the table in its primary index's order. A value
// that cannot be written is written as null and reported; a row that cannot be read is
// reported and left out; the rest is written all the same.

#include "commands.h"
#include "engine/engine_error.h"
#include "errors.h"
#include "folder.h"
#include "run.h"

namespace datatool {

int RunDump(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string& table = line.positional[1];
    CheckTableName(table);
    auto database = OpenFolder(line.positional[0], engine::Access::kReadOnly);
    auto cursor = database->OpenCursor(table, HeldIndexes(table));
    const std::vector<engine::FieldDef>& fields = cursor->Fields();
    auto writer = MakeRowWriter(FormatOf(line), out);
    std::vector<std::string> names;
    for (const engine::FieldDef& field : fields) names.push_back(field.name);
    writer->Begin(names);
    bool all_written = true;
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        auto where = [&] {
            return "table '" + table + "', row " + std::to_string(cursor->RecordNumber());
        };
        std::vector<Cell> cells;
        try {
            for (size_t i = 0; i < fields.size(); ++i) {
                try {
                    cells.push_back(CellOf(cursor->Get(static_cast<int>(i)), fields[i]));
                } catch (const DataError& e) {
                    ReportUnwritable(err, where() + ", field '" + fields[i].name + "'",
                                     std::string(e.what()) + "; written as null");
                    cells.emplace_back();
                    all_written = false;
                }
            }
        } catch (const engine::EEngineError& e) {
            ReportUnwritable(err, where(), std::string(e.what()) + "; the row is left out");
            all_written = false;
            continue;
        }
        writer->Row(cells);
    }
    writer->End();
    return all_written ? kExitSuccess : kExitDataError;
}

}  // namespace datatool
