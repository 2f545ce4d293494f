/*
 * Builds skinned dialogs over a parent window, loading the named skin; the host form centres the
 * dialog on the host window after construction.
 */
#include "kit/skinned_dialog.h"

#include "kit/resources.h"
#include "kit/window_host.h"

SkinnedDialog::SkinnedDialog(QSize clientSize, WindowHost& host, const QString& skin)
    : SkinnedDialog(clientSize, &host.HostWindow(), skin) {
    const QWidget& over = host.HostWindow();
    move(over.mapToGlobal(over.rect().center()) - rect().center());
}

SkinnedDialog::SkinnedDialog(QSize clientSize, QWidget* parent, const QString& skin)
    : SkinnedWindow(clientSize, parent) {
    LoadFormSkin(skin, skinFace());
}
