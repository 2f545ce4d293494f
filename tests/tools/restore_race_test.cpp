// Restores racing one another and the program's start on one data folder, as real processes:
// whatever the order, the folder ends holding one archive's nine tables whole, and a process
// that says "restored" is telling the truth: the archive it names is what it put in, and the
// folder it says it kept holds what was there before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "data/backup_archive.h"
#include "data/data_backup.h"
#include "data/data_folder_check.h"
#include "data/record_book.h"
#include "data/folder_swap.h"
#include "data/schema_defs.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/temp_dir.h"
#include "tool_process.h"

namespace datatool {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 100;
const std::vector<std::string> kBooks = {"Alpha", "Bravo"};

// The one user of a record book, which tells the archives apart.
std::string UserOf(const std::string& folder) {
    engine::Database database("Read", folder, engine::DefaultFileSystem(),
                              engine::Access::kReadOnly);
    std::unique_ptr<engine::Cursor> users = database.OpenCursor("Users");
    users->First();
    return users->HasRow() ? users->Get("User").Text() : std::string();
}

// What a restore's output says it did: the archive's book, and the folder it kept.
struct Told {
    std::string book;
    std::string kept;
};

std::optional<Told> ToldBy(const testing::ToolOutcome& outcome, const std::string& book) {
    if (outcome.status != 0 || !outcome.out.starts_with("restored ")) return std::nullopt;
    const std::string marker = "kept in ";
    const size_t at = outcome.out.find(marker);
    if (at == std::string::npos) return Told{book, ""};
    std::string kept = outcome.out.substr(at + marker.size());
    kept.pop_back();  // the line's end
    return Told{book, kept};
}

class RestoreRaceTest : public ::testing::Test {
  protected:
    RestoreRaceTest() {
        for (const std::string& book : kBooks) {
            const std::string folder = scratch_.File(book);
            fs::create_directories(folder);
            {
                engine::Database database("Book", folder);
                for (const data::TableSchema* schema : data::RecordBookSchemas())
                    database.CreateTable(schema->table_name, schema->definition);
                std::unique_ptr<engine::Cursor> users = database.OpenCursor("Users");
                users->Insert();
                users->Set("User", engine::Value(book));
                users->Post();
            }
            data::WriteBackupArchive({folder, ""}, Archive(book));
        }
        Restore(kBooks[0]);
    }

    std::string Archive(const std::string& book) const { return scratch_.File(book + ".zip"); }
    std::string Data() const { return program_.File("Data"); }

    void Restore(const std::string& book) {
        const data::DataFolderLock lock(Data());
        ASSERT_EQ(data::StageRestore(lock, Archive(book), false), "");
        data::ReplaceData(lock, "");
    }

    testing::ToolProcess StartRestore(const std::string& book, int which) {
        const std::string name = "run" + std::to_string(which);
        return testing::ToolProcess({"restore", Archive(book), Data()},
                                    scratch_.File(name + ".out"), scratch_.File(name + ".err"));
    }

    // The folder holds one archive's nine tables, whole, and nothing staged or pending.
    std::string CheckedBook() {
        EXPECT_EQ(data::CheckDataFolder(Data(), data::OlderTables::kRefused), "");
        EXPECT_FALSE(fs::exists(data::StagingRootOf(Data())));
        EXPECT_FALSE(fs::exists(Data() + ".swap"));
        return UserOf(Data());
    }

    // A restore that said so put its book in place of `before`, which it kept whole.
    void ExpectTruthful(const Told& told, const std::string& before) {
        ASSERT_FALSE(told.kept.empty());
        EXPECT_EQ(data::CheckDataFolder(told.kept, data::OlderTables::kRefused), "");
        EXPECT_EQ(UserOf(told.kept), before);
    }

    void RemoveKeptFolders() {
        for (const fs::directory_entry& entry : fs::directory_iterator(program_.Path()))
            if (entry.path().filename().string().starts_with("Data-replaced-"))
                fs::remove_all(entry.path());
    }

    engine::testing::TempDir scratch_;
    engine::testing::TempDir program_;
};

TEST_F(RestoreRaceTest, TwoRestoresAtOnceEachTellTheTruth) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string before = UserOf(Data());
        testing::ToolProcess first = StartRestore(kBooks[0], 0);
        testing::ToolProcess second = StartRestore(kBooks[1], 1);
        const testing::ToolOutcome outcomes[] = {first.Finish(), second.Finish()};
        std::vector<Told> told;
        for (size_t i = 0; i < 2; ++i) {
            const std::optional<Told> said = ToldBy(outcomes[i], kBooks[i]);
            if (said)
                told.push_back(*said);
            else
                EXPECT_FALSE(outcomes[i].err.empty()) << "a refusal says why";
        }
        const std::string now = CheckedBook();
        if (told.empty()) {
            EXPECT_EQ(now, before);
        } else {
            // The one that went last is the book in use; it kept what the other put in.
            if (told.size() == 2 && told[0].book == now) std::swap(told[0], told[1]);
            EXPECT_EQ(told.back().book, now);
            ExpectTruthful(told.back(), told.size() == 2 ? told[0].book : before);
            if (told.size() == 2) ExpectTruthful(told[0], before);
        }
        RemoveKeptFolders();
    }
}

// The program's start (OpenRecordBook) against a restore; every third round begins with a
// swap a crash cut short, which the first of the two to hold the folder completes.
TEST_F(RestoreRaceTest, RestoreRacingTheProgramStartTellsTheTruth) {
    std::mt19937 random(31);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string before = UserOf(Data());
        if (round % 3 == 0) {
            const std::string other = before == kBooks[0] ? kBooks[1] : kBooks[0];
            const data::DataFolderLock lock(Data());
            ASSERT_EQ(data::StageRestore(lock, Archive(other), false), "");
            const int crash_step = 2 + round % 5;
            try {
                data::SwapInStaged(lock, "", [&](int step) {
                    if (step == crash_step) throw std::runtime_error("crash");
                });
            } catch (const std::runtime_error&) {
            }
            before = other;  // the marker is written: the swap goes through
        }
        RemoveKeptFolders();
        const std::string incoming = before == kBooks[0] ? kBooks[1] : kBooks[0];
        testing::ToolProcess restore = StartRestore(incoming, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        std::string seen;
        {
            const std::unique_ptr<data::RecordBook> started =
                data::OpenRecordBook(program_.Path(), {});
            started->UserTable().First();
            seen = started->UserTable().FieldByName("User").AsString();
        }
        const testing::ToolOutcome outcome = restore.Finish();
        const std::optional<Told> told = ToldBy(outcome, incoming);
        const std::string now = CheckedBook();
        EXPECT_TRUE(seen == before || seen == incoming) << seen;
        if (told) {
            EXPECT_EQ(now, incoming);
            ExpectTruthful(*told, before);
        } else {
            EXPECT_EQ(now, before);
            EXPECT_NE(outcome.err.find("in use"), std::string::npos) << outcome.err;
        }
        RemoveKeptFolders();
    }
}

}  // namespace
}  // namespace datatool
