#pragma once
// Whether a folder of tables may replace the record book's data: every one of the nine tables
// it holds passes the engine's repair check and carries a structure version this program
// reads. Run on a scratch copy before a restore or an import touches the data in use.

#include <string>

namespace data {

// Checks the folder, writing nothing in it. Returns an empty text when it may be taken, else
// what is wrong, naming the table. A folder holding none of the nine tables is refused. A table
// written by an engine before version 3 gets the version check only: the engine checks only
// its own generation of tables.
std::string CheckDataFolder(const std::string& folder);

}  // namespace data
