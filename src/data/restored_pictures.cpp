#include "data/restored_pictures.h"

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

// Every picture path the staged rows and settings name.
std::set<std::string> NamedPaths(engine::Database& database, const std::string& settings) {
    std::set<std::string> named;
    for (const std::string& path : PicturePathsIn(database)) named.insert(path);
    if (!settings.empty())
        for (const std::string& path : BackgroundPathsIn(settings)) named.insert(path);
    return named;
}

// A picture to put in place: the path the data names and the file its bytes are in now.
struct FoundPicture {
    std::string stored_path;
    std::string file;
};

// Whether a found picture's file is moved into the staging (it is the restore's own unpacked
// copy) or copied there (it is another installation's, only read).
enum class Take { kMove, kCopy };

// Stages each found picture once by its file, under its place in the pictures folder (one of
// the same bytes there already is taken as it is), and points the staged rows and settings
// at it. Returns the paths that could not be pointed at.
std::vector<std::string> PlacePictures(engine::Database& database,
                                       const std::vector<FoundPicture>& found,
                                       const PicturePlaces& places, Take take) {
    std::map<std::string, std::string> placed;  // a file as found → its path once in place
    std::map<std::string, std::string> moved;   // a stored path → the path it now names
    for (const FoundPicture& picture : found) {
        const auto [at, first] = placed.try_emplace(picture.file);
        if (first) {
            const PicturePlace place = PlaceForPicture(
                picture.stored_path, picture.file, places.pictures_folder, places.staged_pictures);
            if (!place.there) {
                fs::create_directories(places.staged_pictures);
                const std::string staged = (fs::path(places.staged_pictures) / place.name).string();
                if (take == Take::kMove)
                    fs::rename(picture.file, staged);
                else
                    DurableCopy(picture.file, staged);
            }
            at->second = (fs::path(places.pictures_folder) / place.name).string();
        }
        moved[picture.stored_path] = at->second;
    }
    if (moved.empty()) return {};
    if (Exists(places.staged_pictures)) SyncPath(places.staged_pictures);
    std::vector<std::string> not_pointed = RepointPictures(database, moved);
    if (!places.staged_settings.empty()) RepointBackgrounds(places.staged_settings, moved);
    database.Checkpoint();
    return not_pointed;
}

}  // namespace

std::vector<std::string> PlaceRestoredPictures(const PicturePlaces& places) {
    const fs::path manifest = fs::path(places.unpacked) / std::string(kManifestFile);
    if (!Exists(manifest)) return {};
    const std::vector<ManifestEntry> entries = ReadManifest(ReadAll(manifest.string()));

    engine::Database database("Restore", places.staged_data);
    const std::set<std::string> named = NamedPaths(database, places.staged_settings);
    std::vector<FoundPicture> found;
    for (const ManifestEntry& entry : entries) {
        const std::string file = (fs::path(places.unpacked) / entry.member).string();
        if (!named.contains(entry.stored_path) || !Exists(file) ||
            SameBytes(entry.stored_path, file))
            continue;
        found.push_back({entry.stored_path, file});
    }
    return PlacePictures(database, found, places, Take::kMove);
}

std::vector<std::string> PlaceImportedPictures(const std::string& source_pictures,
                                               const PicturePlaces& places) {
    engine::Database database("Import", places.staged_data);
    std::vector<FoundPicture> found;
    for (const std::string& path : NamedPaths(database, places.staged_settings)) {
        if (Exists(path)) continue;
        const std::string name = LastNameOf(path);
        if (name.empty() || name == "." || name == "..") continue;
        const fs::path file = fs::path(source_pictures) / name;
        std::error_code ignored;
        if (!fs::is_regular_file(fs::symlink_status(file, ignored))) continue;
        found.push_back({path, file.string()});
    }
    return PlacePictures(database, found, places, Take::kCopy);
}

}  // namespace data
