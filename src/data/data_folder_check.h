#pragma once
// Whether a folder of tables may replace the record book's data: all nine tables are there,
// and each of them and of the added tables that is there passes the engine's repair check and
// carries a structure version this program reads.
// Run on a scratch copy before a restore or an import touches the data in use.

#include <string>

namespace data {

// What the check does with a table written by an engine before version 3, which the engine's
// check cannot read: leave it for the structure upgrade (run on the copy, then the check
// again), or refuse it, as the check after that upgrade does.
enum class OlderTables { kLeftForUpgrade, kRefused };

// Checks the folder, writing nothing in it. Returns an empty text when it may be taken, else
// what is wrong, naming the table: one of the nine missing (every release of the record book
// had all nine), damaged, or of a newer version.
std::string CheckDataFolder(const std::string& folder,
                            OlderTables older = OlderTables::kLeftForUpgrade);

// Whether any table of the folder carries a structure version older than this program's, so
// that the structure upgrade would change it. Throws what the engine throws.
bool HoldsOlderTables(const std::string& folder);

}  // namespace data
