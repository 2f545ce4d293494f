#include "kit/program_env.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "kit/string_res.h"

namespace {

// The folder, absolute and ending in a separator.
QString AsFolder(const QString& path) {
    QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString XdgFolder(QStandardPaths::StandardLocation location) {
    return AsFolder(QStandardPaths::writableLocation(location) + QStringLiteral("/pennantry"));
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
        places.userFolder = XdgFolder(QStandardPaths::GenericDataLocation);
        places.settingsFile = XdgFolder(QStandardPaths::GenericConfigLocation) +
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
