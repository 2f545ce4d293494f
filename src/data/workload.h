#pragma once
// A player's throwing log (the Workload table): what each event holds, reading a user's events
// for the pitching rules, the window's New/Change/Delete, and the row a game with a pitching
// line keeps there. A game's row belongs to the game: the game's save writes it and the game's
// delete removes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/pitch_rules.h"
#include "engine/value.h"

namespace engine {
class Database;
}

namespace data {

class RecordBook;

enum class WorkloadKind { kGame, kBullpen, kPractice, kLongToss, kCatching };
inline constexpr WorkloadKind kWorkloadKinds[] = {WorkloadKind::kGame, WorkloadKind::kBullpen,
                                                  WorkloadKind::kPractice, WorkloadKind::kLongToss,
                                                  WorkloadKind::kCatching};
// The kind as stored ("game", "bullpen", "practice", "long toss", "catching").
std::string_view KindText(WorkloadKind kind);
// The kind of a stored text; nullopt for a text no kind has.
std::optional<WorkloadKind> KindOfText(std::string_view text);

inline constexpr int kMostSoreness = 10;

struct WorkloadEvent {
    int32_t event_id = 0;  // 0 for an event not stored yet
    engine::Date date{};
    WorkloadKind kind = WorkloadKind::kBullpen;
    std::optional<int32_t> pitches{};   // pitches or throws; none when not counted
    int32_t outs = 0;                 // innings pitched in outs (games)
    std::optional<int32_t> soreness{};  // 0 to kMostSoreness
    std::string note{};
    int32_t season_num = 0;  // the game's, for a game
    int32_t game_id = 0;
};

// The user's events, by date and then as entered. A row with a kind no program writes is read
// as practice; one without a date is left out. A folder without the table has none.
std::vector<WorkloadEvent> ReadWorkload(RecordBook& book, int32_t user);
std::vector<WorkloadEvent> ReadWorkload(engine::Database& database, int32_t user);
// The events as the pitching rules count them: only pitches and innings.
std::vector<ThrowingEvent> ThrowingEventsOf(const std::vector<WorkloadEvent>& events);

// What is wrong with an event the window is about to store; empty when nothing. Games are
// entered in the game entry dialog and only their soreness and note change here.
std::string WorkloadEventProblem(const WorkloadEvent& event);
// Stores a new event of the current user (event_id 0) or changes a stored one; throws what the
// engine throws, with nothing stored. Returns the event's id.
int32_t SaveWorkloadEvent(RecordBook& book, const WorkloadEvent& event);
// Deletes a stored event of the current user; false when there is none with the id.
bool DeleteWorkloadEvent(RecordBook& book, int32_t event_id);

// Within a game save or delete (its transaction open, the current Games row the game): writes,
// changes or deletes the game's row. A game with a pitching line (innings, or any pitching
// count, or `pitches`) has one, dated the game's date with its innings; any other has none.
// The soreness and note of a row that stays are kept.
void WriteGameWorkload(RecordBook& book, std::optional<int32_t> pitches);
void DeleteGameWorkload(RecordBook& book);
// The pitches stored for the current game; none when not counted or the game has no row.
std::optional<int32_t> StoredGamePitches(RecordBook& book);

}  // namespace data
