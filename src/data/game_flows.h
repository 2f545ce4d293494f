#pragma once
// What the game windows do with the tables when a game is entered, saved, cancelled or
// deleted; kept here so that it runs, and is tested, without a window.

namespace data {

class TDataModule1;

// Opens the entry of a game: a transaction; the current game in edit (change) or a new game
// row inserted; the season's Stats row and the user's CareerStats row in edit (inserted,
// with their defaults, when missing).
void BeginGameEntry(TDataModule1& module, bool change);
// Saves the entered game, within the transaction BeginGameEntry opened: the usage counters
// of its teams and season, the surplus plotted balls of a changed game trimmed, the game
// folded into the season and career totals, the rows posted (career, season, game) and the
// transaction committed. A failure (a refused post, a failed write or commit) rolls all of
// it back and passes to the caller with the entry begun again as it was - a transaction
// open, the game and both totals rows pending with what was entered, the season current -
// so that it can still be saved (each counter then moves once) or cancelled.
void SaveGame(TDataModule1& module);
// Drops the entered game and the totals rows' changes and rolls the transaction back.
void CancelGame(TDataModule1& module);
// Deletes the current game in one transaction: usage counters, the game taken out of both
// totals, its plotted balls and the game row. False when something failed; everything is
// then rolled back and the season and game are current again.
bool DeleteGame(TDataModule1& module);
// Deletes the plotted balls of the current game beyond what its line now allows, the
// earliest of each kind first.
void TrimPlottedBalls(TDataModule1& module);

}  // namespace data
