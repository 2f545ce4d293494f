// A backup of a record book with an album: 20 photos of 4 MB each (bytes that do not pack, as
// a camera's JPEG files do not), named by the Photos rows. Prints the time and size of the
// backup with its pictures and without, and the time of a restore's staging that brings every
// picture back (the pictures gone from their places), each also as a ratio to the floor
// measured in the same run: the pictures' bytes read and written once into one file, synced.
//
// Usage: backup_bench [--photos N]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench_support.h"
#include "data/backup_archive.h"
#include "data/data_backup.h"
#include "data/data_folder_lock.h"
#include "data/folder_swap.h"
#include "data/schema_defs.h"
#include "engine/cursor.h"
#include "engine/database.h"

namespace {

constexpr size_t kPhotoBytes = size_t{4} << 20;

void WritePhoto(const std::string& path, unsigned seed) {
    std::mt19937_64 random(seed);
    std::string bytes(kPhotoBytes, '\0');
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const uint64_t value = random();
        std::memcpy(bytes.data() + at, &value, 8);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// The floor: every picture read and its bytes written into one file, then synced.
double CopyFloorSeconds(const std::vector<std::string>& paths, const std::string& target) {
    bench::Stopwatch watch;
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> block(1 << 20);
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount())
            if (::write(out, block.data(), static_cast<size_t>(in.gcount())) < 0) return -1;
    }
    ::fsync(out);
    ::close(out);
    return watch.Seconds();
}

double MiB(uintmax_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    int photos = 20;
    if (argc == 3 && std::strcmp(argv[1], "--photos") == 0) photos = std::atoi(argv[2]);
    const bench::ScratchDir scratch("backup");
    const std::string data = scratch.Path() + "/book/Data";
    const std::string album = scratch.Path() + "/album";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(album);
    std::vector<std::string> paths;
    {
        engine::Database database("Bench", data);
        for (const data::TableSchema* schema : data::RecordBookSchemas())
            database.CreateTable(schema->table_name, schema->definition);
        const auto rows = database.OpenCursor("Photos");
        for (int i = 0; i < photos; ++i) {
            paths.push_back(album + "/photo " + std::to_string(i + 1) + ".jpg");
            WritePhoto(paths.back(), static_cast<unsigned>(i + 1));
            rows->Insert();
            rows->Set("UserNum", engine::Value(int32_t{1}));
            rows->Set("Photo", engine::Value(paths.back()));
            rows->Post();
        }
        database.Checkpoint();
    }

    const double floor_seconds = CopyFloorSeconds(paths, scratch.Path() + "/floor");
    const std::string with = scratch.Path() + "/with.zip";
    const std::string without = scratch.Path() + "/without.zip";
    bench::Stopwatch backup;
    data::WriteBackupArchive({data, "", paths}, with);
    const double backup_seconds = backup.Seconds();
    bench::Stopwatch small;
    data::WriteBackupArchive({data, ""}, without);
    const double small_seconds = small.Seconds();

    for (const std::string& path : paths) std::filesystem::remove(path);
    const std::string target = scratch.Path() + "/home/Data";
    const data::DataFolderLock lock(target);
    bench::Stopwatch restore;
    const std::string problem = data::StageRestore(lock, with, false);
    const double restore_seconds = restore.Seconds();
    if (!problem.empty()) {
        std::fprintf(stderr, "restore refused: %s\n", problem.c_str());
        return 1;
    }

    std::printf("%d photos of %.0f MiB (%.0f MiB in all)\n", photos, MiB(kPhotoBytes),
                MiB(kPhotoBytes * static_cast<size_t>(photos)));
    std::printf("floor (the pictures' bytes copied once, synced): %.3f s\n", floor_seconds);
    std::printf("backup with pictures:    %7.3f s, %8.2f MiB, %.2f x the floor\n", backup_seconds,
                MiB(std::filesystem::file_size(with)), backup_seconds / floor_seconds);
    std::printf("backup without pictures: %7.3f s, %8.2f MiB\n", small_seconds,
                MiB(std::filesystem::file_size(without)));
    std::printf("restore staging, every picture brought back: %.3f s, %.2f x the floor\n",
                restore_seconds, restore_seconds / floor_seconds);
    return 0;
}
