// What start-up establishes for the whole run: where the program lives, its settings file
// beside it, and the settings read before any window exists.
#pragma once

#include <QString>

#include "kit/program_options.h"
#include "kit/settings_file.h"

class ProgramEnv {
  public:
    // The settings file is the program file's path with its extension replaced by ".INI"
    // ("pennantry" gives "pennantry.INI"); it is read here.
    explicit ProgramEnv(const QString& programFile);

    // The program's folder, ending in a path separator.
    const QString& ProgramFolder() const { return programFolder_; }
    SettingsFile& Settings() { return settings_; }
    const SettingsFile& Settings() const { return settings_; }

    // Read from the settings file with it.
    ProgramOptions Options;
    QString VersionText;

  private:
    QString programFolder_;
    SettingsFile settings_;
};

// The settings file path for a program file.
QString SettingsPathFor(const QString& programFile);
