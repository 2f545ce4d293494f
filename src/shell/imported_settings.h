// The settings another installation's settings file brings along when its data is imported.
#pragma once

class SettingsFile;

// Carries the tips, ties, passwords and wizard switches over, and each user's background
// whose picture exists on this machine (a path of another system, or a picture since moved,
// is left behind: the user sees the default background). Everything else stays as it is.
void CarryOverSettings(const SettingsFile& from, SettingsFile& to);
