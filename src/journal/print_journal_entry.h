// Prints one journal entry as its own print job (portrait on the job's paper, half-inch
// margins): on every page a header band with the user's journal title and the entry's date
// over a line, then the entry's text with its formatting at its real size (indents, tab
// stops, paragraph spacing), carried over to further pages as far as it needs.
#pragma once

#include <QString>

namespace data {
class EngineTable;
}

// Prints the entry the journal table stands on, then shows "Print Complete" (saying where
// the file is when there is no printer: "Printouts" in `user_folder`). std::runtime_error when the
// printout cannot be started.
void PrintJournalEntry(data::EngineTable& journal, const QString& userName,
                       const QString& user_folder);
