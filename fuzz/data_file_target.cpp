// A data file of any bytes: opening the table, describing it and reading every row.

#include <cstdint>

#include "engine/table_info.h"
#include "fuzz_folder.h"
#include "fuzz_targets.h"

void fuzz::FuzzDataFile(const uint8_t* data, size_t size) {
    engine::testing::FaultFileSystem fs;
    fuzz::PlaceFiles(fs, {std::string(reinterpret_cast<const char*>(data), size)});
    fuzz::ExpectingEngineErrors([&] {
        engine::Database database("fuzz", fuzz::kFolder, fs);
        fuzz::ExpectingEngineErrors([&] { database.Describe(fuzz::kTable); });
        fuzz::ScanTable(database);
    });
}
