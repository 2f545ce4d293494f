#pragma once
// The record book: the database, the nine table components and the two kept beside them
// (Profiles, Workload) with their field objects, the
// data sources windows bind to, and everything the windows share about the data - the chain
// of current user, season and game, the usage counters, the season marks, the statistics
// operations, and the structure upgrade and repair.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_source.h"
#include "data/engine_database.h"
#include "data/engine_table_maintenance.h"
#include "data/signal.h"
#include "data/versioned_table.h"

namespace data {

class RecordBook;

// What the main window lends the record book.
struct ShellHooks {
    // Adds the Users drop-down entry of the current Users row (AddUserItem). It runs while
    // the book is being made, so it is handed the book.
    std::function<void(RecordBook& book)> add_user_item;
    // Shows the hourglass (true) and the normal cursor again (false) around the long
    // operations: the repair and the carrying of a new game length into a season's games.
    std::function<void(bool busy)> show_busy;
};

class RecordBook {
public:
    // Connects the database to the folder "Data" in `program_folder` (made when missing) and
    // runs DataModuleCreate: tables upgraded and opened, one add_user_item per user, the
    // first user current. Engine failures pass to the caller. The upgrade and the repair go
    // through `maintenance`, or through the engine when none is given. Every file and folder
    // goes through `fs`, which must outlive the book.
    explicit RecordBook(std::string program_folder, ShellHooks hooks = {},
                          TableMaintenance* maintenance = nullptr,
                          engine::FileSystem& fs = engine::DefaultFileSystem());
    ~RecordBook();  // closes the tables
    RecordBook(const RecordBook&) = delete;
    RecordBook& operator=(const RecordBook&) = delete;

    // Record-level notices. An observer hears them for as long as it keeps the Subscription,
    // so a window that subscribes in its constructor stops hearing when it goes.
    // - the open user changed (the Users row moved; every table below it is ranged anew);
    Subscription OnUserChanged(std::function<void()> observer) {
        return user_changed_.Connect(std::move(observer));
    }
    // - a season of the open user was added, changed or deleted; the season marks are
    //   already renewed;
    Subscription OnSeasonsChanged(std::function<void()> observer) {
        return seasons_changed_.Connect(std::move(observer));
    }
    // - a game of the current season was added, changed or deleted.
    Subscription OnGamesChanged(std::function<void()> observer) {
        return games_changed_.Connect(std::move(observer));
    }
    // Sent by the flows that change the rows (the season and game saves and deletes).
    void NotifySeasonsChanged();
    void NotifyGamesChanged() { games_changed_.Emit(); }

    EngineDatabase& Database() { return database_; }
    VersionedTable& UserTable() { return user_table_; }
    VersionedTable& JournalTable() { return journal_table_; }
    VersionedTable& PhotoTable() { return photo_table_; }
    VersionedTable& TeamsTable() { return teams_table_; }
    VersionedTable& SeasonsTable() { return seasons_table_; }
    VersionedTable& GamesTable() { return games_table_; }
    VersionedTable& StatsTable() { return stats_table_; }
    VersionedTable& CareerStatsTable() { return career_stats_table_; }
    VersionedTable& SprayChartsTable() { return spray_charts_table_; }
    // Ranged to the current user, as the tables below Users are.
    VersionedTable& ProfilesTable() { return profiles_table_; }
    VersionedTable& WorkloadTable() { return workload_table_; }
    const DataSource& UserDataSource() const { return user_data_source_; }
    const DataSource& journal_source_() const { return journal_data_source_; }
    const DataSource& SeasonsDataSource() const { return seasons_data_source_; }
    const DataSource& GamesDataSource() const { return games_data_source_; }
    // A field object by its full name ("GamesTablePRuns"); null when there is none.
    Field* FindField(std::string_view name) const;
    // Every table (the nine, then the added ones) in its open and close order.
    const std::vector<VersionedTable*>& Tables() const { return tables_; }

    // Upgrade, then open every table in order (creating missing ones), then
    // MarkSeasonRange.
    void OpenTables();
    void CloseTables();

    // The spray chart view the player chose last: the current game (true, the view at
    // start-up) or the whole season. The spray chart window keeps it and ranges its rows by
    // it; the record book itself ranges SprayCharts to the current season.
    bool SprayByGame() const { return spray_by_game_; }
    void SetSprayByGame(bool value) { spray_by_game_ = value; }

    // Usage counters: add `delta` to UsedNum of the current Teams or Seasons row and post.
    void ChangeTeamUsage(int delta);
    void ChangeSeasonUsage(int delta);
    // Positions TeamsTable (on its TeamNum index) on the team; false when there is none.
    bool FindTeam(int32_t team_id);
    // ChangeTeamUsage on the team when it is stored (a deleted team has no counter to move).
    void ChangeTeamUsageIfFound(int32_t team_id, int delta);

    // Season marks: bookmarks of the current user's first, current and last seasons, whose
    // string order is the seasons' order. The record book renews them itself: on opening,
    // on a user change, after a repair and after every season save or delete.
    const std::string& CurrentSeasonMark() const { return current_season_mark_; }
    const std::string& FirstSeasonMark() const { return first_season_mark_; }
    const std::string& LastSeasonMark() const { return last_season_mark_; }
    // Marks the first and last season and leaves the last one current.
    void MarkSeasonRange();
    // Makes the user's last season current (what a window showing the seasons opens on).
    void ShowLastSeason();
    bool PriorSeasonOffered() const;
    bool NextSeasonOffered() const;

    // Statistics of the current game, on the current Stats and CareerStats rows, which the
    // caller has put into edit or insert; they are never posted or cancelled here.
    void AddGameToSeason();
    void AddGameToCareer();
    void SubtractGameFromSeason();
    void SubtractGameFromCareer();
    // After the current season was posted with another GameLength: carries the new length
    // into its games, its Stats row and the career's earned runs by length. Posts all rows.
    void ApplyGameLength();

    // Brings tables of older structure to the current one; run with all tables closed.
    void UpgradeTables();
    // Every table open and in browse state.
    bool TablesIdle() const;
    // Closes, repairs and reopens every table, then returns to the user who was current.
    bool RepairTables();
    // Ranges Journal, Photos, Seasons, CareerStats, Profiles and Workload to the current user.
    void RangeToCurrentUser();
    // After a failed transaction: drops every pending insert or edit, rolls the transaction
    // back and puts every table below Users on its first row again.
    void RollbackAndResync();

private:
    void DatabaseBeforeConnect();
    void DataModuleCreate();
    void AttachDisplayHandlers();
    void AttachAfterInsertHandlers();
    void UserDataSourceDataChange(const Field* field);
    void SeasonsDataSourceDataChange(const Field* field);
    // Marks the first and last season again without moving the seasons table.
    void RenewSeasonRange();

    std::string program_folder_;
    ShellHooks hooks_;

    EngineDatabase database_;
    EngineTableMaintenance engine_maintenance_;
    TableMaintenance& maintenance_;
    VersionedTable user_table_;
    VersionedTable journal_table_;
    VersionedTable photo_table_;
    VersionedTable teams_table_;
    VersionedTable career_stats_table_;
    VersionedTable stats_table_;
    VersionedTable games_table_;
    VersionedTable seasons_table_;
    VersionedTable spray_charts_table_;
    VersionedTable profiles_table_;
    VersionedTable workload_table_;
    std::vector<VersionedTable*> tables_;
    DataSource user_data_source_;
    DataSource journal_data_source_;
    DataSource seasons_data_source_;
    DataSource games_data_source_;

    bool spray_by_game_ = false;
    std::string current_season_mark_;
    std::string first_season_mark_;
    std::string last_season_mark_;
    Subscription user_change_;
    Subscription seasons_change_;
    Signal<> user_changed_;
    Signal<> seasons_changed_;
    Signal<> games_changed_;
};

}  // namespace data
