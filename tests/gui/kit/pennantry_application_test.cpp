// A failure escaping a window's handler is shown to the user, and the program goes on.
#include <QtTest>

#include "engine/engine_error.h"
#include "kit/pennantry_application.h"
#include "support/gui_harness.h"

namespace {

// Fails the way a window does when the engine refuses what its handler asked for.
class FailingWindow : public QObject {
  public:
    int handled = 0;
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++handled;
        throw engine::EEngineError(engine::kNoCurrentRecord, {"Games"});
    }
};

}  // namespace

class PennantryApplicationTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void escapedFailureIsShownAndTheProgramGoesOn() {
        MsgRecorder recorder;
        FailingWindow window;
        QEvent first(QEvent::User);
        QEvent second(QEvent::User);
        QCOMPARE(QCoreApplication::sendEvent(&window, &first), false);
        QCoreApplication::sendEvent(&window, &second);
        QCOMPARE(window.handled, 2);
        QCOMPARE(recorder.texts(),
                 QStringList(2, "Engine Error # 8709 No current record in the table 'Games'"));
    }
};

int main(int argc, char* argv[]) {
    PennantryApplication app(argc, argv);
    PennantryApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pennantry_application_test.moc"
