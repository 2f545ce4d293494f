#pragma once
// Copies a sync service makes beside a file when two computers changed it at once: a data
// folder kept in a synced folder may hold such copies of a table's files or of the commit
// journal. Their rows are in no table the record book reads, and the tables beside them may
// hold one computer's changes and not the other's; so they are reported by name before the
// folder is opened for writing. The program never deletes or renames them.
//
// Names that count, for a table file "Games.DAT" (and the journal "Pennantry.JNL" alike):
//   "Games (conflicted copy 2026-05-01).DAT", "Games (LAPTOP's conflicted copy ...).DAT"
//   "Games.sync-conflict-20260501-101010-ABCDEF.DAT"
//   "Games (1).DAT", "Games 2.DAT"

#include <string>
#include <vector>

namespace data {

struct ConflictCopy {
    std::string file_name;  // the copy, as it lies in the data folder
    std::string copy_of;    // the file it copies: "Games.DAT"
};

// The file of the record book (one of its tables' files, or the journal) the name is a
// conflict copy of; empty when it is none.
std::string ConflictCopyOf(const std::string& file_name);

// The conflict copies lying directly in the data folder, by name; none in its subfolders
// (the backups there are the program's own).
std::vector<ConflictCopy> FindConflictCopies(const std::string& data_folder);

// What the copies mean, one line each, for the question before opening.
std::string ConflictCopiesText(const std::vector<ConflictCopy>& copies);

}  // namespace data
