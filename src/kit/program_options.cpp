/*
 * Fills each option from its section and key through SettingsFile::ReadBool, using the
 * default-built struct's value as the fallback: a nonzero integer entry turns the option on, zero
 * turns it off, and a missing or non-integer entry keeps the default.
 */
#include "kit/program_options.h"

#include "kit/settings_file.h"

ProgramOptions ProgramOptions::Read(const SettingsFile& settings) {
    const ProgramOptions defaults;
    ProgramOptions options;
    const auto read = [&](const char* section, const char* key, bool fallback) {
        return settings.ReadBool(QLatin1String(section), QLatin1String(key), fallback);
    };
    options.ties_allowed = read("TieGame", "Allowed", defaults.ties_allowed);
    options.passwords_allowed = read("Passwords", "Allowed", defaults.passwords_allowed);
    options.show_tips_at_start = read("Tips", "ShowTips", defaults.show_tips_at_start);
    options.wizard_ran = read("Wizard", "WizardRan", defaults.wizard_ran);
    options.bat_sound_on = read("BatSound", "Use", defaults.bat_sound_on);
    options.automatic_backups = read("Backup", "Automatic", defaults.automatic_backups);
    return options;
}
