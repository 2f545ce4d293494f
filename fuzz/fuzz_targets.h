#pragma once
// The fuzz targets. Each takes any bytes; the engine's own errors are the sound outcome for
// damaged input and are swallowed, while anything else escapes: a crash, a sanitizer report,
// another exception, or a Fault (a target's own check of what the engine promises).
// fuzz_entry.cpp makes each a libFuzzer program; the regression tests replay inputs.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace fuzz {

class Fault : public std::logic_error {
    using std::logic_error::logic_error;
};

void FuzzDataFile(const uint8_t* data, size_t size);   // data_file_target.cpp
void FuzzMemoChain(const uint8_t* data, size_t size);  // memo_chain_target.cpp
void FuzzIndexFile(const uint8_t* data, size_t size);  // index_file_target.cpp
void FuzzRepair(const uint8_t* data, size_t size);     // repair_target.cpp
void FuzzSql(const uint8_t* data, size_t size);        // sql_target.cpp
void FuzzRtf(const uint8_t* data, size_t size);        // rtf_target.cpp

struct Target {
    std::string_view name;  // as in fuzz/corpus/<name> and fuzz/regressions/<name>
    void (*run)(const uint8_t* data, size_t size);
};

inline const std::vector<Target> kTargets = {{"data_file", FuzzDataFile},
                                             {"memo_chain", FuzzMemoChain},
                                             {"index_file", FuzzIndexFile},
                                             {"repair", FuzzRepair},
                                             {"sql", FuzzSql},
                                             {"rtf", FuzzRtf}};

}  // namespace fuzz
