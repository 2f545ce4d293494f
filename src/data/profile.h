#pragma once
// A player's profile (the Profiles table, one row per user): what recruiting sheets start with
// and what the age-based pitching rules need.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/value.h"

namespace engine {
class Database;
}

namespace data {

class RecordBook;

struct PlayerProfile {
    std::optional<engine::Date> birth_date{};
    std::string bats{};    // "R", "L", "S" or "" (not told)
    std::string throws{};  // "R", "L" or ""
    std::string positions{};
    std::optional<int32_t> graduation_year{};
    std::string school{};  // or club
    std::optional<int32_t> height_inches{};
    std::optional<int32_t> weight_pounds{};
    std::string notes{};
    std::string contact{};  // e-mail or phone a coach can reach the player at
};

// The user's profile; nullopt when the user has none stored (or the folder no such table). A
// table not yet given the contact field (one the record book has not opened since) reads
// without a contact.
std::optional<PlayerProfile> ReadProfile(RecordBook& book, int32_t user_num);
std::optional<PlayerProfile> ReadProfile(engine::Database& database, int32_t user_num);
// What is wrong with a profile about to be stored (a hand it cannot be, a year or size out of
// range, a text longer than its field holds); empty when nothing.
std::string ProfileProblem(const PlayerProfile& profile);
// Stores the current user's profile, in place of the one stored; throws what the engine
// throws, with nothing stored.
void SaveProfile(RecordBook& book, const PlayerProfile& profile);

}  // namespace data
