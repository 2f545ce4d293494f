#include "data/restored_pictures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/background_settings.h"
#include "data/backup_pictures.h"
#include "data/durable_files.h"
#include "data/picture_references.h"
#include "engine/database.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMostStem = 60;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// Where a brought-back picture goes.
struct Place {
    std::string name;
    bool there = false;  // a file of its bytes is in the pictures folder under that name already
};

// The picture's place: the stored file's own name, its characters kept where they are
// letters, digits, blanks, '-' or '_' (so the name leads nowhere else), with the member's
// extension; "(2)", "(3)", ... added while the name is taken in either folder by other bytes.
// A file of the same bytes under one of those names is taken as it is (a backup restored
// twice brings its pictures once).
Place PlaceFor(const std::string& stored_path, const std::string& member_file,
               const PicturePlaces& places) {
    std::string stem = fs::path(stored_path).stem().string();
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '_')
            c = '_';
    if (stem.size() > kMostStem) stem.resize(kMostStem);
    if (stem.find_first_not_of(" _") == std::string::npos) stem = "picture";
    const std::string extension = fs::path(member_file).extension().string();
    for (int n = 1;; ++n) {
        const std::string name =
            stem + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + extension;
        const fs::path in_place = fs::path(places.pictures_folder) / name;
        if (Exists(fs::path(places.staged_pictures) / name)) continue;
        if (!Exists(in_place)) return {name, false};
        if (fs::is_regular_file(fs::symlink_status(in_place)) &&
            SameBytes(in_place.string(), member_file))
            return {name, true};
    }
}

}  // namespace

std::vector<std::string> PlaceRestoredPictures(const PicturePlaces& places) {
    const fs::path manifest = fs::path(places.unpacked) / std::string(kManifestFile);
    if (!Exists(manifest)) return {};
    const std::vector<ManifestEntry> entries = ReadManifest(ReadAll(manifest.string()));

    engine::Database database("Restore", places.staged_data);
    std::set<std::string> named;
    for (const std::string& path : PicturePathsIn(database)) named.insert(path);
    if (!places.staged_settings.empty())
        for (const std::string& path : BackgroundPathsIn(places.staged_settings))
            named.insert(path);

    // Where each member's file lies now, and the path it is put in place under once moved.
    std::map<std::string, std::string> member_file;
    std::map<std::string, std::string> member_placed;
    std::map<std::string, std::string> moved;
    for (const ManifestEntry& entry : entries) {
        if (!named.contains(entry.stored_path)) continue;
        const auto file =
            member_file
                .try_emplace(entry.member, (fs::path(places.unpacked) / entry.member).string())
                .first;
        if (!Exists(file->second)) continue;
        if (SameBytes(entry.stored_path, file->second)) continue;
        if (!member_placed.contains(entry.member)) {
            const Place place = PlaceFor(entry.stored_path, file->second, places);
            if (!place.there) {
                fs::create_directories(places.staged_pictures);
                const std::string staged = (fs::path(places.staged_pictures) / place.name).string();
                fs::rename(file->second, staged);
                file->second = staged;
            }
            member_placed[entry.member] = (fs::path(places.pictures_folder) / place.name).string();
        }
        moved[entry.stored_path] = member_placed[entry.member];
    }
    if (moved.empty()) return {};
    if (Exists(places.staged_pictures)) SyncPath(places.staged_pictures);
    std::vector<std::string> not_pointed = RepointPictures(database, moved);
    if (!places.staged_settings.empty()) RepointBackgrounds(places.staged_settings, moved);
    database.Checkpoint();
    return not_pointed;
}

}  // namespace data
