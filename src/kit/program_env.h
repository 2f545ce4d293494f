// What start-up establishes for the whole run: where the program lives, where it keeps what
// it writes, its settings file, and the settings read before any window exists.
#pragma once

#include <QString>
#include <optional>

#include "kit/program_options.h"
#include "kit/settings_file.h"

// Where a run keeps what it writes. A copy of the program that is not installed, in a folder
// it may write to, is portable: the data folder ("Data"), the pictures folder ("BitMaps") and
// the settings file lie beside the program file. An installed program (its resources in
// "../share/pennantry") keeps them in the user's XDG folders instead, also when it could
// write beside itself (run as root). A record book named by --data keeps its own settings
// file in its folder, so that it shares no settings with the usual book; the settings of this
// computer's screen (the window size) stay in the usual settings file for every book.
struct ProgramPlaces {
    // The folder that holds "Data", "BitMaps" and "Printouts", ending in a separator.
    QString user_folder;
    QString settings_file;
    QString screen_settings_file;
};

// The places for a program file. `dataOption` (the --data option; empty when not given)
// names the folder holding "Data" to use instead of the usual one.
ProgramPlaces PlacesFor(const QString& programFile, bool portable,
                        const QString& dataOption = QString());

class ProgramEnv {
  public:
    // Chooses the places (PlacesFor: portable when not installed and the program's folder is
    // writable) and reads the settings file.
    explicit ProgramEnv(const QString& programFile, const QString& dataOption = QString());

    // The program's folder, ending in a path separator; what lies there is only read.
    const QString& ProgramFolder() const { return program_folder_; }
    // The folder of the program's read-only files (the spelling dictionary), ending in a path
    // separator: "share/pennantry" beside the "bin" of an installed program, else the
    // program's own folder.
    const QString& ResourceFolder() const { return resource_folder_; }
    // The folder holding "Data", "BitMaps" and "Printouts", ending in a path separator.
    const QString& UserFolder() const { return places_.user_folder; }
    // The data folder in use.
    QString DataFolder() const { return places_.user_folder + QStringLiteral("Data"); }
    SettingsFile& Settings() { return settings_; }
    const SettingsFile& Settings() const { return settings_; }
    // The settings of this computer's screen: the usual settings file, the same object as
    // Settings() unless --data named a record book with a settings file of its own.
    SettingsFile& ScreenSettings() { return screen_settings_ ? *screen_settings_ : settings_; }
    const SettingsFile& ScreenSettings() const {
        return screen_settings_ ? *screen_settings_ : settings_;
    }

    // Read from the settings file with it.
    ProgramOptions options;
    QString version_text;

  private:
    QString program_folder_;
    QString resource_folder_;
    ProgramPlaces places_;
    SettingsFile settings_;
    std::optional<SettingsFile> screen_settings_;  // none while it is the book's own file
};

// The settings file path for a program file.
QString SettingsPathFor(const QString& programFile);
