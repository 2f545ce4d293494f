#pragma once
// Saving and deleting seasons and teams with their usage counters. Each save or delete is one
// transaction with the counters it moves, so the counters always equal the stored references:
// a failure or a crash leaves the rows and counters exactly as they were before.

namespace data {

class RecordBook;
class EngineTable;

// Opens the entry of a new season of the current user: a Seasons row inserted with its
// defaults - the year given (this year, for a window), a game length of nine innings and no
// games yet. The team is the player's to choose.
void BeginSeasonEntry(RecordBook& book, int year);

// Why the season being entered or changed cannot be saved, the first reason that applies.
enum class SeasonRefusal { kNone, kNoTeam, kYearTooEarly };
inline constexpr int kLowestSeasonYear = 1000;
SeasonRefusal CheckSeasonEntry(RecordBook& book);

// Why the current row of SeasonsTable or TeamsTable cannot be deleted now.
enum class DeleteRefusal { kNone, kInUse, kTransactionActive };
DeleteRefusal DeleteRefusalOf(RecordBook& book, EngineTable& table);

// Saves the season being entered or changed, in one transaction: the row posted; +1 on its
// team and -1 on the team it had before when the team is new or changed; and, when a stored
// season now has another GameLength, the new length carried into its games and totals.
// Needs no transaction open (EDatabaseError otherwise, before anything changes). A failure
// anywhere (for example engine error 9729 for a second season of the same year and team, or
// a write error) rolls the whole save back, leaves every table as it was stored and the
// season row again in its insert or edit state holding what was entered, and passes the
// error on: the caller may show it and save again (each counter then moves once) or cancel.
// A saved season renews the season marks and tells the seasons' observers.
void SaveSeason(RecordBook& book);
// Deletes the current season and takes -1 off its team, in one transaction. A failure rolls
// both back, puts SeasonsTable on the season again and passes the error on. A deleted season
// renews the season marks and tells the seasons' observers.
void DeleteSeason(RecordBook& book);

}  // namespace data
