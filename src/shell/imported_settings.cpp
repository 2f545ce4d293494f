/*
 * Merges an imported settings file into the one in use. CarryOverSettings copies the four switches
 * the source holds, and each background whose picture passes the check. StageImportedSettings
 * merges into a copy, writes it to the staged path and syncs its folder.
 */
#include "shell/imported_settings.h"

#include <QFileInfo>
#include <exception>

#include "data/durable_files.h"
#include "kit/settings_file.h"
#include "shell/user_background.h"

void CarryOverSettings(const SettingsFile& from, SettingsFile& to, const PictureThere& there) {
    struct Switch {
        const char* section;
        const char* key;
    };
    for (const Switch& option : {Switch{"Tips", "ShowTips"},
                                 {"TieGame", "Allowed"},
                                 {"Passwords", "Allowed"},
                                 {"Wizard", "WizardRan"}}) {
        const QString section = QLatin1String(option.section);
        const QString key = QLatin1String(option.key);
        // Keys are matched without regard to case, and a switch the source lacks leaves the
        // target's value untouched.
        if (!from.Keys(section).contains(key, Qt::CaseInsensitive)) continue;
        // The fallback is the target's own value, false when it has none.
        to.WriteBool(section, key, from.ReadBool(section, key, to.ReadBool(section, key, false)));
    }
    const QString backgrounds = MainWindowSection();
    for (const QString& user : from.Keys(backgrounds)) {
        const QString picture = from.ReadString(backgrounds, user, QString());
        if (there(picture)) to.WriteString(backgrounds, user, picture);
    }
}

bool StageImportedSettings(const SettingsFile& inUse, const SettingsFile& imported,
                           const QString& staged, const PictureThere& there) {
    // The merge works on a copy, so inUse is unchanged whatever happens.
    SettingsFile left = inUse;
    CarryOverSettings(imported, left, there);
    if (!left.WriteTo(staged)) return false;
    try {
        // A failed folder sync counts as a failed write too.
        data::SyncPath(data::FolderOf(staged.toStdString()));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
