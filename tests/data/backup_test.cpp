// Backups, restore and import of the record book's data: a backup taken while a user is open
// reads back identically in an empty folder; a damaged or foreign archive is refused with the
// data in use untouched; an old installation's tables come in upgraded; the automatic backups
// keep the newest five; and a crash at any step of the folder swap leaves the old data or the
// new, whole.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/backup_archive.h"
#include "data/data_backup.h"
#include "data/folder_swap.h"
#include "book_fixture.h"

namespace data::testing {
namespace {

namespace fs = std::filesystem;
using engine::Value;

using Rows = std::vector<std::vector<Value>>;
// Every table's rows, every field, in primary index order.
using Contents = std::map<std::string, Rows>;
// A folder's table files and their bytes.
using FolderFiles = std::map<std::string, std::string>;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

FolderFiles TableFilesOf(const std::string& folder) {
    FolderFiles files;
    if (!fs::exists(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (IsTableFileName(name)) files[name] = ReadFile(entry.path().string());
    }
    return files;
}

Contents ContentsOf(engine::Database& database) {
    Contents contents;
    for (const char* table : {"Users", "Journal", "Photos", "Teams", "Seasons", "Games", "Stats",
                              "CareerStats", "SprayCharts"}) {
        std::unique_ptr<engine::Cursor> cursor = database.OpenCursor(table);
        Rows& rows = contents[table];
        for (cursor->First(); cursor->HasRow(); cursor->Next()) {
            std::vector<Value>& row = rows.emplace_back();
            for (size_t field = 0; field < cursor->Fields().size(); ++field)
                row.push_back(cursor->Get(static_cast<int>(field)));
            if (cursor->Eof()) break;
        }
    }
    return contents;
}

// Writes a zip of the given entries, as another program might.
void WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, path.c_str());
    for (const auto& [name, bytes] : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_write_header(a, entry);
        archive_write_data(a, bytes.data(), bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

class BackupTest : public RecordBookTest {
  protected:
    // A user with a team, a season, two games and a journal-free record book, open.
    void FillRecordBook(const std::string& user) {
        AddUser(user);
        const int32_t team = AddTeam("Cubs " + user);
        AddSeason("2024", team);
        AddGame({.opponent = team, .day = 3, .at_bats = 4, .singles = 2, .innings = "2.1"});
        AddGame({.opponent = team, .day = 9, .at_bats = 3, .doubles = 1, .won = true});
    }

    std::string Settings() const { return folder.File("pennantry.INI"); }
    std::string Zip(const std::string& name = "backup.zip") const { return scratch.File(name); }

    engine::testing::TempDir scratch;
};

TEST_F(BackupTest, BackupTakenWhileUserIsOpenRestoresIntoAnEmptyFolderIdentically) {
    FillRecordBook("Casey");
    WriteFile(Settings(), "[Tips]\nShowTips=0\n");
    BackUpDatabase(records->Database(), Settings(), Zip());
    const Contents before = ContentsOf(records->Database().Engine());

    const engine::testing::TempDir empty;
    const std::string target = empty.File("Data");
    ASSERT_EQ(StageRestore(Zip(), target, true), "");
    EXPECT_EQ(ReplaceData(target, empty.File("pennantry.INI")), "");  // nothing was replaced
    EXPECT_EQ(ReadFile(empty.File("pennantry.INI")), "[Tips]\nShowTips=0\n");
    EXPECT_FALSE(fs::exists(StagingRootOf(target)));
    engine::Database restored("Restored", target);
    EXPECT_EQ(ContentsOf(restored), before);
    EXPECT_GE(before.at("Games").size(), 2u);
}

TEST_F(BackupTest, NoBackupWhileAChangeIsOpen) {
    FillRecordBook("Casey");
    records->Database().StartTransaction();
    EXPECT_THROW(BackUpDatabase(records->Database(), Settings(), Zip()), std::runtime_error);
    records->Database().Rollback();
    EXPECT_FALSE(fs::exists(Zip()));
}

TEST_F(BackupTest, DamagedOrForeignArchiveIsRefusedAndTheDataStaysAsItWas) {
    FillRecordBook("Casey");
    BackUpDatabase(records->Database(), Settings(), Zip("good.zip"));
    const std::string good = ReadFile(Zip("good.zip"));
    const std::string users = TableFilesOf(DataFolder()).at("Users.DAT");
    records.reset();
    const FolderFiles data_before = TableFilesOf(DataFolder());

    // A byte of the stored Games table changed: its local header lies 30 bytes before its
    // name, the bytes after the name and the extra field.
    std::string flipped = good;
    const std::string games = "Data/Games.DAT";
    const size_t header = good.find(games) - 30;
    const size_t extra =
        static_cast<uint8_t>(good[header + 28]) | static_cast<uint8_t>(good[header + 29]) << 8;
    flipped[header + 30 + games.size() + extra + 10] ^= 0x5a;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"not a zip", [](const std::string& path) { WriteFile(path, "this is no archive"); }},
        {"cut short",
         [&](const std::string& path) { WriteFile(path, good.substr(0, good.size() / 2)); }},
        {"a byte changed", [&](const std::string& path) { WriteFile(path, flipped); }},
        {"no table",
         [](const std::string& path) {
             WriteZip(path, {{"pennantry.INI", "[Tips]\n"}});
         }},
        {"a path leading out",
         [&](const std::string& path) {
             WriteZip(path, {{"Data/../Users.DAT", users}});
         }},
        {"a file of another kind",
         [&](const std::string& path) {
             WriteZip(path, {{"Data/Users.DAT", users}, {"Data/run.sh", "#!/bin/sh\n"}});
         }},
        {"a table that fails the check",
         [&](const std::string& path) {
             WriteZip(path, {{"Data/Users.DAT", users.substr(0, 20)}});
         }},
    };
    const std::string target = DataFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(Zip("bad.zip"));
        EXPECT_NE(StageRestore(Zip("bad.zip"), target, true), "");
        EXPECT_FALSE(fs::exists(StagingRootOf(target)));
        EXPECT_EQ(TableFilesOf(target), data_before);
    }
}

TEST_F(BackupTest, TableOfANewerVersionIsRefused) {
    AddUser("Casey");
    records.reset();
    engine::TableDefinition newer = TeamsSchema().definition;
    newer.settings.user_version = engine::UserVersion{4, 0};
    {
        engine::Database database("Newer", DataFolder());
        database.AlterTable("Teams", newer);
    }
    WriteBackupArchive({DataFolder(), ""}, Zip());  // closed: its files hold every commit
    const engine::testing::TempDir other;
    const std::string problem = StageRestore(Zip(), other.File("Data"), false);
    EXPECT_NE(problem.find("newer version"), std::string::npos) << problem;
}

// The steps of the swap, each one where a crash may strike; after the program's next start
// (FinishInterruptedSwap) the data folder holds the old tables or the new ones, whole, the
// old ones kept whenever the new ones are in, and no staging is left behind.
TEST_F(BackupTest, CrashAtAnyStepOfARestoreLeavesOldOrNewDataWhole) {
    FillRecordBook("Casey");
    WriteFile(Settings(), "[Tips]\nShowTips=1\n");
    BackUpDatabase(records->Database(), Settings(), Zip("new.zip"));
    AddGame({.opponent = 1, .day = 20, .at_bats = 5});  // the data in use moves on
    records.reset();
    WriteFile(Settings(), "[Tips]\nShowTips=0\n");
    fs::create_directories(BackupsFolderOf(DataFolder()));
    WriteFile(BackupsFolderOf(DataFolder()) + "/auto-20240101-000000.zip", "old backup");
    const std::string target = DataFolder();
    const FolderFiles old_files = TableFilesOf(target);
    const engine::testing::TempDir reference;
    ASSERT_EQ(StageRestore(Zip("new.zip"), reference.File("Data"), false), "");
    SwapInStaged(reference.File("Data"), "");
    const FolderFiles new_files = TableFilesOf(reference.File("Data"));
    ASSERT_NE(old_files, new_files);

    bool completed = false;
    for (int crash_step = 1; !completed; ++crash_step) {
        SCOPED_TRACE("crash before step " + std::to_string(crash_step));
        ASSERT_EQ(StageRestore(Zip("new.zip"), target, true), "");
        struct Crash {};
        try {
            SwapInStaged(target, Settings(), [&](int step) {
                if (step == crash_step) throw Crash{};
            });
            completed = true;
        } catch (const Crash&) {
        }
        FinishInterruptedSwap(target);

        const FolderFiles now = TableFilesOf(target);
        ASSERT_TRUE(now == old_files || now == new_files);
        EXPECT_FALSE(fs::exists(StagingRootOf(target)));
        std::vector<fs::path> kept;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("Data-replaced-"))
                kept.push_back(entry.path());
        if (now == old_files) {
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(ReadFile(Settings()), "[Tips]\nShowTips=0\n");
            EXPECT_EQ(crash_step, 1);  // once the marker is written the swap goes through
            continue;
        }
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(TableFilesOf(kept[0].string()), old_files);
        EXPECT_EQ(ReadFile(Settings()), "[Tips]\nShowTips=1\n");
        EXPECT_EQ(ReadFile((kept[0] / "pennantry.INI").string()), "[Tips]\nShowTips=0\n");
        EXPECT_TRUE(fs::exists(BackupsFolderOf(target) + "/auto-20240101-000000.zip"));
        // Back to the old data for the next run.
        fs::rename(BackupsFolderOf(target), kept[0] / "Backups");
        fs::remove_all(target);
        fs::rename(kept[0], target);
        WriteFile(Settings(), "[Tips]\nShowTips=0\n");
    }
}

TEST_F(BackupTest, ImportOfAnOldInstallationUpgradesItsTablesAndKeepsTheCurrentData) {
    AddUser("Current");
    records.reset();
    const FolderFiles current = TableFilesOf(DataFolder());

    // An installation of the releases before: Games stamped 3.0, without GameLength, and
    // Teams stamped 2.0.
    const engine::testing::TempDir old_installation;
    const std::string old_data = old_installation.File("Data");
    fs::create_directories(old_data);
    WriteFile(old_installation.File("PENNANT.INI"), "[TieGame]\nAllowed=1\n");
    {
        engine::Database database("Old", old_data);
        engine::TableDefinition games = GamesSchema().definition;
        std::erase_if(games.fields,
                      [](const engine::FieldDef& field) { return field.name == "GameLength"; });
        games.settings.user_version = engine::UserVersion{3, 0};
        database.CreateTable("Games", games);
        std::unique_ptr<engine::Cursor> cursor = database.OpenCursor("Games");
        for (int32_t season : {1, 1}) {
            cursor->Insert();
            cursor->Set("SeasonNum", Value(season));
            cursor->Post();
        }
        engine::TableDefinition teams = TeamsSchema().definition;
        teams.settings.user_version = engine::UserVersion{2, 0};
        database.CreateTable("Teams", teams);
        database.CreateTable("Users", UsersSchema().definition);
        cursor = database.OpenCursor("Users");
        cursor->Insert();
        cursor->Set("User", Value(std::string("Veteran")));
        cursor->Post();
    }
    const FolderFiles old_files = TableFilesOf(old_data);

    for (const std::string& chosen : {old_installation.Path(), old_data}) {
        const ImportSource source = FindImportSource(chosen);
        EXPECT_EQ(source.data_folder, old_data);
        EXPECT_EQ(source.settings_file, old_installation.File("PENNANT.INI"));
    }
    EXPECT_EQ(FindImportSource(scratch.Path()).data_folder, "");

    ASSERT_EQ(StageImport(old_data, DataFolder()), "");
    const std::string kept = ReplaceData(DataFolder(), "");
    EXPECT_EQ(TableFilesOf(kept), current);
    EXPECT_EQ(TableFilesOf(old_data), old_files);  // the source is only read

    Start();
    EXPECT_EQ(user_items, std::vector<std::string>{"Veteran"});
    EXPECT_EQ(records->Database().Engine().ReadUserVersion("Games"), (engine::UserVersion{3, 1}));
    EXPECT_EQ(records->Database().Engine().ReadUserVersion("Teams"), (engine::UserVersion{3, 0}));
    std::unique_ptr<engine::Cursor> games = records->Database().Engine().OpenCursor("Games");
    int rows = 0;
    for (games->First(); games->HasRow() && !games->Eof(); games->Next(), ++rows)
        EXPECT_EQ(games->Get("GameLength"), Value(int32_t{9}));
    EXPECT_EQ(rows, 2);
}

TEST_F(BackupTest, ImportRefusesTheFolderInUseAndADamagedTable) {
    AddUser("Current");
    records.reset();
    EXPECT_NE(StageImport(DataFolder(), DataFolder()), "");

    const engine::testing::TempDir damaged;
    fs::copy(DataFolder(), damaged.Path());
    std::string users = ReadFile(damaged.File("Users.DAT"));
    WriteFile(damaged.File("Users.DAT"), users.substr(0, users.size() - 7));
    const FolderFiles current = TableFilesOf(DataFolder());
    EXPECT_NE(StageImport(damaged.Path(), DataFolder()), "");
    EXPECT_EQ(TableFilesOf(DataFolder()), current);
    EXPECT_FALSE(fs::exists(StagingRootOf(DataFolder())));
}

TEST_F(BackupTest, AutomaticBackupsComeWeeklyAndTheNewestFiveAreKept) {
    AddUser("Casey");
    const std::string backups = BackupsFolderOf(DataFolder());
    fs::create_directories(backups + "/repair-20240101-000000");  // the repair's, left alone
    WriteFile(backups + "/Pennantry-2024-01-01.zip", "taken by hand");
    const std::time_t start = 1'700'000'000;
    constexpr std::time_t kDay = 24 * 60 * 60;
    EXPECT_TRUE(AutomaticBackupDue(backups, start));
    std::vector<std::string> taken;
    for (int week = 0; week < 7; ++week) {
        const std::time_t now = start + week * 7 * kDay;
        ASSERT_TRUE(AutomaticBackupDue(backups, now));
        taken.push_back(TakeAutomaticBackup(DataFolder(), now, [&](const std::string& target) {
            BackUpDatabase(records->Database(), "", target);
        }));
        EXPECT_FALSE(AutomaticBackupDue(backups, now + 7 * kDay - 1));
    }
    EXPECT_EQ(AutomaticBackupsIn(backups), std::vector<std::string>(taken.end() - 5, taken.end()));
    EXPECT_TRUE(fs::exists(backups + "/repair-20240101-000000"));
    EXPECT_TRUE(fs::exists(backups + "/Pennantry-2024-01-01.zip"));
}

}  // namespace
}  // namespace data::testing
