#include "engine/storage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_error.h"
#include "fault_file_system.h"
#include "temp_dir.h"

namespace engine {
namespace {

std::string ReadAll(const StoredFile& file) {
    std::string out(file.Size(), '\0');
    file.Read(0, out.data(), out.size());
    return out;
}

TEST(Storage, CommitKeepsAndRollbackForgetsWrites) {
    testing::TempDir dir;
    std::string path = "T.DAT";
    {
        Storage storage(DefaultFileSystem(), dir.Path());
        StoredFile& file = storage.OpenFile(path, "T", true);
        file.Write(0, "hello", 5);
        file.Write(5000, "far", 3);  // across a page boundary, leaving a gap of zeros
        EXPECT_EQ(file.Size(), 5003u);
        storage.Commit();
        file.Write(0, "HELLO", 5);
        file.Truncate(10);
        EXPECT_EQ(ReadAll(file), std::string("HELLO") + std::string(5, '\0'));
        storage.Rollback();
        EXPECT_EQ(file.Size(), 5003u);
        EXPECT_EQ(ReadAll(file).substr(0, 5), "hello");
        EXPECT_FALSE(storage.HasPendingWrites());
    }
    Storage reopened(DefaultFileSystem(), dir.Path());
    StoredFile& file = reopened.OpenFile(path, "T", false);
    std::string all = ReadAll(file);
    EXPECT_EQ(all.size(), 5003u);
    EXPECT_EQ(all.substr(0, 5), "hello");
    EXPECT_EQ(all.substr(5, 10), std::string(10, '\0'));
    EXPECT_EQ(all.substr(5000), "far");
}

TEST(Storage, TruncatedTailReadsAsZerosWhenRegrown) {
    testing::TempDir dir;
    Storage storage(DefaultFileSystem(), dir.Path());
    StoredFile& file = storage.OpenFile("T.DAT", "T", true);
    file.Write(0, std::string(9000, 'x').data(), 9000);
    storage.Commit();
    file.Truncate(100);
    storage.Commit();
    file.Write(8999, "y", 1);
    std::string all = ReadAll(file);
    EXPECT_EQ(all.substr(0, 100), std::string(100, 'x'));
    EXPECT_EQ(all.substr(100, 8899), std::string(8899, '\0'));
}

// A cut inside a page whose bytes past the cut are zeros already keeps the page's committed
// bytes before the cut, in the file and in a reopened folder.
TEST(Storage, CutInsideAPageKeepsItsCommittedBytes) {
    testing::TempDir dir;
    std::string expected(5000, 'x');
    std::fill(expected.begin() + 4200, expected.end(), '\0');
    {
        Storage storage(DefaultFileSystem(), dir.Path());
        StoredFile& file = storage.OpenFile("T.DAT", "T", true);
        file.Write(0, expected.data(), expected.size());
        storage.Commit();
        storage.Checkpoint();  // the first version on the disk
        file.Write(4100, "new", 3);
        expected.replace(4100, 3, "new");
        storage.Commit();
        file.Truncate(4500);
        expected.resize(4500);
        storage.Commit();
        EXPECT_TRUE(ReadAll(file) == expected);
    }
    Storage reopened(DefaultFileSystem(), dir.Path());
    std::string reread = ReadAll(reopened.OpenFile("T.DAT", "T", false));
    ASSERT_EQ(reread.size(), expected.size());
    EXPECT_EQ(reread.substr(4096), expected.substr(4096));  // the page the cut lies in
    EXPECT_TRUE(reread == expected);
}

TEST(Storage, ErrorsNameTheTable) {
    testing::TempDir dir;
    Storage storage(DefaultFileSystem(), dir.Path());
    try {
        storage.OpenFile("Missing.DAT", "Missing", false);
        FAIL() << "opened a missing file";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kTableDoesNotExist);
    }
    StoredFile& file = storage.OpenFile("T.DAT", "T", true);
    char byte;
    try {
        file.Read(0, &byte, 1);
        FAIL() << "read past the end";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kReadError);
        EXPECT_NE(std::string(e.what()).find("'T'"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using testing::FaultFileSystem;

// Two files changed together by numbered commits; file "A" holds the commit number in its
// first bytes, file "B" grows by one page per commit and is cut back every third one.
struct TwoFileWorkload {
    static std::string ExpectedA(int commits) { return "A" + std::to_string(commits); }
    static uint64_t ExpectedBSize(int commits) {
        uint64_t size = 0;
        for (int i = 1; i <= commits; ++i) size = i % 3 == 0 ? 100 : size + 4096;
        return size;
    }
    static void Commit(Storage& storage, int number) {
        StoredFile& a = storage.OpenFile("A", "A", true);
        StoredFile& b = storage.OpenFile("B", "B", true);
        std::string text = ExpectedA(number);
        a.Truncate(0);
        a.Write(0, text.data(), text.size());
        if (number % 3 == 0) {
            b.Truncate(100);
        } else {
            std::string page(4096, static_cast<char>('a' + number % 26));
            b.Write(b.Size(), page.data(), page.size());
        }
        storage.Commit();
    }
    // Which commit the files show, or -1 when they disagree (a torn commit).
    static int CommitsVisible(Storage& storage) {
        StoredFile& a = storage.OpenFile("A", "A", true);
        StoredFile& b = storage.OpenFile("B", "B", true);
        if (a.Size() == 0) return b.Size() == 0 ? 0 : -1;
        std::string text(a.Size(), '\0');
        a.Read(0, text.data(), text.size());
        int number = std::stoi(text.substr(1));
        return ExpectedBSize(number) == b.Size() ? number : -1;
    }
};

TEST(StorageCrash, EveryStepOfEveryCommitIsAllOrNothing) {
    constexpr int kCommits = 7;
    for (bool power_loss : {false, true}) {
        for (long crash_step = 1;; ++crash_step) {
            FaultFileSystem fs;
            int committed = 0;
            {
                fs.CrashAtStep(crash_step);
                try {
                    Storage storage(fs, "/db");
                    for (int i = 1; i <= kCommits; ++i) {
                        TwoFileWorkload::Commit(storage, i);
                        committed = i;
                    }
                } catch (const std::exception&) {
                }
            }
            bool crashed = fs.Crashed();
            if (power_loss) fs.PowerLoss();
            fs.ResetFaults();
            Storage reopened(fs, "/db");
            int visible = TwoFileWorkload::CommitsVisible(reopened);
            SCOPED_TRACE("crash at step " + std::to_string(crash_step) +
                         (power_loss ? " with power loss" : ""));
            ASSERT_TRUE(visible == committed || visible == committed + 1) << visible;
            if (!crashed) {
                EXPECT_EQ(visible, kCommits);
                break;
            }
        }
    }
}

TEST(StorageCrash, FailedCommitReportsTheTableAndRollsBackCleanly) {
    FaultFileSystem fs;
    Storage storage(fs, "/db");
    TwoFileWorkload::Commit(storage, 1);
    fs.FailStep(fs.Steps() + 1);  // the journal write of the next commit
    try {
        TwoFileWorkload::Commit(storage, 2);
        FAIL() << "the failed write went unnoticed";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kWriteError);
    }
    storage.Rollback();
    EXPECT_EQ(TwoFileWorkload::CommitsVisible(storage), 1);
    TwoFileWorkload::Commit(storage, 2);
    fs.PowerLoss();
    Storage reopened(fs, "/db");
    EXPECT_EQ(TwoFileWorkload::CommitsVisible(reopened), 2);
}

TEST(StorageCrash, OneSyncPerCommitUntilCheckpoint) {
    FaultFileSystem fs;
    Storage storage(fs, "/db");
    uint64_t before = storage.SyncCount();
    for (int i = 1; i <= 10; ++i) TwoFileWorkload::Commit(storage, i);
    EXPECT_EQ(storage.SyncCount() - before, 10u);
}

}  // namespace
}  // namespace engine
