// Shared pieces of the window tests: the program's resources, a recorder that answers
// ShowMsg, a way to act on a modal window from the test, and finding and clicking controls.
#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "shell/data_link.h"
#include "shell/main_window.h"
#include "shell/book_link.h"

// Loads the built-in pictures and fonts; call once from initTestCase.
void InitShellForTests();

// Answers every ShowMsg while it lives and records what was asked.
class MsgRecorder {
  public:
    struct Message {
        QString text;
        quint16 buttons;
    };

    // Answers are given in order; when they run out, each message gets idOk.
    explicit MsgRecorder(QList<int> answers = {});
    ~MsgRecorder();
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    QList<Message> messages;
    QStringList texts() const;

  private:
    QList<int> answers_;
};

// Runs the action on the next modal window as soon as it shows. A window that has not shown
// within the deadline fails the running test instead of leaving it waiting forever.
void WhenModalShows(std::function<void(QWidget* modal)> action);

// Runs the actions in order, each on the modal window showing after the one before (the
// same window again while it stays open).
void WhenModalsShow(QList<std::function<void(QWidget* modal)>> actions);

class DbGrid;

// Whether every row of a grid lies wholly inside its visible area.
bool AllRowsInSight(const DbGrid& grid);

// The named child of a window, or null.
template <typename T>
T* Find(const QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Clicks the window's image button of that name with the mouse.
void Click(QWidget* window, const char* button);
