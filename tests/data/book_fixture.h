#pragma once
// A record book on a scratch program folder, with the shell's hooks recorded, and the steps
// the windows take to add users, teams, seasons and games.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/book_steps.h"
#include "data/record_book.h"
#include "engine/temp_dir.h"

namespace data::testing {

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

    // The steps of the windows on this book; games fall in 2024.
    int32_t AddUser(const std::string& name) { return testing::AddUser(*records, name); }
    int32_t AddTeam(const std::string& name) { return testing::AddTeam(*records, name); }
    int32_t TeamUsage(int32_t team) { return testing::TeamUsage(*records, team); }
    int32_t AddSeason(const std::string& year, int32_t team, int32_t game_length = 9) {
        return testing::AddSeason(*records, year, team, game_length);
    }
    void FillGame(const GameLine& line) { testing::FillGame(*records, line, kGameYear); }
    void AddGame(const GameLine& line) { EnterGame(*records, line, kGameYear); }
    void ChangeGame(const GameLine& line) { EnterGame(*records, line, kGameYear, true); }

    static constexpr int kGameYear = 2024;
    ::engine::testing::TempDir folder;
    std::vector<std::string> user_items;
    int user_changes = 0;  // heard through OnUserChanged
    Subscription user_change;
    std::vector<bool> busy_calls;  // the hourglass on (true) and off (false), in order
    std::unique_ptr<RecordBook> records;
};

}  // namespace data::testing
