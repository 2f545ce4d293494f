#pragma once
// Bringing a table's files to the engine's current file generation. This engine reads and
// writes exactly one generation, the one whose data file carries the format mark 5, and
// converts none other.

#include <string>

namespace engine {

class Storage;

// A table of the current generation needs no conversion: nothing is written, not a byte
// of its files changes. A table of any other generation is refused with EEngineError 12035;
// as that code's text only names the table ("The table '%s' is not the correct version"),
// the name it carries is followed by the reason, e.g. "Teams (written by an older engine
// that this program cannot convert)". 11010 for a missing table, 8961 for a data file too
// short to hold a format mark.
void UpgradeTable(Storage& storage, const std::string& table);

}  // namespace engine
