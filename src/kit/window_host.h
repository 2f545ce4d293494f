// What a window gets from the program: the window to centre on, the wallpaper switch, the
// opening of a sibling window, the program's options and settings, and the open user. The
// main window implements it; no other window knows the main window.
#pragma once

#include <QString>

class CurrentUser;
class ProgramEnv;
class QWidget;

// Every window and dialog the program opens by request. The first kFeatureCount are the
// feature windows of the button bar, in the order their open requests are kept.
enum class Opener {
    Journal,
    Photo,
    Games,
    Spray,
    Stats,
    AddUser,
    ChangeUser,
    DeleteUser,
    Password,
    Teams,
    Seasons,
    Background,
    Wizard,
    Tips,
    HelpFile,
    // The print selection for the games of the current season.
    PrintGames,
    // The roster print of the current team of the teams table: its year prompt, then the
    // print selection for the team's games of that year.
    PrintRoster,
    // The printed season book of the current season.
    SeasonBook,
    // The player sheet's chooser for the open user.
    PlayerSheet,
    // The open user's profile, and the arm-care window over the user's throwing log.
    Profile,
    ArmCare,
};
inline constexpr int kOpenerCount = static_cast<int>(Opener::ArmCare) + 1;
inline constexpr int kFeatureCount = static_cast<int>(Opener::Stats) + 1;

constexpr bool IsFeature(Opener which) {
    return static_cast<int>(which) < kFeatureCount;
}
constexpr int IndexOf(Opener which) {
    return static_cast<int>(which);
}

class WindowHost {
  public:
    virtual ~WindowHost() = default;

    // The window the program's windows open over and are centred on.
    virtual QWidget& HostWindow() = 0;
    // The main window's wallpaper, switched off while a modal window covers it.
    virtual bool WallpaperOn() const = 0;
    virtual void SetWallpaperOn(bool on) = 0;
    // Opens another window as its button or menu entry would; a feature window asked for
    // while no user is open is opened once a user is.
    virtual void Open(Opener which) = 0;
    // A feature window registers itself while it is open (null when it closes), so that it
    // is closed and reopened when the open user changes.
    virtual void SetFeatureWindow(Opener feature, QWidget* window) = 0;
    // Where the program lives, its settings file and the options read from it.
    virtual ProgramEnv& Env() = 0;
    virtual const CurrentUser& User() const = 0;
};
