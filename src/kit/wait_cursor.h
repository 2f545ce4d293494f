// The hourglass, switched on for as long as a WaitCursor lives.
#pragma once

#include <QApplication>

class WaitCursor {
  public:
    WaitCursor() { Show(true); }
    ~WaitCursor() { Show(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Switches the hourglass on (true) or back off (false); the calls nest in pairs.
    static void Show(bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    }
};
