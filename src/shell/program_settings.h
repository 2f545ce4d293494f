// Settings fixed by the program itself, built into its resources ("program.ini"): the maker's
// addresses and the constant the password hashes are salted with.
#pragma once

#include "kit/settings_file.h"

// Read once from the resources; InitResources must have run.
const SettingsFile& ProgramSettings();

// The named entries of the [Links] and [Passwords] sections.
QString WebPageAddress();
QString TutorialPageAddress();
QString DownloadPageAddress();
QString SupportMailbox();
QString PasswordHashSaltConstant();
