// Carries the record book's committed changes from its journal into the table files a few
// seconds after the last commit, so that the table files stay whole and current for anyone
// who reads or copies them while the program runs.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace data {
class EngineDatabase;
}

class IdleCheckpoint : public QObject {
  public:
    // Every `intervalMs`, writes what waits in the journal; nothing while a transaction is
    // open. A failure (a full disk, say) loses nothing, since the journal keeps every commit:
    // it is shown once, and again only when it changes.
    IdleCheckpoint(data::EngineDatabase& database, int intervalMs);

    void Run();

  private:
    data::EngineDatabase& database_;
    QTimer timer_;
    QString last_failure_;
};
