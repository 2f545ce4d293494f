// A window host without a main window, for the tests of windows that need only the host: a
// plain window to open over, a wallpaper switch, openers a test sets, the open user, and the
// program's settings on a temporary program folder ("<folder>/pennantry").
#pragma once

#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "kit/current_user.h"
#include "kit/program_env.h"
#include "kit/window_host.h"

class TestHost : public WindowHost {
  public:
    // Reads the settings file of a fresh folder, with the bat sound off.
    TestHost();

    QString settingsPath() const { return folder_.filePath(QStringLiteral("pennantry.INI")); }
    void writeSettings(const QString& text) const;
    // Reads the settings file again, as the next start of the program would.
    void restart();

    // What Open runs for the window; nothing when none is set.
    void SetOpener(Opener which, std::function<void()> open);
    CurrentUser& user() { return user_; }

    QWidget& HostWindow() override { return window_; }
    bool WallpaperOn() const override { return wallpaper_on_; }
    void SetWallpaperOn(bool on) override { wallpaper_on_ = on; }
    void Open(Opener which) override;
    void SetFeatureWindow(Opener feature, QWidget* window) override;
    ProgramEnv& Env() override { return *env_; }
    const CurrentUser& User() const override { return user_; }

    // The window registered for the feature, or null.
    QWidget* featureWindow(Opener feature) const { return feature_windows_[IndexOf(feature)]; }

  private:
    QTemporaryDir folder_;
    std::unique_ptr<ProgramEnv> env_;
    QWidget window_;
    bool wallpaper_on_ = true;
    CurrentUser user_;
    std::array<std::function<void()>, kOpenerCount> openers_;
    std::array<QWidget*, kFeatureCount> feature_windows_{};
};
