/*
 * Only std::exception failures are caught and shown; the event then counts as unhandled and
 * returns false.
 */
#include "kit/pennantry_application.h"

#include <exception>

#include "kit/message_dialog.h"

bool PennantryApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ShowMsg(QString::fromUtf8(failure.what()), mbOk);
    }
    return false;
}
