// Replays through the fuzz targets every input they once failed on (fuzz/regressions) and
// their seeds (fuzz/corpus): each must end in the engine's own errors or none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_targets.h"

namespace fuzz {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replay(const std::filesystem::path& folder) {
    for (const Target& target : kTargets) {
        std::filesystem::path inputs = folder / target.name;
        if (!std::filesystem::is_directory(inputs)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(inputs)) {
            std::string bytes = ReadFile(entry.path());
            EXPECT_NO_THROW(
                target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
                << entry.path();
        }
    }
}

TEST(FuzzRegressions, InputsThatOnceFailedNoLongerDo) {
    Replay(FUZZ_FOLDER "/regressions");
}

TEST(FuzzRegressions, SeedsRunClean) {
    Replay(FUZZ_FOLDER "/corpus");
}

}  // namespace
}  // namespace fuzz
