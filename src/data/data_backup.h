#pragma once
// Backups of the record book's data, and the restore and import that replace the data in use:
// each checks what it brings in on a staged copy first, and replaces the data folder only
// through the crash-safe swap of folder_swap.h, keeping the folder it replaced.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/data_folder_lock.h"

namespace engine {
class Database;
}

namespace data {

class EngineDatabase;
class RecordBook;
struct ShellHooks;

// Whether a backup carries the pictures the data names, or only the tables and settings (a
// small archive).
enum class BackupPicturesChoice { kTaken, kLeftOut };

// Writes a backup of the open database's tables as they stand, with the settings file, to
// `target`, and the picture files its photos and the settings' backgrounds name. Refused
// (std::runtime_error) while a transaction is open; a checkpoint first puts every commit into
// the table files, so the archive holds one consistent moment. Returns the picture paths
// whose file is not there (a missing picture is no failure).
std::vector<std::string> BackUpDatabase(
    EngineDatabase& database, const std::string& settings_file, const std::string& target,
    BackupPicturesChoice pictures = BackupPicturesChoice::kTaken);

// What a backup says of the pictures it could not find: "3 pictures could not be found and
// are not in the backup: a, b, c".
std::string MissingPicturesText(const std::vector<std::string>& missing);

// The settings file the program keeps beside its data folder (an ".INI" file beside it, the
// first by name); empty when there is none.
std::string SettingsFileBeside(const std::string& data_folder);

// The pictures a backup of the data folder and settings file takes: every path a photo or a
// background names.
std::vector<std::string> PicturesToBackUp(engine::Database& database,
                                          const std::string& settings_file);

// A restore or an import holds the lock of the data folder it replaces (`target`) from its
// staging to its swap; each step below first completes a swap a crash cut short.

// Unpacks the archive into the staging place of the data folder `target` (the settings file
// too when `take_settings`) and checks the folder as a whole there: all nine tables
// undamaged, and the added ones there; older structures upgraded and checked again. The pictures
// the archive carries are then staged to come back with the swap (restored_pictures.h), the
// staged rows and settings pointed at them. Returns what is wrong, with the staging removed
// and nothing else touched; empty when it is staged for ReplaceData.
std::string StageRestore(const DataFolderLock& target, const std::string& archive,
                         bool take_settings);

// Where an existing installation keeps its tables and settings, from the folder a user chose:
// either its data folder itself or the folder holding "Data" and a settings file (".INI").
struct ImportSource {
    std::string data_folder;
    std::string settings_file;  // empty when none was found
};
// Empty data_folder when the chosen folder holds neither tables nor a "Data" folder with them.
ImportSource FindImportSource(const std::string& chosen);

// Copies the files of the book's tables of `source` (and its journal, whose commits are then
// finished) into the staging place of `target` and checks them as StageRestore does. The
// pictures its rows and its settings file's backgrounds name that are not on this computer
// but lie in its own "Pictures" folder are staged to come along with the swap, the staged
// rows and a staged copy of its settings file (ImportedSettingsOf) pointed at them
// (restored_pictures.h). The source is only read. Returns what is wrong (staging removed),
// empty when staged.
std::string StageImport(const ImportSource& source, const DataFolderLock& target);

// Swaps the staged data in for `target` (see SwapInStaged), the settings file along when one
// was staged. The data folder must not be open: refused (std::runtime_error, the staging
// removed) while another program holds it. Returns the folder the replaced data is kept in
// (empty when none).
std::string ReplaceData(const DataFolderLock& target, const std::string& settings_file);

// Opens the record book's data in `program_folder` as the program does at its start: under the
// data folder's lock, so after any restore or import under way, and after completing a swap
// a crash cut short. The lock is let go once the data is open; the open data is locked by
// the engine then.
std::unique_ptr<RecordBook> OpenRecordBook(const std::string& program_folder, ShellHooks hooks);

// Automatic backups: "auto-YYYYMMDD-HHMMSS.zip" in the data folder's "Backups" folder, apart
// from the repair's "repair-YYYYMMDD-HHMMSS" folders there. Only files this program made count
// as automatic backups: a regular file with a zip's signature whose name stamps a real date
// and time not after `now`; anything else there is the user's, never counted or removed.
inline constexpr int kAutomaticBackupsKept = 5;
inline constexpr std::time_t kAutomaticBackupInterval = 7 * 24 * 60 * 60;
std::string BackupsFolderOf(const std::string& data_folder);
// The automatic backups of the folder, oldest first.
std::vector<std::string> AutomaticBackupsIn(const std::string& backups_folder, std::time_t now);
// Whether the newest automatic backup is `kAutomaticBackupInterval` or more older than `now`
// (or there is none), told by the time in its name.
bool AutomaticBackupDue(const std::string& backups_folder, std::time_t now);
// Removes what automatic backups a crash cut short left ("auto-YYYYMMDD-HHMMSS.zip.partial"),
// has `write` put an automatic backup stamped `now` into the data folder's "Backups" (made
// when missing; `write` is BackUpDatabase with the settings file, as the caller reaches it),
// then removes the oldest beyond the five kept; returns the new backup's path. When `write`
// fails, nothing is removed.
std::string TakeAutomaticBackup(const std::string& data_folder, std::time_t now,
                                const std::function<void(const std::string& target)>& write);

// The file name a backup taken by hand is offered under: "Pennantry-YYYY-MM-DD.zip".
std::string BackupFileName(std::time_t now);

}  // namespace data
