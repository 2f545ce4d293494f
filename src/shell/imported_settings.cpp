#include "shell/imported_settings.h"

#include <QFileInfo>

#include "kit/settings_file.h"
#include "shell/user_background.h"

void CarryOverSettings(const SettingsFile& from, SettingsFile& to) {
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
        if (!from.Keys(section).contains(key, Qt::CaseInsensitive)) continue;
        to.WriteBool(section, key, from.ReadBool(section, key, to.ReadBool(section, key, false)));
    }
    const QString backgrounds = MainWindowSection();
    for (const QString& user : from.Keys(backgrounds)) {
        const QString picture = from.ReadString(backgrounds, user, QString());
        if (QFileInfo(picture).isFile()) to.WriteString(backgrounds, user, picture);
    }
}
