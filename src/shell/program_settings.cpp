/*
 * Reads fixed values from the settings file in the program's resources; every accessor goes
 * through the one SettingsFile that ProgramSettings makes on first use and returns an empty string
 * for a missing key.
 */
#include "shell/program_settings.h"

namespace {

QString Setting(const char* section, const char* key) {
    return ProgramSettings().ReadString(QString::fromLatin1(section), QString::fromLatin1(key),
                                        QString());
}

}  // namespace

const SettingsFile& ProgramSettings() {
    // A function-local static: read at the first call, not at start-up.
    static const SettingsFile settings(QStringLiteral(":/program.ini"));
    return settings;
}

QString DownloadPageAddress() {
    return Setting("Links", "DownloadPage");
}

QString WebPageAddress() {
    return Setting("Links", "WebPage");
}

QString TutorialPageAddress() {
    return Setting("Links", "TutorialPage");
}

QString SupportMailbox() {
    return Setting("Links", "SupportMailbox");
}

QString PasswordHashSaltConstant() {
    return Setting("Passwords", "HashSaltConstant");
}
