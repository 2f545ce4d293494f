#include "data/restored_pictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/background_settings.h"
#include "data/backup_pictures.h"
#include "data/durable_files.h"
#include "data/picture_place.h"
#include "data/picture_references.h"
#include "engine/database.h"

namespace data {

namespace fs = std::filesystem;

namespace {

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
            const PicturePlace place = PlaceForPicture(entry.stored_path, file->second,
                                                       places.pictures_folder,
                                                       places.staged_pictures);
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
