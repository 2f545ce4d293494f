#include "data/data_backup.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "data/backup_archive.h"
#include "data/data_folder_check.h"
#include "data/record_book.h"
#include "data/durable_files.h"
#include "data/engine_database.h"
#include "data/folder_swap.h"
#include "engine/database.h"
#include "engine/storage.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAutomaticPrefix = "auto-";
constexpr const char* kArchiveExtension = ".zip";

std::string Stamp(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[40];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The time an automatic backup's name holds; -1 when the name holds none.
std::time_t StampOf(const std::string& name) {
    std::tm local{};
    const std::string digits = name.substr(std::string(kAutomaticPrefix).size());
    if (std::sscanf(digits.c_str(), "%4d%2d%2d-%2d%2d%2d", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec) != 6)
        return -1;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

bool IsAutomaticBackupName(const std::string& name) {
    return name.starts_with(kAutomaticPrefix) && name.ends_with(kArchiveExtension) &&
           name.size() == std::string("auto-YYYYMMDD-HHMMSS.zip").size() && StampOf(name) != -1;
}

// Holds the data folder's lock for as long as it lives; refuses while another program (or
// this one's own open database) has the folder.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder) {
        if (!fs::exists(folder)) return;
        lock_ = engine::DefaultFileSystem().TryLock(folder);
        if (!lock_)
            throw std::runtime_error("the data folder " + folder + " is in use by another program");
    }

  private:
    std::unique_ptr<engine::File> lock_;
};

// Runs a staging step: on any failure or a problem found, the staging place is removed and
// the problem returned.
template <typename Step>
std::string Staged(const std::string& target, Step step) {
    std::error_code ignored;
    FinishInterruptedSwap(target);
    fs::remove_all(StagingRootOf(target), ignored);
    std::string problem;
    try {
        problem = step();
    } catch (const std::exception& failure) {
        problem = failure.what();
    }
    if (!problem.empty()) fs::remove_all(StagingRootOf(target), ignored);
    return problem;
}

bool HoldsTables(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".DAT") return true;
    return false;
}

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

}  // namespace

void BackUpDatabase(EngineDatabase& database, const std::string& settings_file,
                    const std::string& target) {
    if (database.InTransaction())
        throw std::runtime_error("a backup cannot be taken while a change is being made");
    database.Engine().Checkpoint();
    WriteBackupArchive({database.Directory(), settings_file}, target);
}

std::string StageRestore(const std::string& archive, const std::string& target,
                         bool take_settings) {
    return Staged(target, [&] {
        const std::string staged = StagedFolderOf(target);
        ExtractBackupArchive(archive, staged,
                             take_settings ? StagedSettingsOf(target) : std::string());
        return CheckDataFolder(staged);
    });
}

ImportSource FindImportSource(const std::string& chosen) {
    const std::string inner = (fs::path(chosen) / "Data").string();
    if (HoldsTables(inner)) return {inner, SettingsFileIn(chosen)};
    if (HoldsTables(chosen)) return {chosen, SettingsFileIn(FolderOf(chosen))};
    return {};
}

std::string StageImport(const std::string& source, const std::string& target) {
    std::error_code error;
    if (fs::exists(target) && fs::equivalent(source, target, error))
        return "the chosen folder is the data folder in use";
    return Staged(target, [&]() -> std::string {
        if (!HoldsTables(source)) return source + " holds no tables";
        const std::unique_ptr<engine::File> source_lock =
            engine::DefaultFileSystem().TryLock(source);
        if (!source_lock) return "the folder " + source + " is in use by another program";
        const std::string staged = StagedFolderOf(target);
        fs::create_directories(staged);
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() ||
                (!IsTableFileName(name) && name != engine::Storage::kJournalName))
                continue;
            fs::copy_file(entry.path(), fs::path(staged) / name);
            SyncPath((fs::path(staged) / name).string());
        }
        // Commits the source's journal still held reach the copied table files.
        engine::Database("Import", staged).Checkpoint();
        std::string problem = CheckDataFolder(staged);
        if (!problem.empty()) return problem;
        // The book upgrades tables of older structure as it opens them, and makes missing
        // ones; it needs the staged folder under the data folder's own name. Tables of an
        // older engine are checked once converted.
        { const RecordBook upgraded(FolderOf(staged)); }
        return CheckDataFolder(staged);
    });
}

std::string ReplaceData(const std::string& target, const std::string& settings_file) {
    const FolderLock lock(target);
    return SwapInStaged(target, settings_file);
}

std::string BackupsFolderOf(const std::string& data_folder) {
    return (fs::path(data_folder) / "Backups").string();
}

std::vector<std::string> AutomaticBackupsIn(const std::string& backups_folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(backups_folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && IsAutomaticBackupName(name)) names.push_back(name);
    }
    std::ranges::sort(names);  // the stamp's digits sort as the times do
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back((fs::path(backups_folder) / name).string());
    return paths;
}

bool AutomaticBackupDue(const std::string& backups_folder, std::time_t now) {
    const std::vector<std::string> backups = AutomaticBackupsIn(backups_folder);
    if (backups.empty()) return true;
    return now - StampOf(fs::path(backups.back()).filename().string()) >= kAutomaticBackupInterval;
}

std::string TakeAutomaticBackup(const std::string& data_folder, std::time_t now,
                                const std::function<void(const std::string& target)>& write) {
    const std::string folder = BackupsFolderOf(data_folder);
    fs::create_directories(folder);
    const std::string target =
        (fs::path(folder) / (kAutomaticPrefix + Stamp(now, "%Y%m%d-%H%M%S") + kArchiveExtension))
            .string();
    write(target);
    std::vector<std::string> backups = AutomaticBackupsIn(folder);
    while (backups.size() > static_cast<size_t>(kAutomaticBackupsKept)) {
        fs::remove(backups.front());
        backups.erase(backups.begin());
    }
    return target;
}

std::string BackupFileName(std::time_t now) {
    return "Pennantry-" + Stamp(now, "%Y-%m-%d") + kArchiveExtension;
}

}  // namespace data
