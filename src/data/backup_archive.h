#pragma once
// A backup archive: one .zip file holding the table files of a data folder under "Data/",
// beside them the settings file, and the pictures the data names under "Pictures/" with their
// manifest (backup_pictures.h). Any zip tool opens it; this program reads back only what it
// writes: entries named "Data/<table file>", one settings file at the top and the pictures.

#include <string>
#include <vector>

namespace data {

// What a backup archive holds, by the paths of the files to take in.
struct BackupContents {
    std::string data_folder;    // its table files (.DAT, .IDX, .BLB) are taken, nothing else
    std::string settings_file;  // taken when it exists; empty for none
    // The picture paths the data names; each file there is taken once by content.
    std::vector<std::string> pictures = {};
};

// Writes the archive to `target` through a temporary name beside it: the file is synced and
// then renamed, so `target` is either the whole new archive or what it was before. The caller
// sees to it that the table files hold a consistent moment (no transaction open, after a
// checkpoint). Throws std::runtime_error naming what failed; the temporary file is removed.
// Returns the picture paths whose file is not there, which the archive does not hold.
std::vector<std::string> WriteBackupArchive(const BackupContents& contents,
                                            const std::string& target);

// Unpacks an archive written by WriteBackupArchive: the table files into `data_folder` (made
// when missing), the settings file to `settings_file` and the pictures with their manifest
// into `pictures_folder` (made when missing) under their member's file name (each read and
// checked but dropped when its place is empty). Every file written is synced. Throws
// std::runtime_error saying what is wrong with the archive (not a zip, damaged, an entry of
// another name than the files of the record book's own tables, exactly so, one settings
// file, the manifest or a picture named as a backup names them, an entry twice, a path
// leading elsewhere, a link, no table at all) or which limit it passes: more entries than a
// backup holds, more bytes than 20 times its size (at least 64 MB, at most 2 GB or twice its
// size when that is more) or the free space allows, an entry packed tighter than a zip packs
// honestly. It stops at the limit, as soon as it is passed; what was unpacked so far stays
// for the caller to remove.
void ExtractBackupArchive(const std::string& archive, const std::string& data_folder,
                          const std::string& settings_file,
                          const std::string& pictures_folder = {});

// Whether a file name is one of a table's files (a plain name ending in .DAT, .IDX or .BLB).
bool IsTableFileName(const std::string& name);

}  // namespace data
