// The two stored queries of the roster print and the team names they are shown with.
#pragma once

#include <QString>
#include <cstdint>
#include <map>

namespace engine {
class Database;
}

// Every year in which any user had a season with the team; parameter TeamID.
extern const char* const kYearQueryText;
// One row per game date of a team in one year, summed over every user's games of that date;
// parameters Year and TeamID.
extern const char* const kSelectQueryText;

// Every team's Name by its TeamID, read without moving the teams table (whose order the
// teams window has changed while it is open).
std::map<int32_t, QString> TeamNames(engine::Database& database);
