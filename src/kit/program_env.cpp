#include "kit/program_env.h"

#include <QDir>
#include <QFileInfo>

#include "kit/string_res.h"

QString SettingsPathFor(const QString& programFile) {
    const QFileInfo program(programFile);
    return program.absoluteDir().filePath(program.completeBaseName() + QStringLiteral(".INI"));
}

ProgramEnv::ProgramEnv(const QString& programFile)
    : programFolder_(QFileInfo(programFile).absolutePath() + u'/'),
      settings_(SettingsPathFor(programFile)) {
    Options = ProgramOptions::Read(settings_);
    VersionText = LoadStr(SVersion);
}
