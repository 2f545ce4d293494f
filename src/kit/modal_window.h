// How the program's windows are shown over the main window.
#pragma once

class QDialog;
class WindowHost;

// Shows the window modally with the host's wallpaper switched off, and switches the
// wallpaper on again afterwards only if it was on, also when showing fails. Returns the
// dialog's result.
int ExecWithoutWallpaper(QDialog& window, WindowHost& host);
