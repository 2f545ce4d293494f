#pragma once
// The users' background pictures as the settings file keeps them: one key per user in the
// section "TMainForm", its value the picture's path. Read and changed here line by line, so
// that a backup and a restore reach them without the program's settings machinery and every
// other line of the file stays byte for byte as it was.

#include <map>
#include <string>
#include <vector>

namespace data {

// The background picture paths the settings file names, each once, in file order; none when
// the file is missing or unreadable.
std::vector<std::string> BackgroundPathsIn(const std::string& settings_file);

// Changes every background whose path `moved` holds to its new path, writing the file through
// a temporary name, synced; nothing is written when nothing changes. Throws std::system_error
// when the file cannot be written.
void RepointBackgrounds(const std::string& settings_file,
                        const std::map<std::string, std::string>& moved);

}  // namespace data
