// What the window benchmarks give a window of the program: a window to open over and the
// program's settings on the benchmark's scratch folder; the rest of the host does nothing.
#pragma once

#include <QString>
#include <QWidget>

#include "kit/current_user.h"
#include "kit/program_env.h"
#include "kit/window_host.h"

class BenchHost : public WindowHost {
  public:
    explicit BenchHost(const QString& folder) : env_(folder + QStringLiteral("/pennantry")) {}
    QWidget& HostWindow() override { return window_; }
    bool WallpaperOn() const override { return false; }
    void SetWallpaperOn(bool) override {}
    void Open(Opener) override {}
    void SetFeatureWindow(Opener, QWidget*) override {}
    ProgramEnv& Env() override { return env_; }
    const CurrentUser& User() const override { return user_; }

  private:
    ProgramEnv env_;
    QWidget window_;
    CurrentUser user_;
};
