/*
 * Writes and reads the backup zip through libarchive. Writing streams the data folder's table
 * files under "Data/", the settings file at the top level and the gathered pictures under the
 * pictures prefix into a temporary file, then syncs it and renames it over the target. Reading
 * walks the entries in order and accepts only names a backup writes, each once. Each accepted
 * entry is unpacked straight to its place while one UnpackLimits counts entries and bytes and
 * stops at the first limit passed. ArchiveCloser frees a handle by the call that matches whether
 * it reads or writes.
 */
#include "data/backup_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "data/backup_pictures.h"
#include "data/durable_files.h"
#include "data/schema_defs.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// Table files sit under this prefix, and the directory entry of that exact name is skipped when
// unpacking.
constexpr const char* kDataPrefix = "Data/";
// The 64 KiB buffer size used both for copying files into the archive and for reading entry data
// out.
constexpr size_t kChunk = 1 << 16;

struct ArchiveCloser {
    bool writing;
    void operator()(archive* a) const {
        if (writing) {
            archive_write_free(a);
        } else {
            archive_read_free(a);
        }
    }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

std::string Upper(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// A plain name: letters, digits, blanks, '_', '-' and one '.' before the extension, so an
// entry can never lead out of the folder it is unpacked into.
bool IsPlainName(const std::string& name, const std::string& extension) {
    // The stem must be non-empty and the whole name at most 80 characters. The extension is
    // compared in upper case, so "plays.dat" passes for ".DAT". The stem may hold no '.' or '/',
    // so ".." and subfolders cannot be formed.
    if (name.size() <= extension.size() || name.size() > 80) return false;
    const std::string stem = name.substr(0, name.size() - extension.size());
    if (Upper(name.substr(stem.size())) != extension) return false;
    return std::ranges::all_of(
        stem, [](unsigned char c) { return std::isalnum(c) || c == ' ' || c == '_' || c == '-'; });
}

bool IsSettingsFileName(const std::string& name) {
    return IsPlainName(name, ".INI");
}

[[noreturn]] void ArchiveFailure(archive* a, const std::string& what) {
    const char* reason = archive_error_string(a);
    // libarchive's own error text is added when it has one.
    throw std::runtime_error(what + (reason ? std::string(": ") + reason : std::string()));
}

// Writes an entry's header for `size` bytes.
void AddHeader(archive* a, const std::string& entry_name, uintmax_t size) {
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), entry_name.c_str());
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    // The entry is stamped with the time of writing, not with the source file's time.
    archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
        ArchiveFailure(a, "cannot write " + entry_name);
}

void AddData(archive* a, const std::string& entry_name, const char* bytes, size_t size) {
    // A short write fails just as a negative return does.
    if (archive_write_data(a, bytes, size) != static_cast<la_ssize_t>(size))
        ArchiveFailure(a, "cannot write " + entry_name);
}

void AddFile(archive* a, const std::string& path, const std::string& entry_name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // The header needs the size before any data, so it is taken from the file system. The loop
    // then copies 64 KiB at a time; the last partial chunk fails `read` but leaves `gcount` above
    // zero, so it is still written.
    AddHeader(a, entry_name, fs::file_size(path));
    std::vector<char> buffer(kChunk);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        AddData(a, entry_name, buffer.data(), static_cast<size_t>(in.gcount()));
    // `bad` tells a read error apart from the normal end of file that stops the loop.
    if (in.bad()) throw std::runtime_error("cannot read " + path);
}

void AddBytes(archive* a, const std::string& bytes, const std::string& entry_name) {
    AddHeader(a, entry_name, bytes.size());
    AddData(a, entry_name, bytes.data(), bytes.size());
}

// Pictures of a packed format gain nothing from deflate: they are stored as they are.
bool IsPackedPicture(const std::string& member) {
    const std::string extension = fs::path(member).extension().string();
    for (const char* packed : {".jpg", ".jpeg", ".png", ".gif", ".webp", ".heic"})
        if (extension == packed) return true;
    return false;
}

// Sets how the next entries are packed: stored as they are, or deflated.
void SetStored(archive* a, bool stored) {
    // The choice holds for entries whose header is written after it, so it must be made before
    // each AddFile.
    if ((stored ? archive_write_zip_set_compression_store(a)
                : archive_write_zip_set_compression_deflate(a)) != ARCHIVE_OK)
        ArchiveFailure(a, "cannot set the archive's compression");
}

// Adds the pictures and their manifest under "Pictures/".
void AddPictures(archive* a, const BackupPictures& pictures) {
    const std::string prefix(kPicturesPrefix);
    for (const auto& [path, member] : pictures.files) {
        SetStored(a, IsPackedPicture(member));
        AddFile(a, path, prefix + member);
    }
    // Deflate is set back before the manifest so that the manifest is packed.
    SetStored(a, false);
    AddBytes(a, pictures.manifest, prefix + std::string(kManifestFile));
}

// The table files of the folder, by name.
std::vector<std::string> TableFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && IsTableFileName(name)) names.push_back(name);
    }
    // Sorting gives a fixed entry order, since directory_iterator visits files in no set order.
    std::ranges::sort(names);
    return names;
}

// How much an archive may unpack to: a bomb of a few kilobytes that would fill the disk is
// refused after at most kLeastTotal bytes. Honest backups stay far inside: table files pack
// to a few times smaller, and deflate cannot pack more than about 1030 to one.
constexpr uint64_t kLeastTotal = uint64_t{64} << 20;
constexpr uint64_t kMostTotal = uint64_t{2} << 30;
constexpr uint64_t kTimesArchiveSize = 20;
constexpr uint64_t kFreeSpaceMargin = uint64_t{64} << 20;
// The entries of the tables and the settings file, and apart from them those of the pictures
// (an album of many photos).
constexpr int kMostEntries = 300;
constexpr int kMostPictureEntries = 20'000;
constexpr uint64_t kMostRatio = 1100;
// The archive is read in blocks this large, so an entry's packed size is known to within one.
constexpr size_t kReadBlock = 1 << 14;

std::string Megabytes(uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

// The bytes unpacked so far against the limits, each refusal naming its limit.
class UnpackLimits {
  public:
    UnpackLimits(const std::string& archive_path, const std::string& data_folder) {
        // The total is 20 times the archive's size, kept between 64 MB and the larger of 2 GB and
        // twice the size: a 1 MB archive gets 64 MB, a 10 MB one 200 MB, a 500 MB one 2 GB and a
        // 1.5 GB one 3 GB.
        const uint64_t size = fs::file_size(archive_path);
        // Pictures hardly pack: a backup holding many unpacks to about its own size.
        total_ = std::clamp(size * kTimesArchiveSize, kLeastTotal, std::max(kMostTotal, 2 * size));
        total_reason_ = "the most a backup of its size may unpack to";
        const uint64_t free = fs::space(data_folder).available;
        // With less than the 64 MB margin free, the room is zero, so any entry that holds a byte
        // is refused.
        const uint64_t room = free > kFreeSpaceMargin ? free - kFreeSpaceMargin : 0;
        if (room < total_) {
            total_ = room;
            total_reason_ = "the free space on the disk, less " + Megabytes(kFreeSpaceMargin);
        }
    }

    void CountEntry(bool picture) {
        const int most = picture ? kMostPictureEntries : kMostEntries;
        // Pictures and other entries count against separate caps. The count is raised before the
        // check, so the 301st entry that is not a picture throws.
        if (++(picture ? picture_entries_ : entries_) > most)
            throw std::runtime_error("the archive holds more than " + std::to_string(most) +
                                     (picture ? " pictures" : " entries") +
                                     ", more than any backup does");
    }

    // Before an entry: the size its header tells, when it tells one.
    void CheckDeclared(const std::string& entry_name, la_int64_t declared) const {
        // `total_ - unpacked_` cannot wrap below zero, because Add throws as soon as `unpacked_`
        // passes `total_`. A header with no size or a zero size checks nothing here; its bytes are
        // still counted by Add.
        if (declared > 0 && static_cast<uint64_t>(declared) > total_ - unpacked_)
            RefuseTotal(entry_name);
    }

    // After each piece: `entry_bytes` unpacked from the entry out of `packed` bytes read.
    void Add(const std::string& entry_name, uint64_t piece, uint64_t entry_bytes, uint64_t packed) {
        unpacked_ += piece;
        if (unpacked_ > total_) RefuseTotal(entry_name);
        // The packed count grows a read block at a time, so one block of slack is allowed. An
        // entry that has read no new block may still unpack to 1100 × 16384 bytes, about 18 MB.
        if (entry_bytes > kMostRatio * (packed + kReadBlock))
            throw std::runtime_error("the entry \"" + entry_name + "\" unpacks to more than " +
                                     std::to_string(kMostRatio) +
                                     " times its packed size, more than a zip packs honestly");
    }

  private:
    [[noreturn]] void RefuseTotal(const std::string& entry_name) const {
        throw std::runtime_error("the archive unpacks to more than " + Megabytes(total_) + " (" +
                                 total_reason_ + "), at \"" + entry_name + "\"");
    }

    uint64_t total_ = 0;
    std::string total_reason_;
    uint64_t unpacked_ = 0;
    int entries_ = 0;
    int picture_entries_ = 0;
};

// Writes the entry's bytes to `path` (nothing when empty), synced, within the limits.
void UnpackEntry(archive* a, const std::string& entry_name, const std::string& path,
                 UnpackLimits& limits) {
    int fd = -1;
    if (!path.empty()) {
        // O_EXCL makes a file already at the path an error instead of overwriting it, and
        // O_NOFOLLOW refuses a link as the last part of the path.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
    }
    // Closes the descriptor on every way out, the throws below included.
    struct FdCloser {
        int fd;
        ~FdCloser() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};
    // The filter byte count taken before the entry lets each piece measure the packed bytes read
    // for this entry alone.
    const la_int64_t packed_before = archive_filter_bytes(a, -1);
    uint64_t entry_bytes = 0;
    std::vector<char> buffer(kChunk);
    // The entry is read to its end even with no file to write, so every byte still passes through
    // the limits.
    for (;;) {
        const la_ssize_t got = archive_read_data(a, buffer.data(), buffer.size());
        if (got < 0) ArchiveFailure(a, "the archive is damaged at " + entry_name);
        if (got == 0) break;
        entry_bytes += static_cast<uint64_t>(got);
        limits.Add(entry_name, static_cast<uint64_t>(got), entry_bytes,
                   static_cast<uint64_t>(archive_filter_bytes(a, -1) - packed_before));
        // `write` may take fewer bytes than asked, so the loop goes on from where it stopped.
        for (la_ssize_t done = 0; fd >= 0 && done < got;) {
            const ssize_t wrote =
                ::write(fd, buffer.data() + done, static_cast<size_t>(got - done));
            if (wrote < 0) throw std::system_error(errno, std::generic_category(), path);
            done += wrote;
        }
    }
    // Syncing each file before returning puts its bytes on disk before the folder is synced at the
    // end.
    if (fd >= 0 && ::fsync(fd) != 0) throw std::system_error(errno, std::generic_category(), path);
}

// Whether the name is one of the files of the record book's tables, exactly so.
bool IsRecordBookFileName(const std::string& name) {
    // The match is exact, case included, against each schema's table name with one of the three
    // extensions. IsTableFileName is looser and takes any plain name.
    for (const TableSchema* schema : AllTableSchemas())
        for (const char* extension : {".DAT", ".IDX", ".BLB"})
            if (name == schema->table_name + extension) return true;
    return false;
}

}  // namespace

bool IsTableFileName(const std::string& name) {
    // The extension match ignores case through IsPlainName; TableFilesIn uses this to choose which
    // files of the data folder are taken.
    return IsPlainName(name, ".DAT") || IsPlainName(name, ".IDX") || IsPlainName(name, ".BLB");
}

std::vector<std::string> WriteBackupArchive(const BackupContents& contents,
                                            const std::string& target) {
    const std::string temporary = target + ".partial";
    // Duplicates are found and the manifest is built before the archive is opened.
    const BackupPictures pictures = GatherPictures(contents.pictures);
    try {
        {
            // The inner scope frees the write handle before the file is synced and renamed.
            ArchivePtr a(archive_write_new(), ArchiveCloser{true});
            if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
                archive_write_open_filename(a.get(), temporary.c_str()) != ARCHIVE_OK)
                ArchiveFailure(a.get(), "cannot write " + temporary);
            for (const std::string& name : TableFilesIn(contents.data_folder))
                AddFile(a.get(), contents.data_folder + "/" + name, kDataPrefix + name);
            // The settings entry keeps the file's own name at the top level. The extractor takes
            // it back only when that name is a plain .INI name.
            if (!contents.settings_file.empty() && fs::is_regular_file(contents.settings_file))
                AddFile(a.get(), contents.settings_file,
                        fs::path(contents.settings_file).filename().string());
            if (!pictures.files.empty()) AddPictures(a.get(), pictures);
            if (archive_write_close(a.get()) != ARCHIVE_OK)
                ArchiveFailure(a.get(), "cannot write " + temporary);
        }
        SyncPath(temporary);
        DurableRename(temporary, target);
    } catch (...) {
        // Errors from the removal are ignored so that the first exception is the one rethrown.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    // Pictures that are missing do not fail the backup; their paths are returned to the caller.
    return pictures.missing;
}

void ExtractBackupArchive(const std::string& archive_path, const std::string& data_folder,
                          const std::string& settings_file, const std::string& pictures_folder) {
    ArchivePtr a(archive_read_new(), ArchiveCloser{false});
    archive_read_support_format_zip(a.get());
    // This read block size is the kReadBlock that the ratio check's slack assumes.
    if (archive_read_open_filename(a.get(), archive_path.c_str(), kReadBlock) != ARCHIVE_OK)
        ArchiveFailure(a.get(), "cannot open the file");
    fs::create_directories(data_folder);
    if (!pictures_folder.empty()) fs::create_directories(pictures_folder);
    // The limits ask for the free space of the data folder, so the folder is made first.
    UnpackLimits limits(archive_path, data_folder);
    bool settings_seen = false;
    size_t pictures = 0;
    std::set<std::string> unpacked;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) ArchiveFailure(a.get(), "the archive is damaged");
        const std::string name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        // Entries are counted before any other check, so directory entries count too.
        limits.CountEntry(name.starts_with(kPicturesPrefix));
        // Only the two prefix folders themselves may be directory entries; any other directory
        // fails the regular-file check below.
        if (archive_entry_filetype(entry) == AE_IFDIR &&
            (name == kDataPrefix || name == kPicturesPrefix))
            continue;
        const bool in_data = name.starts_with(kDataPrefix);
        const bool picture = name.starts_with(kPicturesPrefix);
        const std::string file =
            in_data ? name.substr(std::string(kDataPrefix).size())
                    : picture ? name.substr(kPicturesPrefix.size()) : name;
        // A settings file is known only while none has been seen, so a second .INI entry is
        // refused as not part of a backup rather than as a duplicate.
        const bool known = in_data    ? IsRecordBookFileName(file)
                           : picture  ? file == kManifestFile || IsPictureMemberName(file)
                                      : IsSettingsFileName(file) && !settings_seen;
        // Any file type other than a regular file, such as a link or a directory, is refused here.
        if (archive_entry_filetype(entry) != AE_IFREG || !known)
            throw std::runtime_error("the archive holds \"" + name +
                                     "\", which is not part of a backup");
        if (!unpacked.insert(name).second)
            throw std::runtime_error("the archive holds \"" + name + "\" twice");
        limits.CheckDeclared(name,
                             archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0);
        if (in_data) {
            UnpackEntry(a.get(), name, data_folder + "/" + file, limits);
        } else if (picture) {
            ++pictures;
            // With no pictures folder, the picture is still read through the limits but not
            // written.
            UnpackEntry(a.get(), name,
                        pictures_folder.empty() ? std::string() : pictures_folder + "/" + file,
                        limits);
        } else {
            settings_seen = true;
            UnpackEntry(a.get(), name, settings_file, limits);
        }
    }
    // Every accepted entry is a table file, a picture or the manifest, or the settings file. When
    // the count equals the pictures (the manifest included) plus the settings file, no table file
    // was unpacked.
    if (unpacked.size() == pictures + (settings_seen ? 1u : 0u))
        throw std::runtime_error("the archive holds no table");
    // The folders are synced after all of their files so that the new directory entries last as
    // well.
    SyncPath(data_folder);
    if (!pictures_folder.empty()) SyncPath(pictures_folder);
    if (!settings_file.empty() && settings_seen) SyncPath(FolderOf(settings_file));
}

}  // namespace data
