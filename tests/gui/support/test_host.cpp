/*
 * Keeps a host's program environment on its temporary folder and its openers and feature windows
 * in arrays indexed by IndexOf; Open runs an opener only when one was set.
 */
#include "support/test_host.h"

#include <QFile>

TestHost::TestHost() {
    restart();
}

void TestHost::writeSettings(const QString& text) const {
    QFile file(settingsPath());
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
}

void TestHost::restart() {
    env_ = std::make_unique<ProgramEnv>(folder_.filePath(QStringLiteral("pennantry")));
    env_->options.bat_sound_on = false;
}

void TestHost::SetOpener(Opener which, std::function<void()> open) {
    openers_[IndexOf(which)] = std::move(open);
}

void TestHost::Open(Opener which) {
    if (const auto& open = openers_[IndexOf(which)]) open();
}

void TestHost::SetFeatureWindow(Opener feature, QWidget* window) {
    // Openers IsFeature rejects are not registered.
    if (IsFeature(feature)) feature_windows_[IndexOf(feature)] = window;
}
