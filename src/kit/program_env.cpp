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
        places.userFolder = AsFolder(QFileInfo(programFile).absolutePath());
        places.settingsFile = SettingsPathFor(programFile);
    } else {
        places.userFolder = XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
        places.settingsFile = XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) +
                              QFileInfo(SettingsPathFor(programFile)).fileName();
    }
    if (!dataOption.isEmpty()) {
        places.userFolder = AsFolder(dataOption);
        places.settingsFile = places.userFolder + QFileInfo(places.settingsFile).fileName();
    }
    return places;
}

ProgramEnv::ProgramEnv(const QString& programFile, const QString& dataOption)
    : programFolder_(AsFolder(QFileInfo(programFile).absolutePath())),
      resourceFolder_(QFileInfo::exists(programFolder_ + QStringLiteral("../share/pennantry"))
                          ? AsFolder(programFolder_ + QStringLiteral("../share/pennantry"))
                          : programFolder_),
      places_(PlacesFor(programFile,
                        resourceFolder_ == programFolder_ && QFileInfo(programFolder_).isWritable(),
                        dataOption)),
      settings_(places_.settingsFile) {
    QDir().mkpath(places_.userFolder);
    QDir().mkpath(QFileInfo(places_.settingsFile).absolutePath());
    Options = ProgramOptions::Read(settings_);
    VersionText = LoadStr(SVersion);
}
