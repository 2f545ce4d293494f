#pragma once
// What the game windows do with the tables when a game is entered, saved, cancelled or
// deleted; kept here so that it runs, and is tested, without a window.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/value.h"

namespace engine {
class Cursor;
}

namespace data {

class RecordBook;

// Opens the entry of a game: a transaction; the current game in edit (change) or a new game
// row inserted; the season's Stats row and the user's CareerStats row in edit (inserted,
// with their defaults, when missing).
void BeginGameEntry(RecordBook& book, bool change);
// Saves the entered game, within the transaction BeginGameEntry opened: the usage counters
// of its teams and season, the surplus plotted balls of a changed game trimmed, the game
// folded into the season and career totals, the rows posted (career, season, game), the
// game's throwing log row written with the `pitches` entered (data/workload.h) and the
// transaction committed. A failure (a refused post, a failed write or commit) rolls all of
// it back and passes to the caller with the entry begun again as it was - a transaction
// open, the game and both totals rows pending with what was entered, the season current -
// so that it can still be saved (each counter then moves once) or cancelled. A saved game
// tells the games' observers (RecordBook::OnGamesChanged).
void SaveGame(RecordBook& book, std::optional<int32_t> pitches = std::nullopt);
// Drops the entered game and the totals rows' changes and rolls the transaction back.
void CancelGame(RecordBook& book);
// Opens the entry of a game and hands it to `show` (the entry dialog), returning what it
// returns. When `show` throws, the entry is cancelled before the failure passes on, so that
// no transaction and no row in insert or edit stays behind a dialog that never came up.
bool ShowGameEntry(RecordBook& book, bool change, const std::function<bool()>& show);
// Deletes the current game in one transaction: usage counters, the game taken out of both
// totals, its plotted balls, its throwing log row and the game row. A failure rolls everything back, makes the
// season and game current again and passes on, so that it can be reported. A deleted game
// tells the games' observers.
void DeleteGame(RecordBook& book);
// Deletes the plotted balls of the current game beyond what its line now allows, the
// earliest of each kind first.
void TrimPlottedBalls(RecordBook& book);

// The stored games as the game entry's date check reads them, through a cursor of its own:
// it sees the rows as stored, so a changed game still has its stored date and a new game is
// not there yet.
class StoredGames {
  public:
    explicit StoredGames(RecordBook& book);
    ~StoredGames();
    StoredGames(const StoredGames&) = delete;
    StoredGames& operator=(const StoredGames&) = delete;

    // Whether the player has a stored game on the date, in any of the player's seasons of
    // the year.
    bool PlayerHasGameOn(const std::string& year, int32_t player, engine::Date date);

  private:
    std::unique_ptr<engine::Cursor> cursor_;
};

}  // namespace data
