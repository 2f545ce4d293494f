// Backups, restore and import of the record book's data: a backup taken while a user is open
// reads back identically in an empty folder; a damaged or foreign archive is refused with the
// data in use untouched; an old installation's tables come in upgraded; the automatic backups
// keep the newest five; and a crash at any step of the folder swap leaves the old data or the
// new, whole.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "book_fixture.h"
#include "common/file_bytes.h"
#include "data/backup_archive.h"
#include "data/data_backup.h"
#include "data/data_folder_check.h"
#include "data/durable_files.h"
#include "data/folder_swap.h"
#include "swap_crash.h"

namespace data::testing {
namespace {

using test_files::ReadFile;
using test_files::WriteFile;

namespace fs = std::filesystem;
using engine::Value;

using Rows = std::vector<std::vector<Value>>;
// Every table's rows, every field, in primary index order.
using Contents = std::map<std::string, Rows>;
// A folder's table files and their bytes.
using FolderFiles = std::map<std::string, std::string>;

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
        for (cursor->First(); cursor->HasRow() && !cursor->Eof(); cursor->Next()) {
            std::vector<Value>& row = rows.emplace_back();
            for (size_t field = 0; field < cursor->Fields().size(); ++field)
                row.push_back(cursor->Get(static_cast<int>(field)));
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

void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A zip of one entry packed with bzip2 (method 12), made by hand: no zip writer at hand packs
// so tightly, which is what makes such an archive a bomb. Its headers tell `size` as the
// unpacked size, true or not.
void WriteBzip2Zip(const std::string& path, const std::string& name, const std::string& packed,
                   uint32_t crc, uint32_t size) {
    auto common = [&](std::string& out) {
        PutLittleEndian(out, 46, 2);    // the version needed to read bzip2
        PutLittleEndian(out, 0, 2);     // flags
        PutLittleEndian(out, 12, 2);    // bzip2
        PutLittleEndian(out, 0, 2);     // time
        PutLittleEndian(out, 0x21, 2);  // date: 1980-01-01
        PutLittleEndian(out, crc, 4);
        PutLittleEndian(out, packed.size(), 4);
        PutLittleEndian(out, size, 4);
        PutLittleEndian(out, name.size(), 2);
        PutLittleEndian(out, 0, 2);  // extra field
    };
    std::string zip;
    PutLittleEndian(zip, 0x04034b50, 4);
    common(zip);
    zip += name + packed;
    const size_t directory = zip.size();
    PutLittleEndian(zip, 0x02014b50, 4);
    PutLittleEndian(zip, 46, 2);  // made by: MS-DOS, 4.6
    common(zip);
    PutLittleEndian(zip, 0, 2);  // comment
    PutLittleEndian(zip, 0, 2);  // disk
    PutLittleEndian(zip, 0, 2);  // internal attributes
    PutLittleEndian(zip, 0, 4);  // external attributes
    PutLittleEndian(zip, 0, 4);  // the local header, at 0
    zip += name;
    const size_t directory_size = zip.size() - directory;
    PutLittleEndian(zip, 0x06054b50, 4);
    PutLittleEndian(zip, 0, 4);
    PutLittleEndian(zip, 1, 2);
    PutLittleEndian(zip, 1, 2);
    PutLittleEndian(zip, directory_size, 4);
    PutLittleEndian(zip, directory, 4);
    PutLittleEndian(zip, 0, 2);
    WriteFile(path, zip);
}

// bzip2 -9 of 100 MiB of zero bytes: 113 bytes.
const std::string kHundredMegabytesOfZeros = [] {
    const unsigned char bytes[] = {
        0x42, 0x5a, 0x68, 0x39, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x0e, 0x09, 0xe2, 0xdf, 0x01,
        0x5f, 0x8e, 0x40, 0x00, 0xc0, 0x00, 0x00, 0x08, 0x20, 0x00, 0x30, 0x80, 0x4d, 0x46, 0x42,
        0xa0, 0x25, 0xa9, 0x0a, 0x80, 0x97, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x0e, 0x09, 0xe2,
        0xdf, 0x01, 0x5f, 0x8e, 0x40, 0x00, 0xc0, 0x00, 0x00, 0x08, 0x20, 0x00, 0x30, 0x80, 0x4d,
        0x46, 0x42, 0xa0, 0x25, 0xa9, 0x0a, 0x80, 0x97, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x8a,
        0x96, 0xd7, 0xa9, 0x00, 0x64, 0x06, 0x44, 0x00, 0xc0, 0x00, 0x10, 0x00, 0x00, 0x08, 0x20,
        0x00, 0x30, 0xcc, 0x05, 0x29, 0xa6, 0x28, 0x04, 0x5b, 0x12, 0x80, 0x45, 0xe2, 0xee, 0x48,
        0xa7, 0x0a, 0x12, 0x15, 0xd4, 0x53, 0x2d, 0x60};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();
constexpr uint32_t kHundredMegabytesOfZerosCrc = 0x4b282398;

// The entries of a backup of the folder's tables, as WriteBackupArchive names them.
std::vector<std::pair<std::string, std::string>> EntriesOf(const FolderFiles& files) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [name, bytes] : files) entries.emplace_back("Data/" + name, bytes);
    return entries;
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
    const DataFolderLock lock(target);
    ASSERT_EQ(StageRestore(lock, Zip(), true), "");
    EXPECT_EQ(ReplaceData(lock, empty.File("pennantry.INI")), "");  // nothing was replaced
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
    const DataFolderLock lock(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(Zip("bad.zip"));
        EXPECT_NE(StageRestore(lock, Zip("bad.zip"), true), "");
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
    const std::string problem = StageRestore(DataFolderLock(other.File("Data")), Zip(), false);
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
    const DataFolderLock reference_lock(reference.File("Data"));
    ASSERT_EQ(StageRestore(reference_lock, Zip("new.zip"), false), "");
    SwapInStaged(reference_lock, "");
    const FolderFiles new_files = TableFilesOf(reference.File("Data"));
    ASSERT_NE(old_files, new_files);

    bool completed = false;
    for (int crash_step = 1; !completed; ++crash_step) {
        SCOPED_TRACE("crash before step " + std::to_string(crash_step));
        completed = SwapCrashingBefore(
            crash_step, target, Settings(),
            [&](const DataFolderLock& lock) { return StageRestore(lock, Zip("new.zip"), true); });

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

    // An installation of the releases before: Games stamped 3.0, without GameLength, Teams
    // stamped 2.0, the other tables as they are now.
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
        for (const TableSchema* schema : RecordBookSchemas())
            if (!database.TableExists(schema->table_name))
                database.CreateTable(schema->table_name, schema->definition);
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

    const DataFolderLock lock(DataFolder());
    ASSERT_EQ(StageImport({old_data, ""}, lock), "");
    const std::string kept = ReplaceData(lock, "");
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
    const DataFolderLock lock(DataFolder());
    EXPECT_NE(StageImport({DataFolder(), ""}, lock), "");

    const engine::testing::TempDir damaged;
    fs::copy(DataFolder(), damaged.Path());
    std::string users = ReadFile(damaged.File("Users.DAT"));
    WriteFile(damaged.File("Users.DAT"), users.substr(0, users.size() - 7));
    const FolderFiles current = TableFilesOf(DataFolder());
    EXPECT_NE(StageImport({damaged.Path(), ""}, lock), "");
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
    EXPECT_EQ(AutomaticBackupsIn(backups, start + 7 * 7 * kDay),
              std::vector<std::string>(taken.end() - 5, taken.end()));
    EXPECT_TRUE(fs::exists(backups + "/repair-20240101-000000"));
    EXPECT_TRUE(fs::exists(backups + "/Pennantry-2024-01-01.zip"));
}

// A restore takes the nine tables whole, each named exactly so, each undamaged whatever the
// structure version it is stamped with; anything else is refused with the data in use as it
// was and nothing left staged.
TEST_F(BackupTest, RestoreTakesOnlyTheNineTablesWholeAndUndamaged) {
    FillRecordBook("Casey");
    records.reset();
    const FolderFiles good = TableFilesOf(DataFolder());
    // Teams stamped as the releases before 3.0 wrote it, then damaged: the engine's check
    // reads no table of that stamp, so only the check after the upgrade can find the damage.
    const engine::testing::TempDir older;
    fs::copy(DataFolder(), older.Path());
    {
        engine::TableDefinition teams = TeamsSchema().definition;
        teams.settings.user_version = engine::UserVersion{2, 0};
        engine::Database("Older", older.Path()).AlterTable("Teams", teams);
    }
    FolderFiles older_damaged = TableFilesOf(older.Path());
    std::string& teams = older_damaged.at("Teams.DAT");
    teams.resize(teams.size() - 7);

    struct Case {
        const char* what;
        FolderFiles files;
        std::vector<std::pair<std::string, std::string>> more;  // entries beside the tables
        const char* named;                                      // what the refusal names
    };
    FolderFiles without_games = good;
    for (const char* file : {"Games.DAT", "Games.IDX", "Games.BLB"}) without_games.erase(file);
    const std::vector<Case> cases = {
        {"a table missing", without_games, {}, "Games"},
        {"only the users", {{"Users.DAT", good.at("Users.DAT")}}, {}, "missing"},
        {"a table's name in other capitals",
         good,
         {{"Data/GAMES.DAT", good.at("Games.DAT")}},
         "GAMES.DAT"},
        {"a table of no record book", good, {{"Data/Junk.DAT", good.at("Games.DAT")}}, "Junk.DAT"},
        {"a table twice", good, {{"Data/Users.DAT", good.at("Users.DAT")}}, "twice"},
        {"a damaged table of an older stamp", older_damaged, {}, "Teams"},
    };
    const DataFolderLock lock(DataFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::string>> entries = EntriesOf(c.files);
        entries.insert(entries.end(), c.more.begin(), c.more.end());
        WriteZip(Zip("bad.zip"), entries);
        const std::string problem = StageRestore(lock, Zip("bad.zip"), true);
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        EXPECT_FALSE(fs::exists(StagingRootOf(DataFolder())));
        EXPECT_EQ(TableFilesOf(DataFolder()), good);
    }

    // The same older table undamaged comes in upgraded.
    WriteBackupArchive({older.Path(), ""}, Zip("older.zip"));
    const engine::testing::TempDir elsewhere;
    const DataFolderLock elsewhere_lock(elsewhere.File("Book"));
    ASSERT_EQ(StageRestore(elsewhere_lock, Zip("older.zip"), false), "");
    ReplaceData(elsewhere_lock, "");
    EXPECT_EQ(engine::Database("Restored", elsewhere.File("Book")).ReadUserVersion("Teams"),
              (engine::UserVersion{3, 0}));
}

// An archive that unpacks to more than a backup could is refused at the limit it passes,
// named, before it has filled the disk, and nothing of it stays.
TEST_F(BackupTest, RestoreStopsAtTheUnpackingLimits) {
    FillRecordBook("Casey");
    records.reset();
    const FolderFiles good = TableFilesOf(DataFolder());
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"100 MB in 300 bytes, as its header tells",
         [](const std::string& path) {
             WriteBzip2Zip(path, "Data/Games.DAT", kHundredMegabytesOfZeros,
                           kHundredMegabytesOfZerosCrc, 100 << 20);
         },
         "more than 64 MB"},
        {"100 MB in 300 bytes, its header telling 1 KB",
         [](const std::string& path) {
             WriteBzip2Zip(path, "Data/Games.DAT", kHundredMegabytesOfZeros,
                           kHundredMegabytesOfZerosCrc, 1 << 10);
         },
         "times its packed size"},
        {"more than 64 MB in all",
         [&](const std::string& path) {
             FolderFiles padded = good;
             for (auto& [name, bytes] : padded) bytes.resize((80 << 20) / good.size());
             WriteZip(path, EntriesOf(padded));
         },
         "more than 64 MB"},
        {"more entries than a backup",
         [&](const std::string& path) {
             std::vector<std::pair<std::string, std::string>> entries(301, {"Data/", ""});
             WriteZip(path, entries);
         },
         "more than 300 entries"},
    };
    const DataFolderLock lock(DataFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(Zip("bomb.zip"));
        const std::string problem = StageRestore(lock, Zip("bomb.zip"), true);
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        EXPECT_FALSE(fs::exists(StagingRootOf(DataFolder())));
        EXPECT_EQ(TableFilesOf(DataFolder()), good);
    }
}

// Rotation counts and removes only the automatic backups this program made: whatever else
// lies in the folder under such a name is left alone and changes no due date.
TEST_F(BackupTest, AutomaticBackupsCountOnlyWhatTheProgramMade) {
    AddUser("Casey");
    const std::string backups = BackupsFolderOf(DataFolder());
    fs::create_directories(backups + "/auto-20200102-000000.zip");  // a folder
    const std::string zip_bytes = "PK\3\4 as a zip begins";
    const std::vector<std::pair<std::string, std::string>> foreign = {
        {"auto-20991231-235959.zip", zip_bytes},  // in the future
        {"auto-20991230-000000.zip", zip_bytes},
        {"auto-20991229-000000.zip", zip_bytes},
        {"auto-20991228-000000.zip", zip_bytes},
        {"auto-20991227-000000.zip", zip_bytes},
        {"auto-20240132-000000.zip", zip_bytes},  // day 32
        {"auto-20240101-250000.zip", zip_bytes},  // hour 25
        {"auto-20200101-000000.zip", "the user's own notes"},
        {"auto-2020010a-000000.zip", zip_bytes},
        {"notes.partial", "the user's"},
    };
    for (const auto& [name, bytes] : foreign) WriteFile(backups + "/" + name, bytes);
    fs::create_symlink(backups + "/auto-20991231-235959.zip",
                       backups + "/auto-20200103-000000.zip");
    WriteFile(backups + "/auto-20231101-000000.zip.partial", "a backup cut short");

    const std::time_t start = 1'700'000'000;
    constexpr std::time_t kDay = 24 * 60 * 60;
    std::vector<std::string> taken;
    for (int week = 0; week < 7; ++week) {
        const std::time_t now = start + week * 7 * kDay;
        ASSERT_TRUE(AutomaticBackupDue(backups, now));
        taken.push_back(TakeAutomaticBackup(DataFolder(), now, [&](const std::string& target) {
            BackUpDatabase(records->Database(), "", target);
        }));
        EXPECT_TRUE(fs::exists(taken.back()));
        EXPECT_FALSE(AutomaticBackupDue(backups, now + 7 * kDay - 1));
    }
    EXPECT_EQ(AutomaticBackupsIn(backups, start + 7 * 7 * kDay),
              std::vector<std::string>(taken.end() - 5, taken.end()));
    for (const auto& [name, bytes] : foreign) EXPECT_EQ(ReadFile(backups + "/" + name), bytes);
    EXPECT_TRUE(fs::is_directory(backups + "/auto-20200102-000000.zip"));
    EXPECT_TRUE(fs::is_symlink(backups + "/auto-20200103-000000.zip"));
    EXPECT_FALSE(fs::exists(backups + "/auto-20231101-000000.zip.partial"));
}

// The swap marker holds any path: a data folder whose path has a line end in it is swapped
// after a crash like any other; a marker of the earlier form of two lines, with its staged
// folder where the earlier releases put it, is still completed.
TEST_F(BackupTest, SwapCutShortCompletesWhateverThePathOrTheMarkersForm) {
    FillRecordBook("Casey");
    BackUpDatabase(records->Database(), "", Zip("new.zip"));
    records.reset();
    const FolderFiles old_files = TableFilesOf(DataFolder());
    const engine::testing::TempDir reference;
    {
        const DataFolderLock lock(reference.File("Data"));
        ASSERT_EQ(StageRestore(lock, Zip("new.zip"), false), "");
        SwapInStaged(lock, "");
    }
    const FolderFiles new_files = TableFilesOf(reference.File("Data"));

    struct Crash {};
    const engine::testing::TempDir places;
    struct Case {
        const char* what;
        std::string target;
        std::function<void(const DataFolderLock&)> cut_short_swap;
    };
    const std::vector<Case> cases = {
        {"a line end in the path", places.File("line\nend") + "/Data",
         [](const DataFolderLock& lock) {
             EXPECT_THROW(SwapInStaged(lock, "",
                                       [](int step) {
                                           if (step == 3) throw Crash{};
                                       }),
                          Crash);
         }},
        {"the earlier marker", places.File("Book"),
         [](const DataFolderLock& lock) {
             const std::string target = lock.Folder();
             fs::rename(StagedFolderOf(target), StagingRootOf(target) + "/Book");
             WriteFile(target + ".swap", target + "-replaced-20240101-000000\n\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(FolderOf(c.target));
        fs::copy(DataFolder(), c.target);
        {
            const DataFolderLock lock(c.target);
            ASSERT_EQ(StageRestore(lock, Zip("new.zip"), false), "");
            c.cut_short_swap(lock);
        }
        FinishInterruptedSwap(DataFolderLock(c.target));
        EXPECT_EQ(TableFilesOf(c.target), new_files);
        EXPECT_FALSE(fs::exists(c.target + ".swap"));
        EXPECT_FALSE(fs::exists(StagingRootOf(c.target)));
        std::vector<std::string> kept;
        for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(c.target)))
            if (entry.path().filename().string().find("-replaced-") != std::string::npos)
                kept.push_back(entry.path().string());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(TableFilesOf(kept[0]), old_files);
    }
}

// While one process changes the data folder, another waits for it or is told so; it never
// touches the staging or the marker meanwhile.
TEST_F(BackupTest, OneChangeOfTheDataFolderAtATime) {
    AddUser("Casey");
    BackUpDatabase(records->Database(), "", Zip());
    records.reset();
    auto held = std::make_unique<DataFolderLock>(DataFolder());
    ASSERT_EQ(StageRestore(*held, Zip(), false), "");
    try {
        const DataFolderLock second(DataFolder(), std::chrono::milliseconds(50));
        ADD_FAILURE() << "a second lock was taken";
    } catch (const std::runtime_error& refused) {
        EXPECT_NE(std::string(refused.what()).find("being changed by another program"),
                  std::string::npos);
    }

    // A start waits for the change under way, leaving its staging alone, and opens what it
    // leaves.
    std::thread start([&] {
        const std::unique_ptr<RecordBook> opened = OpenRecordBook(folder.Path(), {});
        EXPECT_EQ(opened->UserTable().FieldByName("User").AsString(), "Casey");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(ReplaceData(*held, ""), "");
    held.reset();
    start.join();
}

}  // namespace
}  // namespace data::testing
