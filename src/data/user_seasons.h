#pragma once
// A user's seasons as the season list orders them, by year and then team, each with the
// label that tells it apart: its year, or "YEAR TEAM" when the user has two seasons in one
// year.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/database.h"

namespace data {

struct UserSeason {
    int32_t season_num = 0;
    std::string year;
    int32_t team_id = 0;
    std::string team;   // the team's name; empty for a team that is gone
    std::string label;  // the year, with the team's name when another season shares it
};

std::vector<UserSeason> UserSeasonsOf(engine::Database& db, int32_t user_num);

}  // namespace data
