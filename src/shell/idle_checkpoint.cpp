/*
 * The timer owned by the object runs Run every interval. Run checkpoints the database and, on an
 * engine error, shows the text only when it differs from the last one shown; a success clears that
 * memory.
 */
#include "shell/idle_checkpoint.h"

#include "data/engine_database.h"
#include "engine/engine_error.h"
#include "kit/message_dialog.h"

IdleCheckpoint::IdleCheckpoint(data::EngineDatabase& database, int intervalMs)
    : database_(database) {
    connect(&timer_, &QTimer::timeout, this, &IdleCheckpoint::Run);
    timer_.start(intervalMs);
}

void IdleCheckpoint::Run() {
    try {
        database_.CheckpointIfIdle();
        last_failure_.clear();
    } catch (const engine::EEngineError& failure) {
        const QString text = QString::fromUtf8(failure.what());
        if (text == last_failure_) return;
        last_failure_ = text;
        ShowMsg(text, mbOk);
    }
}
