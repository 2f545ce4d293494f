// backup DIR FILE: writes a backup archive of the folder's tables, settings and pictures;
// restore FILE DIR: checks an archive on a staged copy and only then puts it in place of DIR
// (its pictures and settings file beside it), keeping what DIR held.

#include <filesystem>
#include <ostream>

#include "commands.h"
#include "data/backup_archive.h"
#include "data/data_backup.h"
#include "data/durable_files.h"
#include "data/folder_swap.h"
#include "errors.h"
#include "folder.h"

namespace datatool {

namespace {

// The settings file a restore puts back: the one beside DIR, or, when there is none, the one
// Pennantry reads there when it is given the folder holding DIR.
std::string SettingsFileFor(const std::string& directory) {
    const std::string beside = data::SettingsFileBeside(directory);
    if (!beside.empty()) return beside;
    return (std::filesystem::path(data::FolderOf(directory)) / kProgramSettingsName).string();
}

}  // namespace

int RunBackup(const CommandLine& line, std::ostream& out, std::ostream&) {
    const std::string& directory = line.positional[0];
    const std::string& file = line.positional[1];
    // Open, the folder is locked against Pennantry, and the checkpoint puts every commit of
    // the journal into the table files the archive takes.
    auto database = OpenFolder(directory, engine::Access::kReadWrite);
    database->Checkpoint();
    const std::string settings = data::SettingsFileBeside(directory);
    const std::vector<std::string> missing = data::WriteBackupArchive(
        {directory, settings,
         line.Has("--no-pictures") ? std::vector<std::string>()
                                   : data::PicturesToBackUp(*database, settings)},
        file);
    out << "backed up " << directory << " to " << file << "\n";
    if (!missing.empty()) out << data::MissingPicturesText(missing) << "\n";
    return 0;
}

int RunRestore(const CommandLine& line, std::ostream& out, std::ostream&) {
    const std::string& file = line.positional[0];
    const std::string directory = DataFolderPath(line.positional[1]);
    // Held to the end: another restore, a writing command or Pennantry's start waits for it.
    const data::DataFolderLock change(directory);
    data::FinishInterruptedSwap(change);
    // Pennantry must not have the folder open, here or on another computer; OpenFolder says
    // so when it has.
    if (std::filesystem::exists(directory)) {
        CheckLeaseForWriting(directory);
        OpenFolder(directory, engine::Access::kReadOnly);
    }
    const std::string settings =
        line.Has("--keep-settings") ? std::string() : SettingsFileFor(directory);
    const std::string problem = data::StageRestore(change, file, !settings.empty());
    if (!problem.empty()) throw DataError("the backup " + file + " was not restored: " + problem);
    const bool settings_staged = std::filesystem::exists(data::StagedSettingsOf(directory));
    const std::string kept = data::ReplaceData(change, settings);
    out << "restored " << file << " into " << directory << "\n";
    if (settings_staged) out << "its settings file is put back as " << settings << "\n";
    if (!kept.empty()) out << "the data it replaced is kept in " << kept << "\n";
    return 0;
}

}  // namespace datatool
