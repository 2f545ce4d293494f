#pragma once
// A record book on a scratch program folder, with the shell's hooks recorded, and the few
// steps the windows take to add users, teams, seasons and games.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/record_book.h"
#include "data/game_flows.h"
#include "data/season_team_flows.h"
#include "engine/day_number.h"
#include "engine/temp_dir.h"

namespace data::testing {

struct GameEntry {
    int32_t opponent = 0;
    int32_t day = 1;  // of July 2024
    int32_t at_bats = 0;
    int32_t singles = 0;
    int32_t doubles = 0;
    int32_t walks = 0;
    int32_t strikeouts = 0;
    int32_t earned_runs = 0;
    const char* innings = "0";
    bool won = false;
    bool lost = false;
    int32_t hits_allowed = 0;
    int32_t walks_allowed = 0;
    int32_t team_runs = 0;
    int32_t opp_runs = 0;
};

class RecordBookTest : public ::testing::Test {
protected:
    RecordBookTest() { Start(); }
    // For a test that lays out the data folder first.
    struct NotStarted {};
    explicit RecordBookTest(NotStarted) {}

    // Makes the record book (again) on the folder; the upgrade and repair go through
    // `maintenance` when one is given, the files through `fs` (the machine's own when none).
    void Start(TableMaintenance* maintenance = nullptr, engine::FileSystem* fs = nullptr) {
        ShellHooks hooks;
        hooks.add_user_item = [this](RecordBook& made) {
            user_items.push_back(made.UserTable().FieldByName("User").AsString());
        };
        hooks.show_busy = [this](bool busy) { busy_calls.push_back(busy); };
        records.reset();
        user_items.clear();
        records = std::make_unique<RecordBook>(folder.Path(), hooks, maintenance,
                                                fs ? *fs : engine::DefaultFileSystem());
        user_change = records->OnUserChanged([this] { ++user_changes; });
    }

    // Makes the record book on the files and ends it, as a start and stop of the program do.
    void StartAndStop(engine::FileSystem& fs) {
        Start(nullptr, &fs);
        records.reset();
    }

    std::string DataFolder() const { return folder.File("Data"); }

    EngineTable& Users() { return records->UserTable(); }
    EngineTable& Journal() { return records->JournalTable(); }
    EngineTable& Teams() { return records->TeamsTable(); }
    EngineTable& Seasons() { return records->SeasonsTable(); }
    EngineTable& Games() { return records->GamesTable(); }
    EngineTable& Stats() { return records->StatsTable(); }
    EngineTable& Career() { return records->CareerStatsTable(); }
    EngineTable& Spray() { return records->SprayChartsTable(); }

    static int32_t Int(EngineTable& table, const char* field) {
        return table.FieldByName(field).AsInteger();
    }
    static std::string Text(EngineTable& table, const char* field) {
        return table.FieldByName(field).Text();
    }

    // Adds a user and makes it the current one.
    int32_t AddUser(const std::string& name) {
        Users().Insert();
        Users().FieldByName("User").SetValue(name);
        Users().Post();
        return Int(Users(), "UserNum");
    }

    int32_t AddTeam(const std::string& name) {
        Teams().Insert();
        Teams().FieldByName("Name").SetValue(name);
        Teams().FieldByName("UsedNum").SetValue(int32_t{0});
        Teams().Post();
        return Int(Teams(), "TeamID");
    }

    int32_t TeamUsage(int32_t team) {
        EXPECT_TRUE(records->FindTeam(team));
        return Int(Teams(), "UsedNum");
    }

    // The seasons window's New and Ok, for the current user.
    int32_t AddSeason(const std::string& year, int32_t team, int32_t game_length = 9) {
        BeginSeasonEntry(*records, std::stoi(year));
        Seasons().FieldByName("GameLength").SetValue(game_length);
        Seasons().FieldByName("TeamID").SetValue(team);
        SaveSeason(*records);
        return Int(Seasons(), "SeasonNum");
    }

    void FillGame(const GameEntry& entry) {
        EngineTable& games = Games();
        games.FieldByName("GameDate")
            .SetValue(engine::Date{static_cast<int32_t>(
                engine::DayNumberOf(engine::CivilDate{2024, 7, entry.day}))});
        games.FieldByName("OpponentID").SetValue(entry.opponent);
        games.FieldByName("AtBats").SetValue(entry.at_bats);
        games.FieldByName("Hits").SetValue(entry.singles);
        games.FieldByName("Doubles").SetValue(entry.doubles);
        games.FieldByName("Walks").SetValue(entry.walks);
        games.FieldByName("Strikeouts").SetValue(entry.strikeouts);
        games.FieldByName("PRuns").SetValue(entry.earned_runs);
        games.FieldByName("PHits").SetValue(entry.hits_allowed);
        games.FieldByName("PWalks").SetValue(entry.walks_allowed);
        games.FieldByName("Innings").SetValue(*engine::Decimal::Parse(entry.innings));
        games.FieldByName("Won").SetValue(entry.won);
        games.FieldByName("Lost").SetValue(entry.lost);
        games.FieldByName("TeamRuns").SetValue(entry.team_runs);
        games.FieldByName("OppRuns").SetValue(entry.opp_runs);
    }

    // The game results window's New Game, the entry dialog's Ok, and the save flow.
    void AddGame(const GameEntry& entry) {
        BeginGameEntry(*records, false);
        FillGame(entry);
        SaveGame(*records);
    }

    // Change Game on the current game.
    void ChangeGame(const GameEntry& entry) {
        BeginGameEntry(*records, true);
        FillGame(entry);
        SaveGame(*records);
    }

    ::engine::testing::TempDir folder;
    std::vector<std::string> user_items;
    int user_changes = 0;  // heard through OnUserChanged
    Subscription user_change;
    std::vector<bool> busy_calls;  // the hourglass on (true) and off (false), in order
    std::unique_ptr<RecordBook> records;
};

}  // namespace data::testing
