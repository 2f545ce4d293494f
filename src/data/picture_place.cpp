/*
 * Chooses the file name a picture gets in the pictures folder, and copies pictures there.
 * PlaceForPicture cleans the stem of the original name and takes the extension of the file holding
 * the bytes. It then tries that name, and the name with " (2)", " (3)" and so on, until one is
 * free or already holds the same bytes. KeepPictureCopy copies a file in only when no identical
 * copy is there.
 */
#include "data/picture_place.h"

#include <cctype>
#include <filesystem>

#include "data/backup_pictures.h"
#include "data/durable_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMostStem = 60;

// symlink_status does not follow links, so a dangling link still counts as taken; an error reading
// the status counts as free.
bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

}  // namespace

std::string LastNameOf(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

PicturePlace PlaceForPicture(const std::string& original_path, const std::string& bytes_file,
                             const std::string& pictures_folder,
                             const std::string& reserved_folder) {
    // The stem comes from the original's last name, but the extension comes from `bytes_file`;
    // "Ann & Bo.jpg" gives the stem "Ann _ Bo".
    std::string stem = fs::path(LastNameOf(original_path)).stem().string();
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '_')
            c = '_';
    if (stem.size() > kMostStem) stem.resize(kMostStem);
    // A stem that is empty or made only of blanks and underscores becomes "picture".
    if (stem.find_first_not_of(" _") == std::string::npos) stem = "picture";
    std::string extension = fs::path(bytes_file).extension().string();
    for (char& c : extension)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
    for (int n = 1;; ++n) {
        const std::string name =
            stem + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + extension;
        if (!reserved_folder.empty() && Exists(fs::path(reserved_folder) / name)) continue;
        const fs::path in_place = fs::path(pictures_folder) / name;
        if (!Exists(in_place)) return {name, false};
        // Only a regular file, not a link, is compared, so a link never stands in for the picture.
        if (fs::is_regular_file(fs::symlink_status(in_place)) &&
            SameBytes(in_place.string(), bytes_file))
            return {name, true};
    }
}

std::string KeepPictureCopy(const std::string& source, const std::string& pictures_folder) {
    fs::create_directories(pictures_folder);
    // The source is both the origin of the name and the holder of the bytes, and no folder is
    // reserved; when an identical file is already there, nothing is copied and its path is
    // returned.
    const PicturePlace place = PlaceForPicture(source, source, pictures_folder);
    const std::string copy = (fs::path(pictures_folder) / place.name).string();
    if (!place.there) DurableCopy(source, copy);
    return copy;
}

}  // namespace data
