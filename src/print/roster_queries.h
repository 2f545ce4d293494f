// The team names the roster print shows its rows with; its two stored queries are the data
// layer's (data/roster_query_texts.h).
#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "data/roster_query_texts.h"

namespace engine {
class Database;
}

// Every team's Name by its TeamID, read without moving the teams table (whose order the
// teams window has changed while it is open).
std::map<int32_t, QString> TeamNames(engine::Database& database);
