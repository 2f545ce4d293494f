/*
 * Gathers the pictures the data names into a backup set and reads the set's manifest back.
 * GatherPictures compares each present file byte for byte with earlier files of the same size and
 * gives each distinct file a numbered member name with its lower-case extension; a duplicate
 * reuses the earlier member. The manifest is the heading followed by a pair of stored path and
 * member for every present path, duplicates included, written by PutName. ReadManifest parses that
 * layout, and IsPictureMemberName checks the member names both sides rely on.
 */
#include "data/backup_pictures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "data/length_prefixed.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kManifestHeading = "pennantry pictures 1\n";
constexpr size_t kMostDigits = 9;
constexpr size_t kMostExtension = 8;

bool AllOf(std::string_view text, int (*test)(int)) {
    return std::ranges::all_of(text, [&](unsigned char c) { return test(c) != 0; });
}

// The extension of the file, lower case, when it is letters and digits only (an image loader
// picks the format by it); empty otherwise.
std::string ExtensionOf(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    // The limits count the leading dot: ".jpeg" is 5 characters and passes, while an extension of
    // 9 letters is 10 characters with its dot and is dropped.
    if (extension.size() < 2 || extension.size() > kMostExtension + 1) return {};
    extension.erase(0, 1);
    if (!AllOf(extension, std::isalnum)) return {};
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return std::tolower(c); });
    return extension;
}

}  // namespace

bool SameBytes(const std::string& a, const std::string& b) {
    std::error_code error;
    const auto size = fs::file_size(a, error);
    // Files whose sizes differ, or whose size cannot be read, count as different without being
    // opened.
    if (error || size != fs::file_size(b, error) || error) return false;
    std::ifstream in_a(a, std::ios::binary);
    std::ifstream in_b(b, std::ios::binary);
    std::vector<char> block_a(1 << 16);
    std::vector<char> block_b(block_a.size());
    while (in_a && in_b) {
        in_a.read(block_a.data(), static_cast<std::streamsize>(block_a.size()));
        in_b.read(block_b.data(), static_cast<std::streamsize>(block_b.size()));
        // A block that differs in length or bytes ends the comparison early.
        if (in_a.gcount() != in_b.gcount() ||
            !std::equal(block_a.begin(), block_a.begin() + in_a.gcount(), block_b.begin()))
            return false;
    }
    // The files are equal only when both streams reached the end of file with no read error.
    return !in_a.bad() && !in_b.bad() && in_a.eof() && in_b.eof();
}

BackupPictures GatherPictures(const std::vector<std::string>& stored_paths) {
    BackupPictures pictures;
    // The files taken so far, by size, with their member's name: only files of one size can
    // hold the same bytes.
    std::multimap<uintmax_t, std::pair<std::string, std::string>> taken;
    pictures.manifest = kManifestHeading;
    for (const std::string& path : stored_paths) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            pictures.missing.push_back(path);
            continue;
        }
        const uintmax_t size = fs::file_size(path, error);
        std::string member;
        const auto [first, last] = taken.equal_range(size);
        // Only earlier files of the same size are compared, and the first match supplies its
        // member and ends the search.
        for (auto same = first; same != last && member.empty(); ++same)
            if (SameBytes(same->second.first, path)) member = same->second.second;
        if (member.empty()) {
            const std::string extension = ExtensionOf(path);
            // Members are numbered by distinct file: a third new file at "a.JPG" becomes "3.jpg",
            // and one with no usable extension is just "3".
            member = std::to_string(pictures.files.size() + 1) +
                     (extension.empty() ? std::string() : "." + extension);
            pictures.files.emplace_back(path, member);
            taken.emplace(size, std::make_pair(path, member));
        }
        // Every present path gets its pair in the manifest, duplicates included, while a missing
        // path gets none.
        PutName(pictures.manifest, path);
        PutName(pictures.manifest, member);
    }
    return pictures;
}

std::vector<ManifestEntry> ReadManifest(const std::string& bytes) {
    const std::runtime_error foreign("the pictures' manifest is not one this program wrote");
    if (!bytes.starts_with(kManifestHeading)) throw foreign;
    std::vector<ManifestEntry> entries;
    // Pairs are read until the bytes run out. A pair TakeName cannot read, an empty path or a bad
    // member name makes the whole manifest foreign.
    for (size_t at = kManifestHeading.size(); at < bytes.size();) {
        ManifestEntry& entry = entries.emplace_back();
        if (!TakeName(bytes, at, entry.stored_path) || !TakeName(bytes, at, entry.member) ||
            entry.stored_path.empty() || !IsPictureMemberName(entry.member))
            throw foreign;
    }
    return entries;
}

bool IsPictureMemberName(std::string_view name) {
    // The stem before the first dot must be 1 to 9 digits. "12.png" and "12" pass, but "12.tar.gz"
    // fails because its extension "tar.gz" holds a dot, which is not a letter or digit.
    const size_t dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    if (stem.empty() || stem.size() > kMostDigits || !AllOf(stem, std::isdigit)) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view extension = name.substr(dot + 1);
    return !extension.empty() && extension.size() <= kMostExtension &&
           AllOf(extension, std::isalnum);
}

}  // namespace data
