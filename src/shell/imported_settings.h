// The settings another installation's settings file brings along when its data is imported.
#pragma once

#include <QString>
#include <functional>

class SettingsFile;

// Whether a background's picture will be there once the import is in place.
using PictureThere = std::function<bool(const QString& path)>;

// Carries the tips, ties, passwords and wizard switches over, and each user's background
// whose picture `there` finds (a path of another system, or a picture since moved, is left
// behind: the user sees the default background). Everything else stays as it is.
void CarryOverSettings(const SettingsFile& from, SettingsFile& to, const PictureThere& there);

// Writes the settings file an import leaves to `staged`, synced, for the swap to put in place
// of the one in use together with the data: `inUse` with what `imported` carries over.
// Returns false when it could not be written.
bool StageImportedSettings(const SettingsFile& inUse, const SettingsFile& imported,
                           const QString& staged, const PictureThere& there);
