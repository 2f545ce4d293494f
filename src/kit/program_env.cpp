#include "kit/program_env.h"

#include <QDir>
#include <QFileInfo>

#include "kit/string_res.h"

namespace {

// The folder, absolute and ending in a separator.
QString AsFolder(const QString& path) {
    QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// Pennantry's folder in an XDG base folder: the variable's value when it is an absolute path,
// else the default under the home folder. A relative value is ignored, as the XDG rule says:
// it would put the data under whatever folder the program was started in.
QString XdgFolder(const char* variable, const QString& defaultUnderHome) {
    const QString base = qEnvironmentVariable(variable);
    return AsFolder((QDir::isAbsolutePath(base) ? base : QDir::homePath() + defaultUnderHome) +
                    QStringLiteral("/pennantry"));
}

}  // namespace

QString SettingsPathFor(const QString& programFile) {
    const QFileInfo program(programFile);
    return program.absoluteDir().filePath(program.completeBaseName() + QStringLiteral(".INI"));
}

ProgramPlaces PlacesFor(const QString& programFile, bool portable, const QString& dataOption) {
    ProgramPlaces places;
    if (portable) {
        places.user_folder = AsFolder(QFileInfo(programFile).absolutePath());
        places.settings_file = SettingsPathFor(programFile);
    } else {
        places.user_folder = XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
        places.settings_file = XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) +
                              QFileInfo(SettingsPathFor(programFile)).fileName();
    }
    places.screen_settings_file = places.settings_file;
    if (!dataOption.isEmpty()) {
        places.user_folder = AsFolder(dataOption);
        places.settings_file = places.user_folder + QFileInfo(places.settings_file).fileName();
    }
    return places;
}

ProgramEnv::ProgramEnv(const QString& programFile, const QString& dataOption)
    : program_folder_(AsFolder(QFileInfo(programFile).absolutePath())),
      resource_folder_(QFileInfo::exists(program_folder_ + QStringLiteral("../share/pennantry"))
                          ? AsFolder(program_folder_ + QStringLiteral("../share/pennantry"))
                          : program_folder_),
      places_(PlacesFor(programFile,
                        resource_folder_ == program_folder_ && QFileInfo(program_folder_).isWritable(),
                        dataOption)),
      settings_(places_.settings_file) {
    QDir().mkpath(places_.user_folder);
    QDir().mkpath(QFileInfo(places_.settings_file).absolutePath());
    if (places_.screen_settings_file != places_.settings_file) {
        QDir().mkpath(QFileInfo(places_.screen_settings_file).absolutePath());
        screen_settings_.emplace(places_.screen_settings_file);
    }
    options = ProgramOptions::Read(settings_);
    version_text = LoadStr(SVersion);
}
