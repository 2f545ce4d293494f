// repair DIR [TABLE] [--check]: checks (and, without --check, repairs) one table or every
// table of the folder, printing each table's log.

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "commands.h"
#include "engine/table_repair.h"
#include "folder.h"

namespace datatool {
namespace {

// The tables of the folder: the names of its data files, in order.
std::vector<std::string> TablesIn(const std::string& directory) {
    std::vector<std::string> tables;
    // Only regular files with the exact extension .DAT count, and the stem, the name without it,
    // is the table's name.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file() && entry.path().extension() == ".DAT")
            tables.push_back(entry.path().stem().string());
    // Sorting makes the order of tables, and so of the printed logs, independent of the directory
    // listing.
    std::ranges::sort(tables);
    return tables;
}

}  // namespace

int RunRepair(const CommandLine& line, std::ostream& out, std::ostream&) {
    const std::string& directory = line.positional[0];
    bool check_only = line.Has("--check");
    std::vector<std::string> tables;
    if (line.positional.size() > 1) {
        CheckTableName(line.positional[1]);
        tables.push_back(line.positional[1]);
    }
    auto database =
        OpenFolder(directory, check_only ? engine::Access::kReadOnly : engine::Access::kReadWrite);
    // The folder is listed only when no table was named, and only after it opened.
    if (tables.empty()) tables = TablesIn(directory);
    bool all_well = true;
    for (const std::string& table : tables) {
        const std::vector<engine::IndexDef>* held = HeldIndexes(table);
        // A table without held indexes is checked against an empty index list.
        engine::RepairResult result = database->RepairTable(
            table, held ? *held : std::vector<engine::IndexDef>{}, check_only);
        out << table << ":\n";
        for (const std::string& entry : result.log) out << "  " << entry << "\n";
        if (result.log.empty()) out << "  no damage found\n";
        if (!result.backup_folder.empty())
            out << "  the files as they were are kept in " << result.backup_folder << "\n";
        if (!result.success) out << "  " << (check_only ? "check" : "repair") << " failed\n";
        // With --check any logged finding counts as a failure, so found damage gives exit status
        // 1; in a repair only success matters, even when the log lists what was fixed.
        all_well = all_well && result.success && (!check_only || result.log.empty());
    }
    return all_well ? 0 : 1;
}

}  // namespace datatool
