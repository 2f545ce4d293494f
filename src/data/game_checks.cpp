/*
 * Decides whether the game row being entered may be saved, reading the current row of the games
 * table and the current season row from the book and returning the first refusal in a fixed order,
 * or kNone when every check passes. The date, opponent and score checks come before the counts
 * that must agree with one another. StoredGames is asked about the date only for a new row or a
 * changed date, because its cursor sees the stored row: an edit that keeps its date would
 * otherwise be refused for the game's own stored copy.
 */
#include "data/game_checks.h"

#include "data/game_flows.h"
#include "data/record_book.h"

namespace data {

namespace {

int32_t Count(const EngineTable& games, const char* field) {
    return games.FieldByName(field).AsInteger();
}

}  // namespace

GameRefusal CheckGameEntry(RecordBook& book, StoredGames& stored, bool ties_allowed) {
    const EngineTable& games = book.GamesTable();
    const EngineTable& season = book.SeasonsTable();
    const Field& date = games.FieldByName("GameDate");
    if (date.IsNull()) return GameRefusal::kNoDate;
    const bool dateChanged =
        games.State() == DataSetState::kInsert || date.Value() != date.OldValue();
    if (dateChanged &&
        stored.PlayerHasGameOn(season.FieldByName("Year").AsString(),
                               season.FieldByName("UserNum").AsInteger(), date.Value().AsDate())) {
        return GameRefusal::kDateTaken;
    }
    if (games.FieldByName("OpponentID").IsNull()) return GameRefusal::kNoOpponent;
    // The opponent is compared with the season's team by name, not by id.
    if (games.FieldByName("OpponentName").AsString() == season.FieldByName("TeamName").AsString()) {
        return GameRefusal::kOpponentIsTeam;
    }
    const int32_t team_runs = Count(games, "TeamRuns");
    const int32_t opp_runs = Count(games, "OppRuns");
    // "Hits" holds singles here, so all hits are its sum with the other kinds: 2 singles, 1 double
    // and 1 home run make 4, and 3 team hits are then refused.
    const int32_t hits = Count(games, "Hits") + Count(games, "Doubles") + Count(games, "Triples") +
                         Count(games, "HR");
    const bool won = games.FieldByName("Won").AsBoolean();
    const bool lost = games.FieldByName("Lost").AsBoolean();
    // A 0-0 line passes even without ties, so a game whose score is not filled in yet can be
    // saved; 3-3 is refused.
    if (!ties_allowed && team_runs == opp_runs && team_runs != 0) return GameRefusal::kNeedWinner;
    if (Count(games, "TeamHits") < hits) return GameRefusal::kTeamHitsTooLow;
    if (Count(games, "OppHits") < Count(games, "PHits")) return GameRefusal::kOppHitsTooLow;
    if (team_runs < Count(games, "Runs") || team_runs < Count(games, "RBI")) {
        return GameRefusal::kTeamRunsTooLow;
    }
    if (opp_runs < Count(games, "PRuns")) return GameRefusal::kOppRunsTooLow;
    // With 4 hits and 1 strikeout, at least 5 at bats are needed; 4 is refused.
    if (Count(games, "AtBats") < hits + Count(games, "Strikeouts")) {
        return GameRefusal::kAtBatsTooLow;
    }
    // A tie with Won or Lost set passes the two checks below, since neither score is higher.
    if (won && lost) return GameRefusal::kWonAndLost;
    if (team_runs < opp_runs && won) return GameRefusal::kWinInALoss;
    if (opp_runs < team_runs && lost) return GameRefusal::kLossInAWin;
    return GameRefusal::kNone;
}

}  // namespace data
