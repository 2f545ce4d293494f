/*
 * A destructor restores the host's wallpaper, so it comes back on both when exec returns and when
 * it throws.
 */
#include "kit/modal_window.h"

#include <QDialog>

#include "kit/window_host.h"

int ExecWithoutWallpaper(QDialog& window, WindowHost& host) {
    struct Restore {
        ~Restore() {
            if (on) host.SetWallpaperOn(true);
        }
        WindowHost& host;
        bool on;
    } restore{host, host.WallpaperOn()};
    host.SetWallpaperOn(false);
    return window.exec();
}
