// dump DIR TABLE [--csv|--json]: every row of the table in its primary index's order.

#include "commands.h"
#include "errors.h"
#include "folder.h"

namespace datatool {

int RunDump(const CommandLine& line, std::ostream& out) {
    const std::string& table = line.positional[1];
    CheckTableName(table);
    auto database = OpenFolder(line.positional[0]);
    auto cursor = database->OpenCursor(table, HeldIndexes(table));
    const std::vector<engine::FieldDef>& fields = cursor->Fields();
    auto writer = MakeRowWriter(FormatOf(line), out);
    std::vector<std::string> names;
    for (const engine::FieldDef& field : fields) names.push_back(field.name);
    writer->Begin(names);
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        std::vector<Cell> cells;
        for (size_t i = 0; i < fields.size(); ++i) {
            try {
                cells.push_back(CellOf(cursor->Get(static_cast<int>(i)), fields[i]));
            } catch (const DataError& e) {
                throw DataError("row " + std::to_string(cursor->RecordNumber()) + ", field '" +
                                fields[i].name + "': " + e.what());
            }
        }
        writer->Row(cells);
    }
    writer->End();
    return 0;
}

}  // namespace datatool
