#pragma once
// Saving and deleting seasons and teams with their usage counters. A refused post or delete
// changes no counter, so the counters always equal the stored references.

namespace data {

class TDataModule1;
class TEngineTable;

// Why the current row of SeasonsTable or TeamsTable cannot be deleted now.
enum class DeleteRefusal { kNone, kInUse, kTransactionActive };
DeleteRefusal DeleteRefusalOf(TDataModule1& module, TEngineTable& table);

// Posts the season being entered or changed (engine errors, such as 9729 for a second season
// of the same year and team, pass to the caller and change nothing); then +1 on its team and
// -1 on the team it had before when the team is new or changed, and, when a stored season
// now has another GameLength, carries the new length into its games and totals.
void SaveSeason(TDataModule1& module);
// Deletes the current season, then -1 on its team.
void DeleteSeason(TDataModule1& module);

}  // namespace data
