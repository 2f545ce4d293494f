#pragma once
// The checks a game entry must pass before it is saved, in the order the player is told of
// them: the first that fails is the one reported.

namespace data {

class RecordBook;
class StoredGames;

enum class GameRefusal {
    kNone,
    kNoDate,          // no game date
    kDateTaken,       // the player has another stored game on that date this year
    kNoOpponent,      // no opposing team
    kOpponentIsTeam,  // the opponent is the player's own team
    kNeedWinner,      // equal runs (not 0-0) while ties are not allowed
    kTeamHitsTooLow,  // fewer team hits than the player's hits
    kOppHitsTooLow,   // fewer opponent hits than the hits the player gave up
    kTeamRunsTooLow,  // fewer team runs than the player's runs or runs batted in
    kOppRunsTooLow,   // fewer opponent runs than the runs the player gave up
    kAtBatsTooLow,    // fewer at bats than hits and strikeouts
    kWonAndLost,      // the pitcher both won and lost
    kWinInALoss,      // a pitching win in a game the team lost
    kLossInAWin,      // a pitching loss in a game the team won
};

// Checks the game being entered or changed (the current row of the games table, in insert or
// edit) against the current season. `stored` answers whether the date is taken; it is asked
// only for a new game or a changed date.
GameRefusal CheckGameEntry(RecordBook& book, StoredGames& stored, bool ties_allowed);

}  // namespace data
