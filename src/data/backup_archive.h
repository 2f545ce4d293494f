#pragma once
// A backup archive: one .zip file holding the table files of a data folder under "Data/" and,
// beside them, the settings file. Any zip tool opens it; this program reads back only what it
// writes: entries named "Data/<table file>" and one settings file at the top.

#include <string>

namespace data {

// What a backup archive holds, by the paths of the files to take in.
struct BackupContents {
    std::string data_folder;    // its table files (.DAT, .IDX, .BLB) are taken, nothing else
    std::string settings_file;  // taken when it exists; empty for none
};

// Writes the archive to `target` through a temporary name beside it: the file is synced and
// then renamed, so `target` is either the whole new archive or what it was before. The caller
// sees to it that the table files hold a consistent moment (no transaction open, after a
// checkpoint). Throws std::runtime_error naming what failed; the temporary file is removed.
void WriteBackupArchive(const BackupContents& contents, const std::string& target);

// Unpacks an archive written by WriteBackupArchive: the table files into `data_folder` (made
// when missing) and the settings file to `settings_file` (read and checked but dropped when
// empty). Every file written is synced. Throws std::runtime_error saying what is wrong with
// the archive (not a zip, damaged, an entry of another name than the files of the record
// book's own tables, exactly so, or than one settings file, an entry twice, a path leading
// elsewhere, no table at all) or which limit it passes: more entries than a backup holds,
// more bytes than 20 times its size (at least 64 MB, at most 2 GB) or the free space allows,
// an entry packed tighter than a zip packs honestly. It stops at the limit, as soon as it is
// passed; what was unpacked so far stays for the caller to remove.
void ExtractBackupArchive(const std::string& archive, const std::string& data_folder,
                          const std::string& settings_file);

// Whether a file name is one of a table's files (a plain name ending in .DAT, .IDX or .BLB).
bool IsTableFileName(const std::string& name);

}  // namespace data
