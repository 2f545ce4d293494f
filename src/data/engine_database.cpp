/*
 * Creates the engine database lazily on the first Connect, once the before-connect handler has had
 * its chance to set the folder it opens.
 */
#include "data/engine_database.h"

#include <stdexcept>

namespace data {

EngineDatabase::EngineDatabase(std::string database_name, engine::FileSystem& fs)
    : database_name_(std::move(database_name)), fs_(fs) {}

void EngineDatabase::Connect() {
    if (Connected()) return;
    // Runs before directory_ is read below, so a SetDirectory inside the handler applies to this
    // connection.
    if (before_connect_) before_connect_();
    engine_ = std::make_unique<engine::Database>(database_name_, directory_, fs_);
}

engine::Database& EngineDatabase::Engine() {
    if (!engine_) throw std::logic_error("Database " + database_name_ + " is not connected");
    return *engine_;
}

}  // namespace data
