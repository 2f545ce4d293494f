#include "kit/program_options.h"

#include "kit/settings_file.h"

ProgramOptions ProgramOptions::Read(const SettingsFile& settings) {
    const ProgramOptions defaults;
    ProgramOptions options;
    const auto read = [&](const char* section, const char* key, bool fallback) {
        return settings.ReadBool(QLatin1String(section), QLatin1String(key), fallback);
    };
    options.TiesAllowed = read("TieGame", "Allowed", defaults.TiesAllowed);
    options.PasswordsAllowed = read("Passwords", "Allowed", defaults.PasswordsAllowed);
    options.ShowTipsAtStart = read("Tips", "ShowTips", defaults.ShowTipsAtStart);
    options.WizardRan = read("Wizard", "WizardRan", defaults.WizardRan);
    options.BatSoundOn = read("BatSound", "Use", defaults.BatSoundOn);
    options.AutomaticBackups = read("Backup", "Automatic", defaults.AutomaticBackups);
    options.BackupPictures = read("Backup", "Pictures", defaults.BackupPictures);
    options.KeepPictureCopies = read("Photos", "KeepCopy", defaults.KeepPictureCopies);
    return options;
}
