#pragma once
// The pictures a backup carries beside the tables: every picture file a photo or a user's
// background names, once each by content, as "Pictures/<number>.<extension>", with a manifest
// "Pictures/manifest.txt" telling which stored path each member was taken from.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

inline constexpr std::string_view kPicturesPrefix = "Pictures/";
inline constexpr std::string_view kManifestFile = "manifest.txt";

// What a backup takes of the pictures the data names.
struct BackupPictures {
    // The files to store, each with its member's file name (within "Pictures/").
    std::vector<std::pair<std::string, std::string>> files;
    std::string manifest;              // the manifest's bytes
    std::vector<std::string> missing;  // the paths named whose file is not there
};

// Looks at each stored path (a regular file there, a link to one too, is taken); a file of
// the same bytes as one already taken is stored once and named in the manifest for both.
BackupPictures GatherPictures(const std::vector<std::string>& stored_paths);

// One line of the manifest: the path the data names and the member that holds its picture.
struct ManifestEntry {
    std::string stored_path;
    std::string member;  // a file name that IsPictureMemberName accepts
};
// Reads a manifest written by GatherPictures; throws std::runtime_error when it is not one.
std::vector<ManifestEntry> ReadManifest(const std::string& bytes);

// Whether a member's file name within "Pictures/" is one GatherPictures gives: digits, then
// optionally '.' and an extension of letters and digits; so it never leads out of a folder.
bool IsPictureMemberName(std::string_view name);

// Whether two files hold the same bytes; false when either cannot be read.
bool SameBytes(const std::string& a, const std::string& b);

}  // namespace data
