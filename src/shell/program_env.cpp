/*
 * Finds the settings file beside the program file and builds the environment from it, reading the
 * bat sound option and the version text.
 */
#include "shell/program_env.h"

#include <QDir>
#include <QFileInfo>

#include "shell/string_res.h"

QString SettingsPathFor(const QString& programFile) {
    const QFileInfo program(programFile);
    // Only the last suffix is replaced: "/opt/app/play.exe" gives "/opt/app/play.INI".
    return program.absoluteDir().filePath(program.completeBaseName() + QStringLiteral(".INI"));
}

ProgramEnv::ProgramEnv(const QString& programFile)
    : programFolder_(QFileInfo(programFile).absolutePath() + u'/'),
      settings_(SettingsPathFor(programFile)) {
    // On when the file has no such entry.
    BatSoundOn = settings_.ReadBool(QStringLiteral("BatSound"), QStringLiteral("Use"), true);
    VersionText = LoadStr(SVersion);
}
