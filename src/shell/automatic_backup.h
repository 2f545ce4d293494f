// The automatic backup the program takes as it ends.
#pragma once

#include <ctime>

class DataLink;
class ProgramEnv;

// When automatic backups are on and the newest in the data folder's "Backups" is a week old
// (or there is none): writes the settings file, then a backup of the data with it (and the
// pictures, unless the options leave them out), keeping the newest five. A failure is shown,
// and so are the pictures that could not be found; the data stays as it is.
void BackUpIfDue(DataLink& data, ProgramEnv& env, std::time_t now);
