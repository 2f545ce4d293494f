#pragma once
// What the fuzz targets share: a database folder in memory whose table files come from the
// fuzzer's bytes, and a full read of a table through a cursor.
//
// An input holding several files is a list of entries, each a 4-byte little-endian length
// and that many bytes; an entry whose length runs past the end takes what is left, and
// missing entries are files that do not exist.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/database.h"
#include "engine/engine_error.h"
#include "fault_file_system.h"

namespace fuzz {

inline constexpr const char* kFolder = "/db";
inline constexpr const char* kTable = "T";
// The files of table T, in the order an input lists them.
inline const std::vector<std::string> kTableFiles = {"T.DAT", "T.BLB", "T.IDX"};

std::vector<std::string> SplitFiles(const uint8_t* data, size_t size, size_t count);
std::string JoinFiles(const std::vector<std::string>& files);

// Puts the files into the folder, under the names of kTableFiles.
void PlaceFiles(engine::testing::FaultFileSystem& fs, const std::vector<std::string>& files);

// Opens a cursor on T (held indexes: one on the first field that can be a key, so a missing
// or foreign index file is rebuilt) and reads every value of every row forwards and
// backwards. The engine's errors pass through; anything else is a fault.
void ScanTable(engine::Database& database);

// Runs `body`, taking the engine's own errors as the sound outcome for damaged input;
// any other exception escapes and libFuzzer reports it.
template <typename Body>
void ExpectingEngineErrors(Body body) {
    try {
        body();
    } catch (const engine::EEngineError&) {
    } catch (const engine::EDatabaseError&) {
    }
}

}  // namespace fuzz
