// A window of this program on one of its skins: made over the window it opens from, wearing
// the named skin, and (over the host) centred on it.
#pragma once

#include <QSize>
#include <QString>

#include "widgets/skinned_window.h"

class WindowHost;

// The size of the dialogs on the "MESSAGE" skin.
inline constexpr QSize kMessageSkinSize{326, 181};

class SkinnedDialog : public SkinnedWindow {
    Q_OBJECT
  public:
    // Over the host's window and centred on it.
    SkinnedDialog(QSize clientSize, WindowHost& host, const QString& skin);
    // Over `parent`, where the window system places it (no host: the start-up dialogs and the
    // message box).
    SkinnedDialog(QSize clientSize, QWidget* parent, const QString& skin);
};
