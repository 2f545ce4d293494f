/*
 * Sets up and drives the window tests: the shell setup points HOME at a scratch folder before
 * loading the built-in pictures and fonts, MsgRecorder becomes the message responder for as long
 * as it lives, and timer polls run test actions on modal windows as they appear. The polling is
 * needed because a modal window blocks in its own event loop, and a timer still fires inside that
 * loop. Two smaller helpers check that a grid's rows fit its viewport and click a named image
 * button.
 */
#include "gui_harness.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "widgets/db_grid.h"
#include "widgets/image_button.h"

void InitShellForTests() {
    // Exports open in the documents folder; the tests' is a scratch one, not the user's.
    static QTemporaryDir home;
    // The directory is static, so it stays in place until the program exits and HOME stays valid
    // for every test that runs.
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    InitResources();
    LoadFonts();
}

MsgRecorder::MsgRecorder(QList<int> answers) : answers_(std::move(answers)) {
    SetMsgResponder([this](const QString& text, quint16 buttons) {
        messages.append({text, buttons});
        // Answers are taken from the front of the list: with answers {idYes}, the first message
        // gets idYes and every later one gets idOk.
        return answers_.isEmpty() ? static_cast<int>(idOk) : answers_.takeFirst();
    });
}

MsgRecorder::~MsgRecorder() {
    // Clearing the responder keeps later messages from calling into the captured `this` of a
    // recorder that has been destroyed.
    SetMsgResponder({});
}

QStringList MsgRecorder::texts() const {
    QStringList all;
    for (const Message& message : messages) all << message.text;
    return all;
}

void WhenModalsShow(QList<std::function<void(QWidget* modal)>> actions) {
    if (actions.isEmpty()) return;
    // The list is copied into a mutable lambda, so takeFirst pops only that copy. The next wait is
    // set up only after the current action returns, so a window the action leaves open is found
    // again by the next action.
    WhenModalShows([actions](QWidget* modal) mutable {
        const auto action = actions.takeFirst();
        action(modal);
        WhenModalsShow(actions);
    });
}

void WhenModalShows(std::function<void(QWidget* modal)> action) {
    constexpr int kPollMs = 10;
    constexpr int kDeadlineMs = 10000;
    // The timer is parented to the application, so it is cleaned up at exit even if no modal ever
    // shows.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, action = std::move(action), waited = 0]() mutable {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal == nullptr || !modal->isVisible()) {
                             waited += kPollMs;
                             // Each tick adds 10 ms, so the test fails after 1000 empty polls.
                             // QFAIL returns from the lambda, so the action never runs.
                             if (waited < kDeadlineMs) return;
                             poll->stop();
                             poll->deleteLater();
                             QFAIL("no modal window showed within the deadline");
                         }
                         // The timer stops before the action runs, so an event loop the action
                         // opens cannot fire it again and repeat the action.
                         poll->stop();
                         poll->deleteLater();
                         action(modal);
                     });
    poll->start(kPollMs);
}

bool AllRowsInSight(const DbGrid& grid) {
    const int last = grid.rowCount() - 1;
    // The first row must start at or below the top and the last row must end at or above the
    // bottom; the rows in between lie within those bounds.
    return grid.rowViewportPosition(0) >= 0 &&
           grid.rowViewportPosition(last) + grid.rowHeight(last) <= grid.viewport()->height();
}

void Click(QWidget* window, const char* button) {
    QTest::mouseClick(Find<ImageButton>(window, button), Qt::LeftButton);
}
