#pragma once
// The application object. A failure that escapes a window's handler (an engine error while
// a window reacts to a click, say) ends here: it is shown to the user through the message
// dialog, and the program goes on, instead of ending with the failure unreported.

#include <QApplication>

class PennantryApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};
