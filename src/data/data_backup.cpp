/*
 * Takes backups, stages and swaps in restores and imports, and names, finds and prunes automatic
 * backups. A restore or an import is built inside Staged, which finishes any interrupted swap and
 * clears the staging root. The staged folder is then built, checked by CheckStagedData and given
 * its pictures; only after that does ReplaceData take the folder's engine lock and call
 * SwapInStaged. Automatic backups are named auto-YYYYMMDD-HHMMSS.zip in the Backups folder, and
 * StampOf reads the time back from that name. Sorting the names therefore orders the backups by
 * time, and TakeAutomaticBackup removes the oldest beyond kAutomaticBackupsKept.
 */
#include "data/data_backup.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "data/background_settings.h"
#include "data/backup_archive.h"
#include "data/data_folder_check.h"
#include "data/record_book.h"
#include "data/durable_files.h"
#include "data/engine_database.h"
#include "data/folder_swap.h"
#include "data/picture_references.h"
#include "data/restored_pictures.h"
#include "data/schema_defs.h"
#include "engine/database.h"
#include "engine/storage.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAutomaticPrefix = "auto-";
constexpr const char* kArchiveExtension = ".zip";

// The time is turned into local time before formatting. The 40-byte buffer holds both forms used
// here, of 15 and 10 characters.
std::string Stamp(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[40];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

constexpr std::string_view kStampForm = "YYYYMMDD-HHMMSS";
constexpr std::string_view kPartialExtension = ".partial";

// The time an automatic backup's name ("auto-YYYYMMDD-HHMMSS.zip") holds; -1 when the name is
// not of that form or its stamp is no real local date and time (a day 32, an hour 24, or a time
// a clock change skips).
std::time_t StampOf(const std::string& name) {
    // An automatic name is exactly 24 characters: "auto-" (5), the 15-character stamp, and ".zip"
    // (4).
    const std::string prefix = kAutomaticPrefix;
    if (name.size() != prefix.size() + kStampForm.size() + std::string(kArchiveExtension).size() ||
        !name.starts_with(prefix) || !name.ends_with(kArchiveExtension))
        return -1;
    const std::string stamp = name.substr(prefix.size(), kStampForm.size());
    // Every stamp position must be a digit, except position 8, which must be the '-'.
    for (size_t i = 0; i < stamp.size(); ++i)
        if (kStampForm[i] == '-' ? stamp[i] != '-'
                                 : !std::isdigit(static_cast<unsigned char>(stamp[i])))
            return -1;
    // The fields are read at fixed offsets: year 0 to 3, month 4 to 5, day 6 to 7, hour 9 to 10,
    // minute 11 to 12, second 13 to 14.
    auto number = [&](size_t at, size_t length) { return std::stoi(stamp.substr(at, length)); };
    std::tm local{};
    local.tm_year = number(0, 4) - 1900;
    local.tm_mon = number(4, 2) - 1;
    local.tm_mday = number(6, 2);
    local.tm_hour = number(9, 2);
    local.tm_min = number(11, 2);
    local.tm_sec = number(13, 2);
    // A value of -1 lets mktime decide whether daylight saving applies at that local time.
    local.tm_isdst = -1;
    // mktime rewrites local in place, so this copy keeps what was asked. Day 32 of month 1 comes
    // back as day 1 of month 2 and is refused below.
    std::tm asked = local;
    const std::time_t when = std::mktime(&local);
    // mktime carries a field out of range into the next one: a real stamp comes back as it was.
    if (when == -1 || local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon ||
        local.tm_mday != asked.tm_mday || local.tm_hour != asked.tm_hour ||
        local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec)
        return -1;
    return when;
}

// Whether the file begins as a zip archive does.
bool HasZipSignature(const fs::path& path) {
    // A file shorter than four bytes, or one that cannot be opened, gives a gcount below 4 and so
    // false.
    std::ifstream in(path, std::ios::binary);
    char signature[4] = {};
    in.read(signature, sizeof signature);
    return in.gcount() == 4 && std::string_view(signature, 4) == std::string_view("PK\3\4", 4);
}

// Whether the entry is an automatic backup this program made (see AutomaticBackupsIn).
bool IsAutomaticBackup(const fs::directory_entry& entry, std::time_t now) {
    // A stamp later than now is not counted, nor is a link, a folder or a file without the zip
    // signature.
    std::error_code error;
    const std::time_t stamp = StampOf(entry.path().filename().string());
    return stamp != -1 && stamp <= now && entry.is_regular_file(error) &&
           !entry.is_symlink(error) && HasZipSignature(entry.path());
}

// Removes "auto-<stamp>.zip.partial" files: a backup is written under that name and renamed
// when whole, so one that is left is what a crash cut short.
void RemoveCutShortBackups(const std::string& backups_folder) {
    // The paths are gathered first and removed after the iteration ends. Whether std::filesystem's
    // directory iteration sees files removed during it is unspecified. Only names whose part
    // before ".partial" is a valid automatic name are taken.
    std::error_code error;
    std::vector<fs::path> cut_short;
    for (const fs::directory_entry& entry : fs::directory_iterator(backups_folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(kPartialExtension) && entry.is_regular_file(error) &&
            !entry.is_symlink(error) &&
            StampOf(name.substr(0, name.size() - kPartialExtension.size())) != -1)
            cut_short.push_back(entry.path());
    }
    for (const fs::path& path : cut_short) fs::remove(path, error);
}

// Holds the data folder's engine lock for as long as it lives; refuses while another program
// (or this one's own open database) has the folder open.
class FolderLock {
  public:
    // A folder that does not exist yet gets no lock. A lock once taken stays in lock_ until the
    // FolderLock is destroyed.
    explicit FolderLock(const std::string& folder) {
        if (!fs::exists(folder)) return;
        lock_ = engine::DefaultFileSystem().TryLock(folder);
        if (!lock_)
            throw std::runtime_error("the data folder " + folder + " is in use by another program");
    }

  private:
    std::unique_ptr<engine::File> lock_;
};

// Checks a staged folder as a whole; tables of an older structure are upgraded there (the
// book needs the staged folder under the name "Data", which StagedFolderOf gives it) and
// checked again once converted.
std::string CheckStagedData(const std::string& staged) {
    // The first check lets older tables pass. The upgrade runs only when that check found nothing
    // and older tables are there.
    std::string problem = CheckDataFolder(staged, OlderTables::kLeftForUpgrade);
    if (!problem.empty() || !HoldsOlderTables(staged)) return problem;
    { const RecordBook upgraded(FolderOf(staged)); }
    return CheckDataFolder(staged, OlderTables::kRefused);
}

// Runs a staging step: on any failure or a problem found, the staging place is removed and
// the problem returned.
template <typename Step>
std::string Staged(const DataFolderLock& target, Step step) {
    // A thrown exception's text is treated as a returned problem. Either way the staging root is
    // removed, while an empty result leaves the staged folder for ReplaceData.
    std::error_code ignored;
    FinishInterruptedSwap(target);
    fs::remove_all(StagingRootOf(target.Folder()), ignored);
    std::string problem;
    try {
        problem = step();
    } catch (const std::exception& failure) {
        problem = failure.what();
    }
    if (!problem.empty()) fs::remove_all(StagingRootOf(target.Folder()), ignored);
    return problem;
}

// A folder holds tables when it has at least one file ending exactly in ".DAT"; this match is
// case-sensitive, unlike the settings search.
bool HoldsTables(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".DAT") return true;
    return false;
}

// The extension match ignores case. With several settings files the first in sorted order is
// taken; with none the result is empty.
std::string SettingsFileIn(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::ranges::transform(extension, extension.begin(), ::toupper);
        if (entry.is_regular_file() && extension == ".INI") found.push_back(entry.path().string());
    }
    std::ranges::sort(found);
    return found.empty() ? std::string() : found.front();
}

// What a restore or an import says of the picture paths it could not point at the pictures it
// brings: nothing when there are none.
std::string TooLongPathsProblem(const std::vector<std::string>& too_long) {
    // Only the first path too long is named, however many there are.
    if (too_long.empty()) return {};
    return "the picture path " + too_long.front() + " is longer than a photo's path may be";
}

}  // namespace

// For {"a", "b"} this gives "2 pictures could not be found and are not in the backup: a, b".
std::string MissingPicturesText(const std::vector<std::string>& missing) {
    std::string text = missing.size() == 1 ? std::string("1 picture could not be found and is")
                                           : std::to_string(missing.size()) +
                                                 " pictures could not be found and are";
    text += " not in the backup: ";
    for (size_t i = 0; i < missing.size(); ++i) text += (i == 0 ? "" : ", ") + missing[i];
    return text;
}

std::string SettingsFileBeside(const std::string& data_folder) {
    return SettingsFileIn(FolderOf(data_folder));
}

// The database's picture paths come first, in their order. Background paths from the settings are
// appended only when not already listed.
std::vector<std::string> PicturesToBackUp(engine::Database& database,
                                          const std::string& settings_file) {
    std::vector<std::string> pictures = PicturePathsIn(database);
    if (!settings_file.empty())
        for (const std::string& path : BackgroundPathsIn(settings_file))
            if (std::ranges::find(pictures, path) == pictures.end()) pictures.push_back(path);
    return pictures;
}

std::vector<std::string> BackUpDatabase(EngineDatabase& database,
                                        const std::string& settings_file,
                                        const std::string& target,
                                        BackupPicturesChoice pictures) {
    // Refused during a transaction. The checkpoint before writing lets the table files hold every
    // committed change.
    if (database.InTransaction())
        throw std::runtime_error("a backup cannot be taken while a change is being made");
    database.Engine().Checkpoint();
    return WriteBackupArchive(
        {database.Directory(), settings_file,
         pictures == BackupPicturesChoice::kTaken
             ? PicturesToBackUp(database.Engine(), settings_file)
             : std::vector<std::string>()},
        target);
}

std::string StageRestore(const DataFolderLock& target, const std::string& archive,
                         bool take_settings) {
    // Running in Staged means a throw or a returned problem leaves no staging root behind.
    return Staged(target, [&] {
        const std::string& folder = target.Folder();
        const std::string staged = StagedFolderOf(folder);
        const std::string settings = take_settings ? StagedSettingsOf(folder) : std::string();
        // The settings are unpacked only when take_settings is set; the pictures go to a separate
        // unpacked folder.
        ExtractBackupArchive(archive, staged, settings, UnpackedPicturesOf(folder));
        std::string problem = CheckStagedData(staged);
        if (!problem.empty()) return problem;
        const std::vector<std::string> too_long = PlaceRestoredPictures(
            {UnpackedPicturesOf(folder), staged, settings, StagedPicturesOf(folder),
             PicturesFolderOf(folder)});
        std::error_code ignored;
        // The unpacked pictures are removed once placed, whether or not some paths were too long.
        fs::remove_all(UnpackedPicturesOf(folder), ignored);
        return TooLongPathsProblem(too_long);
    });
}

ImportSource FindImportSource(const std::string& chosen) {
    // The chosen folder may hold a "Data" folder of tables, or be such a folder itself. In the
    // second case the settings are looked for in the folder FolderOf gives.
    const std::string inner = (fs::path(chosen) / "Data").string();
    if (HoldsTables(inner)) return {inner, SettingsFileIn(chosen)};
    if (HoldsTables(chosen)) return {chosen, SettingsFileIn(FolderOf(chosen))};
    return {};
}

std::string StageImport(const ImportSource& import, const DataFolderLock& target) {
    const std::string& source = import.data_folder;
    std::error_code error;
    // equivalent is only asked when the target exists; importing from the folder in use is
    // refused.
    if (fs::exists(target.Folder()) && fs::equivalent(source, target.Folder(), error))
        return "the chosen folder is the data folder in use";
    return Staged(target, [&]() -> std::string {
        if (!HoldsTables(source)) return source + " holds no tables";
        // A source another program holds is refused. The lock is kept through the copy and the
        // checkpoint below.
        const std::unique_ptr<engine::File> source_lock =
            engine::DefaultFileSystem().TryLock(source);
        if (!source_lock) return "the folder " + source + " is in use by another program";
        const std::string staged = StagedFolderOf(target.Folder());
        fs::create_directories(staged);
        // The record book's tables' files only, named exactly so: whatever else lies in the
        // folder is not the record book's.
        std::vector<std::string> names = {engine::Storage::kJournalName};
        for (const TableSchema* schema : AllTableSchemas())
            for (const char* extension : {".DAT", ".IDX", ".BLB"})
                names.push_back(schema->table_name + extension);
        for (const std::string& name : names) {
            const fs::path from = fs::path(source) / name;
            // symlink_status makes a link count as no regular file, so links and absent names are
            // skipped.
            if (!fs::is_regular_file(fs::symlink_status(from))) continue;
            fs::copy_file(from, fs::path(staged) / name);
            SyncPath((fs::path(staged) / name).string());
        }
        // Commits the source's journal still held reach the copied table files.
        engine::Database("Import", staged).Checkpoint();
        const std::string problem = CheckStagedData(staged);
        if (!problem.empty()) return problem;
        std::string settings;
        // The settings are copied only when a settings file was found and is a regular file.
        if (!import.settings_file.empty() && fs::is_regular_file(import.settings_file)) {
            settings = ImportedSettingsOf(target.Folder());
            DurableCopy(import.settings_file, settings);
        }
        return TooLongPathsProblem(PlaceImportedPictures(
            PicturesFolderOf(source), {"", staged, settings, StagedPicturesOf(target.Folder()),
                                       PicturesFolderOf(target.Folder())}));
    });
}

std::string ReplaceData(const DataFolderLock& target, const std::string& settings_file) {
    // If the lock cannot be taken, the staged data is removed before the exception goes on. When
    // it is taken, it is held through SwapInStaged.
    std::unique_ptr<FolderLock> lock;
    try {
        lock = std::make_unique<FolderLock>(target.Folder());
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(StagingRootOf(target.Folder()), ignored);
        throw;
    }
    return SwapInStaged(target, settings_file);
}

std::unique_ptr<RecordBook> OpenRecordBook(const std::string& program_folder, ShellHooks hooks) {
    // A swap cut short is finished before the book opens the data folder.
    const DataFolderLock change((fs::path(program_folder) / "Data").string());
    FinishInterruptedSwap(change);
    return std::make_unique<RecordBook>(program_folder, std::move(hooks));
}

std::string BackupsFolderOf(const std::string& data_folder) {
    return (fs::path(data_folder) / "Backups").string();
}

std::vector<std::string> AutomaticBackupsIn(const std::string& backups_folder, std::time_t now) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(backups_folder, error))
        if (IsAutomaticBackup(entry, now)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);  // the stamp's digits sort as the times do
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back((fs::path(backups_folder) / name).string());
    return paths;
}

bool AutomaticBackupDue(const std::string& backups_folder, std::time_t now) {
    const std::vector<std::string> backups = AutomaticBackupsIn(backups_folder, now);
    // With no automatic backup yet, one is always due.
    if (backups.empty()) return true;
    // Only the newest backup counts: it is due once kAutomaticBackupInterval seconds have passed
    // since its stamp.
    return now - StampOf(fs::path(backups.back()).filename().string()) >= kAutomaticBackupInterval;
}

std::string TakeAutomaticBackup(const std::string& data_folder, std::time_t now,
                                const std::function<void(const std::string& target)>& write) {
    const std::string folder = BackupsFolderOf(data_folder);
    fs::create_directories(folder);
    // Leftovers of a crash are removed before the new backup is written.
    RemoveCutShortBackups(folder);
    const std::string target =
        (fs::path(folder) / (kAutomaticPrefix + Stamp(now, "%Y%m%d-%H%M%S") + kArchiveExtension))
            .string();
    write(target);
    // The backups are listed again after writing, so the new one counts. The oldest are removed
    // first until kAutomaticBackupsKept remain, and fs::remove without an error code throws when
    // it fails.
    std::vector<std::string> backups = AutomaticBackupsIn(folder, now);
    while (backups.size() > static_cast<size_t>(kAutomaticBackupsKept)) {
        fs::remove(backups.front());
        backups.erase(backups.begin());
    }
    return target;
}

std::string BackupFileName(std::time_t now) {
    // The name carries only the day, so two backups on the same day get the same name.
    return "Pennantry-" + Stamp(now, "%Y-%m-%d") + kArchiveExtension;
}

}  // namespace data
