// The data tool's backup and restore: what backup writes, restore puts back in a new folder
// unchanged; a damaged archive or a folder in use is refused with the data as it was; a
// writing command first completes a restore a crash cut short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/file_bytes.h"
#include "data/backup_archive.h"
#include "data/data_backup.h"
#include "data/folder_swap.h"
#include "data/schema_defs.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/temp_dir.h"
#include "run.h"

namespace datatool {
namespace {

using test_files::ReadFile;

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome RunTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

// The folder's table files with their bytes.
std::map<std::string, std::string> FilesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!data::IsTableFileName(entry.path().filename().string())) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

class BackupCommandTest : public ::testing::Test {
  protected:
    BackupCommandTest() {
        fs::create_directories(Dir());
        engine::Database database("test", Dir());
        for (const data::TableSchema* schema : data::RecordBookSchemas())
            database.CreateTable(schema->table_name, schema->definition);
        std::unique_ptr<engine::Cursor> users = database.OpenCursor("Users");
        for (const char* name : {"Casey", "Mighty"}) {
            users->Insert();
            users->Set("User", engine::Value(std::string(name)));
            users->Post();
        }
    }

    std::string Dir() const { return folder_.File("Data"); }

    engine::testing::TempDir folder_;
    engine::testing::TempDir scratch_;
};

TEST_F(BackupCommandTest, RestoreOfABackupDumpsAsTheFolderDid) {
    const std::string zip = scratch_.File("book.zip");
    const Outcome backup = RunTool({"backup", Dir(), zip});
    ASSERT_EQ(backup.status, 0) << backup.err;
    const std::string restored = scratch_.File("Restored");
    const Outcome restore = RunTool({"restore", zip, restored + "/"});
    ASSERT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(RunTool({"dump", restored, "Users"}).out, RunTool({"dump", Dir(), "Users"}).out);

    // Restoring over a folder keeps what it held beside it.
    const Outcome again = RunTool({"restore", zip, restored});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("kept in " + restored + "-replaced-"), std::string::npos) << again.out;
}

TEST_F(BackupCommandTest, DamagedArchiveOrFolderInUseIsRefusedAndNothingChanges) {
    const std::string zip = scratch_.File("book.zip");
    ASSERT_EQ(RunTool({"backup", Dir(), zip}).status, 0);
    std::ofstream(scratch_.File("bad.zip"), std::ios::binary) << "PK\3\4 not really";
    const auto before = FilesOf(Dir());

    const Outcome damaged = RunTool({"restore", scratch_.File("bad.zip"), Dir()});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("was not restored"), std::string::npos) << damaged.err;
    EXPECT_EQ(FilesOf(Dir()), before);

    const engine::Database in_use("Pennantry", Dir());
    for (const std::vector<std::string>& args : {std::vector<std::string>{"restore", zip, Dir()},
                                                 {"backup", Dir(), scratch_.File("b.zip")}}) {
        const Outcome refused = RunTool(args);
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("in use"), std::string::npos) << refused.err;
    }
    EXPECT_FALSE(fs::exists(scratch_.File("b.zip")));
    EXPECT_EQ(FilesOf(Dir()), before);
}

// A restore cut short once its marker was written is decided; a command that wrote into the
// old folder first would see its rows put aside with it by the next start.
TEST_F(BackupCommandTest, WritingCommandCompletesACutShortRestoreFirst) {
    const std::string zip = scratch_.File("book.zip");
    ASSERT_EQ(RunTool({"backup", Dir(), zip}).status, 0);
    const std::string dump = RunTool({"dump", Dir(), "Users"}).out;
    const size_t header_end = dump.find('\n') + 1;
    std::string row = dump.substr(header_end, dump.find('\n', header_end) + 1 - header_end);
    row.replace(row.find("Casey"), 5, "Newcomer");
    std::ofstream(scratch_.File("new.csv"), std::ios::binary) << dump.substr(0, header_end) << row;
    {
        const data::DataFolderLock lock(Dir());
        ASSERT_EQ(data::StageRestore(lock, zip, false), "");
        struct Crash {};
        EXPECT_THROW(data::SwapInStaged(lock, "",
                                        [](int step) {
                                            if (step == 2) throw Crash{};
                                        }),
                     Crash);
    }

    const Outcome load = RunTool({"load", Dir(), "Users", scratch_.File("new.csv")});
    ASSERT_EQ(load.status, 0) << load.err;
    data::FinishInterruptedSwap(data::DataFolderLock(Dir()));  // the program's next start
    EXPECT_NE(RunTool({"dump", Dir(), "Users"}).out.find("Newcomer"), std::string::npos);
}

// The round trip of a record book moved to a new computer: its pictures come along. Five
// pictures named (one missing, two of the same bytes, one a background), backed up, gone
// from their places, restored into another folder: every photo names a file in its Pictures
// whose bytes are the original's, and the missing one is reported and its row left as it was.
TEST_F(BackupCommandTest, PicturesComeBackBesideTheRestoredFolder) {
    const engine::testing::TempDir album;
    const std::map<std::string, std::string> pictures = {{"opening day.jpg", "jpeg bytes"},
                                                         {"same.jpg", "jpeg bytes"},
                                                         {"team.png", "png bytes"},
                                                         {"field.gif", "gif bytes"}};
    for (const auto& [name, bytes] : pictures)
        std::ofstream(album.File(name), std::ios::binary) << bytes;
    {
        engine::Database database("test", Dir());
        std::unique_ptr<engine::Cursor> photos = database.OpenCursor("Photos");
        for (const char* name : {"opening day.jpg", "same.jpg", "team.png", "missing.jpg"}) {
            photos->Insert();
            photos->Set("UserNum", engine::Value(int32_t{1}));
            photos->Set("Photo", engine::Value(album.File(name)));
            photos->Post();
        }
    }
    std::ofstream(folder_.File("pennantry.INI"), std::ios::binary)
        << "[TMainForm]\nCasey=" << album.File("field.gif") << "\n";

    const std::string zip = scratch_.File("book.zip");
    const Outcome backup = RunTool({"backup", Dir(), zip});
    ASSERT_EQ(backup.status, 0) << backup.err;
    EXPECT_NE(backup.out.find("1 picture could not be found and is not in the backup: " +
                              album.File("missing.jpg")),
              std::string::npos)
        << backup.out;
    for (const auto& [name, bytes] : pictures) fs::remove(album.File(name));

    const engine::testing::TempDir home;
    const Outcome restore = RunTool({"restore", zip, home.File("Data")});
    ASSERT_EQ(restore.status, 0) << restore.err;
    engine::Database restored("check", home.File("Data"));
    std::unique_ptr<engine::Cursor> photos = restored.OpenCursor("Photos");
    std::vector<std::string> names;
    for (photos->First(); photos->HasRow() && !photos->Eof(); photos->Next()) {
        const std::string path = photos->Get("Photo").Text();
        const std::string name = fs::path(path).filename().string();
        names.push_back(name);
        if (name == "missing.jpg") {
            EXPECT_EQ(path, album.File("missing.jpg"));
        } else {
            EXPECT_EQ(fs::path(path).parent_path(), fs::path(home.File("Pictures")));
            EXPECT_EQ(ReadFile(path), pictures.at(name)) << path;
        }
    }
    // The two of the same bytes share one brought-back file.
    EXPECT_EQ(names, (std::vector<std::string>{"opening day.jpg", "opening day.jpg", "team.png",
                                               "missing.jpg"}));
    // The settings file comes back beside the folder, its background brought back too.
    EXPECT_NE(restore.out.find("its settings file is put back as " + home.File("pennantry.INI")),
              std::string::npos)
        << restore.out;
    EXPECT_EQ(ReadFile(home.File("pennantry.INI")),
              "[TMainForm]\nCasey=" + home.File("Pictures/field.gif") + "\n");
    EXPECT_EQ(ReadFile(home.File("Pictures/field.gif")), "gif bytes");

    // Asked to keep the settings: the settings file beside the folder stays, and the
    // background's picture, named by no settings taken, is not brought.
    const engine::testing::TempDir other;
    std::ofstream(other.File("mine.INI"), std::ios::binary) << "[Tips]\nShowTips=0\n";
    const Outcome keeping = RunTool({"restore", zip, other.File("Data"), "--keep-settings"});
    ASSERT_EQ(keeping.status, 0) << keeping.err;
    EXPECT_EQ(ReadFile(other.File("mine.INI")), "[Tips]\nShowTips=0\n");
    EXPECT_FALSE(fs::exists(other.File("pennantry.INI")));
    EXPECT_FALSE(fs::exists(other.File("Pictures/field.gif")));
    EXPECT_TRUE(fs::exists(other.File("Pictures/team.png")));
}

}  // namespace
}  // namespace datatool
