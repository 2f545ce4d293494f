// A table's three files of any bytes: a check, then a repair; a table the repair says it
// repaired must then check clean (but for what repair keeps by design) and read without
// error.

#include <cstdint>

#include "engine/table_repair.h"
#include "fuzz_folder.h"
#include "fuzz_targets.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& detail) {
    throw fuzz::Fault("repair: " + what + ": " + detail);
}

// What a repair leaves by design: duplicate keys of a unique index (both rows are kept),
// and an unusable index file when neither it nor the caller holds index definitions.
bool OnlyWhatRepairKeeps(const std::vector<std::string>& log) {
    for (const std::string& line : log) {
        if (line.rfind("Duplicate key in the index", 0) != 0 &&
            line != "Invalid index file header, no index definitions to rebuild it from")
            return false;
    }
    return true;
}

}  // namespace

void fuzz::FuzzRepair(const uint8_t* data, size_t size) {
    engine::testing::FaultFileSystem fs;
    fuzz::PlaceFiles(fs, fuzz::SplitFiles(data, size, 3));
    fuzz::ExpectingEngineErrors([&] {
        engine::Database database("fuzz", fuzz::kFolder, fs);
        database.RepairTable(fuzz::kTable, {}, true);
        engine::RepairResult repair = database.RepairTable(fuzz::kTable, {}, false);
        if (!repair.success) return;
        engine::RepairResult check = database.RepairTable(fuzz::kTable, {}, true);
        if (!check.success || !OnlyWhatRepairKeeps(check.log))
            Fail("a repaired table checks as damaged", check.log.empty() ? "" : check.log[0]);
        try {
            fuzz::ScanTable(database);
        } catch (const engine::EEngineError& e) {
            Fail("a repaired table cannot be read", e.what());
        }
    });
}
