// A data folder in a synced folder, open on two computers: the lease of the first refuses the
// second while it is fresh, and asks before a lease left by a killed process is taken over,
// so the two never both write. Two processes make the two computers, each its host name from
// PENNANTRY_HOST_NAME: a child of this test holding the folder open, and the data tool.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/file_bytes.h"
#include "data/folder_lease.h"
#include "data/schema_defs.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/temp_dir.h"
#include "tool_process.h"

namespace datatool {
namespace {

using test_files::ReadFile;

namespace fs = std::filesystem;
using data::LeaseHolder;
using data::LeaseVerdict;

// Sets the host name this process (and what it starts) takes, for the scope.
class HostName {
  public:
    explicit HostName(const char* name) { setenv("PENNANTRY_HOST_NAME", name, 1); }
    ~HostName() { unsetenv("PENNANTRY_HOST_NAME"); }
};

TEST(FolderLease, VerdictByComputerAndAge) {
    const std::time_t now = 1'000'000;
    const LeaseHolder me{"DESKTOP", 10, "boot-a", now};
    struct Case {
        const char* what;
        std::optional<LeaseHolder> found;
        LeaseVerdict verdict;
    };
    const Case cases[] = {
        {"no lease", std::nullopt, LeaseVerdict::kTake},
        {"this computer, its process gone", LeaseHolder{"DESKTOP", 99, "boot-a", now - 10},
         LeaseVerdict::kTake},
        {"this computer before a restart", LeaseHolder{"DESKTOP", 10, "boot-b", now - 5000},
         LeaseVerdict::kTake},
        {"another computer, just renewed", LeaseHolder{"LAPTOP", 10, "boot-c", now},
         LeaseVerdict::kRefuse},
        {"another computer, renewed within three minutes",
         LeaseHolder{"LAPTOP", 10, "boot-c", now - 179}, LeaseVerdict::kRefuse},
        {"another computer, three minutes old", LeaseHolder{"LAPTOP", 10, "boot-c", now - 180},
         LeaseVerdict::kAsk},
        {"another computer whose clock runs ahead", LeaseHolder{"LAPTOP", 10, "boot-c", now + 600},
         LeaseVerdict::kRefuse},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(data::JudgeLease(each.found, me), each.verdict);
    }
}

TEST(FolderLease, LeaseOfAnotherFormCountsAsNone) {
    const engine::testing::TempDir folder;
    for (const char* text : {"", "pennantry lease 1\n", "pennantry lease 1\nLAPTOP\nx\nb\n5\n",
                             "pennantry lease 1\nLAPTOP\n5\nb\n5 minutes\n",
                             "pennantry lease 1\n\n5\nb\n5\n", "another program's file\n"}) {
        SCOPED_TRACE(text);
        std::ofstream(folder.File(data::kLeaseFileName), std::ios::binary) << text;
        EXPECT_FALSE(data::ReadLease(folder.Path()).has_value());
    }
    const HostName host("DESKTOP");
    {
        const data::FolderLease lease(folder.Path());
        const std::optional<LeaseHolder> read = data::ReadLease(folder.Path());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->host, "DESKTOP");
        EXPECT_EQ(read->pid, static_cast<long>(getpid()));
    }
    EXPECT_FALSE(fs::exists(folder.File(data::kLeaseFileName)));  // a clean close removes it
}

class TwoComputers : public ::testing::Test {
  protected:
    TwoComputers() {
        fs::create_directories(Dir());
        engine::Database database("test", Dir());
        for (const data::TableSchema* schema : data::RecordBookSchemas())
            database.CreateTable(schema->table_name, schema->definition);
        std::ofstream(scratch_.File("user.csv"), std::ios::binary)
            << "User,UserNum,Password,WantPassword\nNewcomer,,,false\n";
    }
    ~TwoComputers() override { StopFirst(); }

    std::string Dir() const { return folder_.File("Data"); }

    // The first computer: a process that opens the folder as the program does (the lease,
    // then the tables, then its own lease written) and keeps it open until it is killed.
    void StartFirst() {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        first_ = fork();
        ASSERT_GE(first_, 0);
        if (first_ == 0) {
            setenv("PENNANTRY_HOST_NAME", "LAPTOP", 1);
            data::CheckLease(Dir(), {}, std::time(nullptr));
            engine::Database database("Pennantry", Dir());
            const data::FolderLease lease(Dir());
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
    }

    // Kills the first computer's process, as a crash or a power cut would end it.
    void StopFirst() {
        if (first_ <= 0) return;
        kill(first_, SIGKILL);
        waitpid(first_, nullptr, 0);
        first_ = 0;
    }

    // Makes the lease the first computer left look `age` seconds old.
    void AgeLease(std::time_t age) {
        const std::optional<LeaseHolder> lease = data::ReadLease(Dir());
        ASSERT_TRUE(lease.has_value());
        std::ofstream(folder_.File("Data/" + std::string(data::kLeaseFileName)),
                      std::ios::binary | std::ios::trunc)
            << "pennantry lease 1\n"
            << lease->host << "\n"
            << lease->pid << "\n"
            << lease->boot_id << "\n"
            << std::time(nullptr) - age << "\n";
    }

    testing::ToolOutcome Load() {
        return testing::ToolProcess({"load", Dir(), "Users", scratch_.File("user.csv")},
                                    scratch_.File("out"), scratch_.File("err"))
            .Finish();
    }

    engine::testing::TempDir folder_;
    engine::testing::TempDir scratch_;
    pid_t first_ = 0;
};

TEST_F(TwoComputers, SecondIsRefusedWhileTheFirstRunsAndAskedOnceItIsGone) {
    StartFirst();
    const HostName second("DESKTOP");
    const std::string tables = ReadFile(Dir() + "/Users.DAT");

    // While the first runs: refused, naming the first computer, by the program and the tool.
    try {
        data::CheckLease(
            Dir(), [](const std::string&) { return true; }, std::time(nullptr));
        ADD_FAILURE() << "the second computer was let in";
    } catch (const data::LeaseRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find("open on the computer LAPTOP"),
                  std::string::npos)
            << refused.what();
    }
    const testing::ToolOutcome refused = Load();
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("LAPTOP"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadFile(Dir() + "/Users.DAT"), tables);

    // Killed, its lease left five minutes old: the program asks, the tool (no one to ask)
    // refuses; a "no" leaves the folder alone, a "yes" takes it over.
    StopFirst();
    AgeLease(5 * 60);
    std::string asked;
    const auto answer = [&](bool yes) {
        return [&asked, yes](const std::string& question) {
            asked = question;
            return yes;
        };
    };
    EXPECT_THROW(data::CheckLease(Dir(), answer(false), std::time(nullptr)), data::LeaseRefused);
    EXPECT_NE(asked.find("was last used on LAPTOP at "), std::string::npos) << asked;
    EXPECT_NE(asked.find("was not closed; open anyway?"), std::string::npos) << asked;
    const testing::ToolOutcome stale = Load();
    EXPECT_EQ(stale.status, 1);
    EXPECT_NE(stale.err.find("not closed"), std::string::npos) << stale.err;
    EXPECT_EQ(ReadFile(Dir() + "/Users.DAT"), tables);
    EXPECT_NO_THROW(data::CheckLease(Dir(), answer(true), std::time(nullptr)));

    // Taken over: this computer's lease, and the tool of this computer writes.
    { const data::FolderLease lease(Dir()); }
    const testing::ToolOutcome load = Load();
    EXPECT_EQ(load.status, 0) << load.err;
}

}  // namespace
}  // namespace datatool
