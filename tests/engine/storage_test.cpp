#include "engine/storage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Two files changed together by numbered commits. File "A" holds the commit number in its
// first bytes. File "B" grows by one page per commit; every third commit also marks the page
// the commit before added, and every third one cuts B back to 100 bytes, after which the run
// is checkpointed once, so that B grows past a committed end again.
struct TwoFileWorkload {
    // What commit `number` does to B, whose size is `size`.
    struct Change {
        std::optional<uint64_t> cut;
        std::vector<std::pair<uint64_t, std::string>> writes;  // offset, bytes
    };
    static Change ChangeOfB(int number, uint64_t size) {
        if (number % 3 == 0) return {100, {}};
        Change change;
        change.writes.emplace_back(size, std::string(4096, static_cast<char>('a' + number % 26)));
        if (number % 3 == 2) change.writes.emplace_back(size - 4096 + 10, "mark" + std::to_string(number));
        return change;
    }
    static std::string ExpectedA(int commits) { return "A" + std::to_string(commits); }
    static std::string ExpectedB(int commits) {
        std::string b;
        for (int i = 1; i <= commits; ++i) {
            Change change = ChangeOfB(i, b.size());
            if (change.cut) b.resize(*change.cut);
            for (const auto& [offset, bytes] : change.writes) {
                if (b.size() < offset + bytes.size()) b.resize(offset + bytes.size(), '\0');
                b.replace(offset, bytes.size(), bytes);
            }
        }
        return b;
    }
    static void Commit(Storage& storage, int number) {
        StoredFile& a = storage.OpenFile("A", "A", true);
        StoredFile& b = storage.OpenFile("B", "B", true);
        std::string text = ExpectedA(number);
        a.Truncate(0);
        a.Write(0, text.data(), text.size());
        Change change = ChangeOfB(number, b.Size());
        if (change.cut) b.Truncate(*change.cut);
        for (const auto& [offset, bytes] : change.writes) b.Write(offset, bytes.data(), bytes.size());
        storage.Commit();
    }
    // Which commit the files show, or -1 when they disagree (a torn commit).
    static int CommitsVisible(Storage& storage) {
        StoredFile& a = storage.OpenFile("A", "A", true);
        StoredFile& b = storage.OpenFile("B", "B", true);
        if (a.Size() == 0) return b.Size() == 0 ? 0 : -1;
        int number = std::stoi(ReadAll(a).substr(1));
        return ExpectedB(number) == ReadAll(b) ? number : -1;
    }
};

// Commits are journaled as usual, or every page past the end of B goes straight into it (the
// path a large commit takes).
constexpr uint64_t kDirectWriteThresholds[] = {Storage::kDirectWriteBytes, 4096};

TEST(StorageCrash, EveryStepOfEveryCommitIsAllOrNothing) {
    constexpr int kCommits = 7;
    for (uint64_t direct_bytes : kDirectWriteThresholds) {
        for (bool power_loss : {false, true}) {
            for (long crash_step = 1;; ++crash_step) {
                FaultFileSystem fs;
                int committed = 0;
                {
                    fs.CrashAtStep(crash_step);
                    try {
                        Storage storage(fs, "/db");
                        storage.SetDirectWriteBytes(direct_bytes);
                        for (int i = 1; i <= kCommits; ++i) {
                            TwoFileWorkload::Commit(storage, i);
                            committed = i;
                            if (i == 3) storage.Checkpoint();
                        }
                    } catch (const std::exception&) {
                    }
                }
                bool crashed = fs.Crashed();
                if (power_loss) fs.PowerLoss();
                fs.ResetFaults();
                SCOPED_TRACE("crash at step " + std::to_string(crash_step) +
                             (power_loss ? " with power loss" : "") +
                             (direct_bytes == 4096 ? ", new pages straight to the file" : ""));
                Storage reopened(fs, "/db");
                int visible = TwoFileWorkload::CommitsVisible(reopened);
                ASSERT_TRUE(visible == committed || visible == committed + 1) << visible;
                // Recovery leaves B's file exactly as the commit has it: nothing a cut-short
                // write put past its end stays behind.
                ASSERT_EQ(fs.Contents("/db/B"), TwoFileWorkload::ExpectedB(visible));
                if (!crashed) {
                    EXPECT_EQ(visible, kCommits);
                    break;
                }
            }
        }
    }
}

// A disk error at any step of a large commit (once, or for the rest of it, so that cleaning
// up fails as well) reports the failure, and the commits before and after it are whole, on
// the disk too.
TEST(StorageCrash, FailedDirectCommitLeavesNothingBehind) {
    for (long failing_steps : {1, 1000}) {
        for (long offset = 1;; ++offset) {
            SCOPED_TRACE("steps " + std::to_string(offset) + " to " + std::to_string(offset + failing_steps - 1) +
                         " of the commit fail");
            FaultFileSystem fs;
            bool failed = false;
            {
                Storage storage(fs, "/db");
                storage.SetDirectWriteBytes(4096);
                TwoFileWorkload::Commit(storage, 1);
                fs.FailSteps(fs.Steps() + offset, failing_steps);
                try {
                    TwoFileWorkload::Commit(storage, 2);
                } catch (const EEngineError& e) {
                    EXPECT_EQ(e.Code(), kWriteError);
                    failed = true;
                    storage.Rollback();
                }
                fs.ResetFaults();
                if (failed) {
                    ASSERT_EQ(TwoFileWorkload::CommitsVisible(storage), 1);
                    for (int i = 2; i <= 4; ++i) {
                        TwoFileWorkload::Commit(storage, i);
                        if (i == 3) storage.Checkpoint();
                    }
                }
            }
            if (!failed) break;
            Storage reopened(fs, "/db");
            EXPECT_EQ(TwoFileWorkload::CommitsVisible(reopened), 4);
            EXPECT_EQ(fs.Contents("/db/B"), TwoFileWorkload::ExpectedB(4));
        }
    }
}

// A commit journals the bytes it changed, not the unchanged bytes between two changes in a
// page (a count at the head of an index page and an entry further on, say), and reopening
// shows both changes.
TEST(Storage, CommitJournalsOnlyTheChangedBytesOfAPage) {
    FaultFileSystem fs;
    const std::string journal = "/db/" + std::string(Storage::kJournalName);
    {
        Storage storage(fs, "/db");
        StoredFile& file = storage.OpenFile("T", "T", true);
        file.Write(0, std::string(4096, 'x').data(), 4096);
        storage.Commit();
        storage.Checkpoint();
        file.Write(0, "head", 4);
        file.Write(3000, "entry", 5);
        storage.Commit();
        std::string bytes = fs.Contents(journal);
        constexpr size_t kPayloadLength = 16 + 8;  // after the journal's header, the record's mark and salt
        uint64_t payload = 0;
        for (int i = 7; i >= 0; --i) payload = payload << 8 | static_cast<uint8_t>(bytes[kPayloadLength + i]);
        EXPECT_LT(payload, 100u);
        fs.CrashAtStep(fs.Steps() + 1);  // closing's checkpoint: the journal alone holds the commit
    }
    fs.PowerLoss();
    fs.ResetFaults();
    Storage reopened(fs, "/db");
    std::string expected(4096, 'x');
    expected.replace(0, 4, "head");
    expected.replace(3000, 5, "entry");
    EXPECT_TRUE(ReadAll(reopened.OpenFile("T", "T", false)) == expected);
}

// A commit's pages past the end of a file go to the disk once, straight into the file, when
// they come to a megabyte or more; smaller commits keep them in the journal.
TEST(Storage, LargeCommitWritesNewPagesOnce) {
    FaultFileSystem fs;
    Storage storage(fs, "/db");
    StoredFile& small = storage.OpenFile("S", "S", true);
    StoredFile& large = storage.OpenFile("L", "L", true);
    small.Write(0, "small", 5);
    storage.Commit();
    EXPECT_EQ(fs.Contents("/db/S"), "");  // in the journal only
    const std::string bulk(Storage::kDirectWriteBytes + 100, 'x');
    small.Write(0, "SMALL", 5);
    large.Write(0, bulk.data(), bulk.size());
    const uint64_t syncs = storage.SyncCount();
    storage.Commit();
    fs.PowerLoss();
    EXPECT_EQ(fs.Contents("/db/L"), bulk);
    EXPECT_EQ(fs.Contents("/db/S"), "");
    EXPECT_LT(fs.Contents("/db/Pennantry.JNL").size(), bulk.size() / 2);
    EXPECT_EQ(storage.SyncCount() - syncs, 3u);  // the cut record, the file, the commit record
    Storage reopened(fs, "/db");
    EXPECT_EQ(ReadAll(reopened.OpenFile("S", "S", false)), "SMALL");
    EXPECT_EQ(ReadAll(reopened.OpenFile("L", "L", false)), bulk);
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
