#include "engine/database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/storage.h"
#include "fault_file_system.h"
#include "row_text.h"
#include "temp_dir.h"

namespace engine {
namespace {

using testing::FaultFileSystem;
using testing::RowText;

// Two tables a game save touches: players' seasons (unique key, secondary index, counter)
// and journal entries with memos.
TableDefinition SeasonsTable() {
    return {{{"UserNum", FieldType::kInteger},
             {"Year", FieldType::kText, 4},
             {"SeasonNum", FieldType::kAutoInc},
             {"UsedNum", FieldType::kInteger}},
            {{"", {"UserNum", "Year"}, true, true, false},
             {"SeasonNum", {"SeasonNum"}, false, false, false}},
            {}};
}

TableDefinition JournalTable() {
    return {
        {{"UserNum", FieldType::kInteger}, {"Date", FieldType::kDate}, {"Memo", FieldType::kMemo}},
        {{"", {"UserNum", "Date"}, true, true, true}, {"DateIndex", {"Date"}, false, false, false}},
        {}};
}

// Every row of a table in primary order, one line each; checks on the way that each index
// holds exactly the table's rows.
std::string Dump(Database& db, const std::string& table) {
    auto cursor = db.OpenCursor(table);
    std::string out;
    std::multiset<std::string> rows;
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        const std::string line = RowText(*cursor);
        out += line + "\n";
        rows.insert(line);
    }
    for (const IndexDef& index : cursor->Indexes()) {
        if (index.primary) continue;
        cursor->SwitchIndex(index.name);
        std::multiset<std::string> seen;
        for (cursor->First(); !cursor->Eof(); cursor->Next()) {
            seen.insert(RowText(*cursor));
        }
        EXPECT_EQ(seen, rows) << "index " << index.name << " of " << table
                              << " disagrees with the rows";
    }
    return out;
}

std::string DumpAll(Database& db) {
    return Dump(db, "Seasons") + "--\n" + Dump(db, "Journal");
}

void AddSeason(Cursor& c, int32_t user, const char* year) {
    c.Insert();
    c.Set("UserNum", Value(user));
    c.Set("Year", Value(year));
    c.Set("UsedNum", Value(int32_t{0}));
    c.Post();
}

void AddEntry(Cursor& c, int32_t user, int32_t day, std::string memo) {
    c.Insert();
    c.Set("UserNum", Value(user));
    c.Set("Date", Value(Date{day}));
    c.Set("Memo", Value(std::move(memo)));
    c.Post();
}

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(); }
    void Open() {
        db = std::make_unique<Database>("PennantryData", dir.Path());
        if (!db->TableExists("Seasons")) {
            db->CreateTable("Seasons", SeasonsTable());
            db->CreateTable("Journal", JournalTable());
        }
        seasons = db->OpenCursor("Seasons");
        journal = db->OpenCursor("Journal");
    }
    void Close() {
        seasons.reset();
        journal.reset();
        db.reset();
    }

    testing::TempDir dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<Cursor> seasons, journal;
};

TEST_F(DatabaseTest, TransactionRulesAndMessages) {
    EXPECT_FALSE(db->InTransaction());
    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    try {
        db->StartTransaction();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database PennantryData already has an active transaction.");
    }
    db->Commit();
    for (auto end : {&Database::Commit, &Database::Rollback}) {
        try {
            (db.get()->*end)();
            FAIL();
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.what(), "Database PennantryData has no active transaction.");
        }
    }
}

TEST_F(DatabaseTest, RollbackRestoresRowsMemosIndexesAndCounters) {
    AddSeason(*seasons, 1, "2020");
    AddEntry(*journal, 1, 700000, std::string(1000, 'a'));
    std::string before = DumpAll(*db);

    db->StartTransaction();
    AddSeason(*seasons, 1, "2021");
    AddSeason(*seasons, 2, "2019");
    seasons->First();
    seasons->Delete();
    journal->First();
    journal->Edit();
    journal->Set("Memo", Value(std::string(3000, 'b')));
    journal->Post();
    AddEntry(*journal, 2, 700001, "short");
    db->Rollback();

    EXPECT_EQ(DumpAll(*db), before);
    seasons->Last();  // cursors stay usable and show the restored rows
    EXPECT_EQ(seasons->Get("Year").Text(), "2020");
    AddSeason(*seasons, 3, "2022");  // the counter came back too: 2, not 4
    EXPECT_EQ(seasons->Get("SeasonNum").Integer(), 2);
    journal->First();
    EXPECT_EQ(journal->Get("Memo").Text(), std::string(1000, 'a'));
}

TEST_F(DatabaseTest, CommittedTransactionSurvivesReopening) {
    db->StartTransaction();
    AddSeason(*seasons, 1, "2020");
    AddEntry(*journal, 1, 700000, std::string(2000, 'x'));
    db->Commit();
    std::string after = DumpAll(*db);
    Close();
    Open();
    EXPECT_EQ(DumpAll(*db), after);
}

TEST_F(DatabaseTest, DuplicateInsideTransactionLeavesItOpen) {
    db->StartTransaction();
    AddSeason(*seasons, 1, "2020");
    EXPECT_THROW(AddSeason(*seasons, 1, "2020"), EEngineError);
    seasons->Cancel();
    EXPECT_TRUE(db->InTransaction());
    db->Commit();
    EXPECT_EQ(seasons->RecordCount(), 1);
}

TEST_F(DatabaseTest, MaintenanceNeedsTheTableClosedAndKeepsItsRows) {
    AddSeason(*seasons, 1, "2020");
    EXPECT_THROW(db->AlterTable("Seasons", SeasonsTable()), EEngineError);  // a cursor is open
    db->StartTransaction();
    seasons.reset();
    EXPECT_THROW(db->RepairTable("Seasons", SeasonsTable().indexes), EDatabaseError);
    db->Rollback();

    TableDefinition grown = SeasonsTable();
    grown.fields.insert(grown.fields.begin() + 2, FieldDef{"GameLength", FieldType::kInteger});
    grown.settings.user_version = {3, 1};
    db->AlterTable("Seasons", grown);
    EXPECT_EQ(db->ReadUserVersion("Seasons"), (UserVersion{3, 1}));
    EXPECT_EQ(db->ReadDefinition("Seasons").fields.size(), 5u);
    RepairResult check = db->RepairTable("Seasons", grown.indexes, true);
    EXPECT_TRUE(check.success);
    seasons = db->OpenCursor("Seasons");
    EXPECT_TRUE(seasons->Get("GameLength").IsNull());
    EXPECT_EQ(seasons->Get("Year").Text(), "2020");
    AddSeason(*seasons, 1, "2021");  // the counter went on from where it was
    EXPECT_EQ(seasons->Get("SeasonNum").Integer(), 2);
}

// A fill that fails part-way through the rows undoes the whole alter: fields, rows and stamp.
TEST_F(DatabaseTest, FailedAlterFillLeavesTheTableAsItWas) {
    AddSeason(*seasons, 1, "2019");
    AddSeason(*seasons, 1, "2020");
    const std::string rows = Dump(*db, "Seasons");
    seasons.reset();
    TableDefinition grown = SeasonsTable();
    grown.fields.push_back(FieldDef{"GameLength", FieldType::kInteger});
    grown.settings.user_version = {3, 1};
    int filled = 0;
    auto fill = [&](std::vector<Value>& row) {
        if (++filled == 2) throw EEngineError(kWriteError, {"Seasons"});
        row[4] = Value(int32_t{9});
    };
    EXPECT_THROW(db->AlterTable("Seasons", grown, std::nullopt, false, fill), EEngineError);
    EXPECT_EQ(db->ReadUserVersion("Seasons"), UserVersion{});
    EXPECT_EQ(db->ReadDefinition("Seasons").fields.size(), 4u);
    EXPECT_EQ(Dump(*db, "Seasons"), rows);
}

TEST_F(DatabaseTest, TableNamesNeverLeadOutOfTheFolder) {
    for (const std::string& name : std::vector<std::string>{
             "../Escaped", "sub/Table", "..", "", std::string("Nul\0x", 5), "back\\slash"}) {
        SCOPED_TRACE(name);
        for (const auto& attempt : std::vector<std::function<void()>>{
                 [&] { db->CreateTable(name, SeasonsTable()); }, [&] { db->OpenCursor(name); },
                 [&] { db->ReadUserVersion(name); }}) {
            try {
                attempt();
                ADD_FAILURE() << "accepted";
            } catch (const EEngineError& e) {
                EXPECT_EQ(e.Code(), kTableDoesNotExist);
            }
        }
    }
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(dir.Path()).parent_path() / "Escaped.DAT"));
}

// The folder lock is held by the process: a second program is refused, and a program that
// dies without closing leaves nothing behind.
TEST(DatabaseLock, SecondProcessIsRefusedAndCrashedHolderReleases) {
    testing::TempDir dir;
    auto run_child = [&](const std::function<int()>& body) {
        pid_t pid = fork();
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto try_open = [&] {
        try {
            Database other("PennantryData", dir.Path());
            return 0;
        } catch (const EEngineError& e) {
            return e.Code() == kTableLocked ? 1 : 2;
        }
    };
    {
        Database db("PennantryData", dir.Path());
        EXPECT_EQ(run_child(try_open), 1);
    }
    EXPECT_EQ(run_child([&] {
                  new Database("PennantryData", dir.Path());  // never closed: the process dies
                  _exit(0);
                  return 0;
              }),
              0);
    EXPECT_EQ(run_child(try_open), 0);
    Database again("PennantryData", dir.Path());
    // Deleting whatever the folder holds besides the tables and the journal lets no second
    // writer in.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        std::string extension = entry.path().extension().string();
        if (extension != ".DAT" && extension != ".IDX" && extension != ".BLB" && extension != ".JNL")
            std::filesystem::remove(entry.path());
    }
    EXPECT_EQ(run_child(try_open), 1);
}

// The table files alone, as a backup or another reader of the folder would take them.
FaultFileSystem TableFilesOf(FaultFileSystem& fs) {
    FaultFileSystem copy;
    for (const char* name : {"Seasons.DAT", "Seasons.IDX", "Journal.DAT", "Journal.IDX", "Journal.BLB"})
        if (fs.Exists(std::string("/db/") + name)) copy.SetContents(std::string("/db/") + name, fs.Contents(std::string("/db/") + name));
    return copy;
}

TEST(DatabaseCheckpoint, TableFilesHoldWholeTablesFromCreationOnAndCatchUpWhenIdle) {
    FaultFileSystem fs;
    Database db("PennantryData", "/db", fs);
    db.CreateTable("Seasons", SeasonsTable());
    db.CreateTable("Journal", JournalTable());
    EXPECT_FALSE(db.CheckpointIfIdle());  // nothing waits
    {
        FaultFileSystem files = TableFilesOf(fs);
        Database reader("Reader", "/db", files);
        EXPECT_EQ(Dump(reader, "Seasons"), "");
        EXPECT_EQ(Dump(reader, "Journal"), "");
    }
    auto s = db.OpenCursor("Seasons");
    auto j = db.OpenCursor("Journal");
    AddSeason(*s, 1, "2019");
    AddEntry(*j, 1, 700000, std::string(1200, 'a'));
    {
        FaultFileSystem files = TableFilesOf(fs);  // the commits wait in the journal
        Database reader("Reader", "/db", files);
        EXPECT_EQ(Dump(reader, "Seasons"), "");
    }
    db.StartTransaction();
    AddSeason(*s, 1, "2020");
    EXPECT_FALSE(db.CheckpointIfIdle());  // not while a transaction is open
    db.Rollback();
    EXPECT_TRUE(db.CheckpointIfIdle());
    EXPECT_FALSE(db.CheckpointIfIdle());
    FaultFileSystem files = TableFilesOf(fs);
    Database reader("Reader", "/db", files);
    EXPECT_EQ(DumpAll(reader), DumpAll(db));
}

// A folder opened for reading only: the journal's commits are seen, nothing is written.
TEST(DatabaseReadOnly, ReadsEveryCommitAndWritesNothing) {
    FaultFileSystem fs;
    Database db("PennantryData", "/db", fs);
    db.CreateTable("Seasons", SeasonsTable());
    db.CreateTable("Journal", JournalTable());
    auto s = db.OpenCursor("Seasons");
    auto j = db.OpenCursor("Journal");
    AddSeason(*s, 1, "2019");
    AddEntry(*j, 1, 700000, std::string(1200, 'a'));
    const std::string expected = DumpAll(db);

    // The files as a writer killed now leaves them (commits in the journal), Seasons without
    // its index file, on a disk that refuses every write.
    FaultFileSystem left;
    for (const char* name : {"Seasons.DAT", "Journal.DAT", "Journal.IDX", "Journal.BLB", "Pennantry.JNL"})
        left.SetContents(std::string("/db/") + name, fs.Contents(std::string("/db/") + name));
    left.SetReadOnly(true);
    const std::vector<IndexDef> seasons_indexes = SeasonsTable().indexes;
    {
        Database reader("Reader", "/db", left, Access::kReadOnly);
        auto cursor = reader.OpenCursor("Seasons", &seasons_indexes);  // its index built in memory
        EXPECT_EQ(DumpAll(reader), expected);
        EXPECT_TRUE(reader.RepairTable("Journal", JournalTable().indexes, true).success);
        try {
            AddSeason(*cursor, 2, "2020");
            FAIL() << "a reader changed a row";
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), kAccessDenied);
            EXPECT_NE(std::string(e.what()).find("the folder was opened for reading only"), std::string::npos);
        }
        cursor->Cancel();
        EXPECT_THROW(reader.RepairTable("Journal", JournalTable().indexes, false), EEngineError);
        EXPECT_THROW(reader.StartTransaction(), EEngineError);
    }
    EXPECT_EQ(left.Steps(), 0);
    EXPECT_FALSE(left.Exists("/db/Seasons.IDX"));

    // A writer on that disk is told which folder it may not write.
    try {
        Database writer("PennantryData", "/db", left);
        FAIL() << "opened a read-only folder for writing";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kAccessDenied);
        EXPECT_STREQ(e.what(), "Engine Error # 11013 Access denied to table 'Pennantry.JNL' - no permission to "
                               "create or change files in the folder '/db'");
    }
}

// A workload of the kind a game save makes, crashed at every write and sync in turn, with
// and without losing what was not synced. After reopening, the tables show exactly the
// state after some prefix of the completed changes, never a torn one.
class CrashWorkload {
  public:
    // Each step is one committed change (a transaction or a post on its own); rolled-back
    // transactions are steps that change nothing.
    static std::vector<std::function<void(Database&, Cursor&, Cursor&)>> Steps() {
        return {
            [](Database& db, Cursor& s, Cursor& j) {
                db.StartTransaction();
                AddSeason(s, 1, "2019");
                AddSeason(s, 1, "2020");
                AddEntry(j, 1, 700000, std::string(1200, 'a'));
                db.Commit();
            },
            [](Database&, Cursor& s, Cursor&) { AddSeason(s, 2, "2020"); },
            [](Database& db, Cursor& s, Cursor& j) {
                db.StartTransaction();
                s.First();
                s.Delete();
                AddEntry(j, 2, 700001, std::string(600, 'b'));
                db.Rollback();
            },
            [](Database& db, Cursor& s, Cursor& j) {
                db.StartTransaction();
                s.First();
                s.Edit();
                s.Set("UsedNum", Value(int32_t{5}));
                s.Post();
                j.First();
                j.Edit();
                j.Set("Memo", Value(std::string(100, 'c')));
                j.Post();
                AddEntry(j, 1, 699999, std::string(1500, 'd'));
                db.Commit();
            },
            [](Database&, Cursor&, Cursor& j) {
                j.Last();
                j.Delete();
            },
            [](Database& db, Cursor&, Cursor&) { db.CheckpointIfIdle(); },  // changes nothing
            [](Database& db, Cursor& s, Cursor& j) {
                db.StartTransaction();
                s.Last();
                s.Delete();
                j.First();
                j.Edit();
                j.Set("Memo", Value());
                j.Post();
                db.Commit();
            },
        };
    }

    // The dumps after 0, 1, 2, … completed steps, from an undisturbed run.
    static std::vector<std::string> Expected() {
        FaultFileSystem fs;
        std::vector<std::string> dumps;
        Database db("PennantryData", "/db", fs);
        db.CreateTable("Seasons", SeasonsTable());
        db.CreateTable("Journal", JournalTable());
        auto s = db.OpenCursor("Seasons");
        auto j = db.OpenCursor("Journal");
        dumps.push_back(DumpAll(db));
        for (auto& step : Steps()) {
            step(db, *s, *j);
            dumps.push_back(DumpAll(db));
        }
        return dumps;
    }
};

// The crash tests run with commits journaled as usual, and again with every page past the end
// of a file written straight into it (the path a large commit takes).
constexpr uint64_t kDirectWriteThresholds[] = {Storage::kDirectWriteBytes, 1};
std::string DirectTrace(uint64_t direct_bytes) {
    return direct_bytes == 1 ? ", new pages written straight to the files" : "";
}

TEST(DatabaseCrash, EveryTransactionIsAllOrNothing) {
    const std::vector<std::string> expected = CrashWorkload::Expected();
    const auto steps = CrashWorkload::Steps();
    for (uint64_t direct_bytes : kDirectWriteThresholds)
    for (bool power_loss : {false, true}) {
        for (long crash_step = 1;; ++crash_step) {
            FaultFileSystem fs;
            {
                Database setup("PennantryData", "/db", fs);
                setup.CreateTable("Seasons", SeasonsTable());
                setup.CreateTable("Journal", JournalTable());
            }
            size_t completed = 0;
            fs.CrashAtStep(fs.Steps() + crash_step);
            try {
                Database db("PennantryData", "/db", fs);
                db.SetDirectWriteBytes(direct_bytes);
                auto s = db.OpenCursor("Seasons");
                auto j = db.OpenCursor("Journal");
                for (auto& step : steps) {
                    step(db, *s, *j);
                    ++completed;
                }
            } catch (const std::exception&) {
            }
            bool crashed = fs.Crashed();
            if (power_loss) fs.PowerLoss();
            fs.ResetFaults();
            SCOPED_TRACE("crash at step " + std::to_string(crash_step) +
                         (power_loss ? " with power loss" : "") + DirectTrace(direct_bytes));
            Database reopened("PennantryData", "/db", fs);
            std::string state = DumpAll(reopened);
            bool before = state == expected[completed];
            bool after = completed + 1 < expected.size() && state == expected[completed + 1];
            ASSERT_TRUE(before || after) << "after " << completed << " steps:\n" << state;
            for (const auto& [table, definition] :
                 {std::pair{"Seasons", SeasonsTable()}, {"Journal", JournalTable()}}) {
                RepairResult check = reopened.RepairTable(table, definition.indexes, true);
                EXPECT_TRUE(check.success && check.log.empty())
                    << table << ": " << check.log.size() << " findings";
            }
            if (!crashed) break;
        }
    }
}

// Opening replays the journal into the table files and then restarts it. A crash during that
// recovery, with or without losing what was not synced, only means it runs again: the next
// opening shows exactly the committed state. The journal to recover is made by running the
// workload to its end and crashing the checkpoint that closing the database runs, at each
// of its steps in turn, so that the table files hold none, some or all of the commits.
TEST(DatabaseCrash, CrashDuringRecoveryOnlyRepeatsIt) {
    const std::string committed = CrashWorkload::Expected().back();
    for (uint64_t direct_bytes : kDirectWriteThresholds)
    for (long closing_step = 1;; ++closing_step) {
        FaultFileSystem crashed;
        {
            Database setup("PennantryData", "/db", crashed);
            setup.CreateTable("Seasons", SeasonsTable());
            setup.CreateTable("Journal", JournalTable());
        }
        {
            Database db("PennantryData", "/db", crashed);
            db.SetDirectWriteBytes(direct_bytes);
            auto s = db.OpenCursor("Seasons");
            auto j = db.OpenCursor("Journal");
            for (auto& step : CrashWorkload::Steps()) step(db, *s, *j);
            crashed.CrashAtStep(crashed.Steps() + closing_step);
        }
        if (!crashed.Crashed()) break;
        for (bool power_loss : {false, true}) {
            for (long recovery_step = 1;; ++recovery_step) {
                SCOPED_TRACE("closing crashed at step " + std::to_string(closing_step) +
                             ", recovery at step " + std::to_string(recovery_step) +
                             (power_loss ? " with power loss" : "") + DirectTrace(direct_bytes));
                FaultFileSystem fs = crashed.Copy();
                fs.CrashAtStep(recovery_step);
                try {
                    Database recovering("PennantryData", "/db", fs);
                } catch (const EEngineError&) {
                }
                const bool recovery_crashed = fs.Crashed();
                if (power_loss) fs.PowerLoss();
                fs.ResetFaults();
                Database reopened("PennantryData", "/db", fs);
                ASSERT_EQ(DumpAll(reopened), committed);
                for (const auto& [table, definition] :
                     {std::pair{"Seasons", SeasonsTable()}, {"Journal", JournalTable()}}) {
                    RepairResult check = reopened.RepairTable(table, definition.indexes, true);
                    EXPECT_TRUE(check.success && check.log.empty()) << table;
                }
                if (!recovery_crashed) break;
            }
        }
    }
}

TEST(DatabaseCrash, DiskErrorDuringCommitRollsBackAndKeepsStoredRows) {
    FaultFileSystem fs;
    Database db("PennantryData", "/db", fs);
    db.CreateTable("Seasons", SeasonsTable());
    auto s = db.OpenCursor("Seasons");
    AddSeason(*s, 1, "2019");
    std::string stored = Dump(db, "Seasons");

    db.StartTransaction();
    AddSeason(*s, 1, "2020");
    fs.FailStep(fs.Steps() + 1);
    try {
        db.Commit();
        FAIL() << "the failed commit was reported as success";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kWriteError);
        EXPECT_NE(std::string(e.what()).find("Seasons"), std::string::npos);
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Dump(db, "Seasons"), stored);

    fs.FailStep(fs.Steps() + 1);  // a post on its own fails the same way
    EXPECT_THROW(AddSeason(*s, 1, "2021"), EEngineError);
    s->Cancel();
    EXPECT_EQ(Dump(db, "Seasons"), stored);
}

// A commit refused because the journal could not be written or synced stays refused: the
// record it left in the journal is not replayed when the database is opened again.
TEST(DatabaseCrash, RefusedCommitIsNotReplayedOnOpening) {
    for (long failing : {1, 2}) {  // the journal record's write, then its sync
        SCOPED_TRACE(failing == 1 ? "write" : "sync");
        FaultFileSystem fs;
        std::string stored;
        {
            Database db("PennantryData", "/db", fs);
            db.CreateTable("Seasons", SeasonsTable());
            auto s = db.OpenCursor("Seasons");
            AddSeason(*s, 1, "2019");
            stored = Dump(db, "Seasons");
            db.StartTransaction();
            AddSeason(*s, 1, "2020");
            fs.FailStep(fs.Steps() + failing);
            EXPECT_THROW(db.Commit(), EEngineError);
            fs.ResetFaults();
        }
        Database reopened("PennantryData", "/db", fs);
        EXPECT_EQ(Dump(reopened, "Seasons"), stored);
    }
}

TEST(DatabaseCrash, FullDiskIsNamedAndTheJournalGivesBackWhatItTook) {
    FaultFileSystem fs;
    Database db("PennantryData", "/db", fs);
    db.CreateTable("Journal", JournalTable());
    auto j = db.OpenCursor("Journal");
    db.Checkpoint();
    const size_t journal_size = fs.Contents("/db/Pennantry.JNL").size();
    db.StartTransaction();
    for (int32_t day = 1; day <= 100; ++day) AddEntry(*j, 1, day, std::string(5000, 'x'));
    fs.FailStep(fs.Steps() + 1, ENOSPC);
    try {
        db.Commit();
        FAIL() << "the failed commit was reported as success";
    } catch (const EEngineError& e) {
        EXPECT_STREQ(e.what(), "Engine Error # 9218 Error writing to the table 'Journal' - the disk is full; "
                               "'/db/Pennantry.JNL' could not be written");
    }
    EXPECT_EQ(fs.Contents("/db/Pennantry.JNL").size(), journal_size);
    EXPECT_EQ(Dump(db, "Journal"), "");
}

// A large commit writes its new pages straight into the table files. A full disk at any step
// of it is named and loses nothing. When only that write fails (what a full disk refuses), the
// table files are as they were at once, the journal no larger; when the disk refuses even the
// clean-up, so they are once a checkpoint has run.
TEST(DatabaseCrash, FullDiskDuringALargeCommitLeavesEveryFileAsItWas) {
    const std::vector<std::string> table_files = {"/db/Journal.DAT", "/db/Journal.IDX", "/db/Journal.BLB"};
    for (long failing_steps : {1, 1000}) {
        for (long step = 1;; ++step) {
            SCOPED_TRACE("steps " + std::to_string(step) + " to " + std::to_string(step + failing_steps - 1) +
                         " of the commit fail");
            FaultFileSystem fs;
            Database db("PennantryData", "/db", fs);
            db.CreateTable("Journal", JournalTable());
            auto j = db.OpenCursor("Journal");
            AddEntry(*j, 1, 700000, std::string(100, 'a'));
            db.Checkpoint();
            const std::string rows = Dump(db, "Journal");
            std::map<std::string, std::string> before;
            for (const std::string& name : table_files) before[name] = fs.Contents(name);
            const size_t journal_size = fs.Contents("/db/Pennantry.JNL").size();
            db.StartTransaction();
            for (int32_t day = 1; day <= 250; ++day) AddEntry(*j, 1, day, std::string(5000, 'x'));
            fs.FailSteps(fs.Steps() + step, failing_steps, ENOSPC);
            try {
                db.Commit();
                break;  // the commit ran to its end before the failing step
            } catch (const EEngineError& e) {
                EXPECT_EQ(e.Code(), kWriteError);
                EXPECT_NE(std::string(e.what()).find("the disk is full"), std::string::npos) << e.what();
            }
            fs.ResetFaults();
            EXPECT_EQ(Dump(db, "Journal"), rows);
            if (failing_steps > 1) db.Checkpoint();
            for (const auto& [name, bytes] : before) EXPECT_TRUE(fs.Contents(name) == bytes) << name;
            EXPECT_EQ(fs.Contents("/db/Pennantry.JNL").size(), journal_size);
        }
    }
}

// Empty files are what a creation cut short leaves: no table, made anew on request. An empty
// data file beside a filled index file is damage and stays a table for the repair to report.
TEST(TableFiles, EmptyFilesAreAnUnfinishedCreationFilledOnesAreATable) {
    FaultFileSystem made;
    {
        Database db("PennantryData", "/db", made);
        db.CreateTable("Seasons", SeasonsTable());
    }
    const std::string index = made.Contents("/db/Seasons.IDX");
    ASSERT_FALSE(index.empty());

    FaultFileSystem cut_short;
    cut_short.SetContents("/db/Seasons.DAT", "");
    cut_short.SetContents("/db/Seasons.IDX", "");
    {
        Database db("PennantryData", "/db", cut_short);
        EXPECT_FALSE(db.TableExists("Seasons"));
        db.CreateTable("Seasons", SeasonsTable());
        EXPECT_TRUE(db.TableExists("Seasons"));
        EXPECT_EQ(db.ReadUserVersion("Seasons").major, SeasonsTable().settings.user_version.major);
    }

    FaultFileSystem damaged;
    damaged.SetContents("/db/Seasons.DAT", "");
    damaged.SetContents("/db/Seasons.IDX", index);
    Database db("PennantryData", "/db", damaged);
    EXPECT_TRUE(db.TableExists("Seasons"));
    EXPECT_THROW(db.CreateTable("Seasons", SeasonsTable()), EEngineError);
    EXPECT_EQ(damaged.Contents("/db/Seasons.IDX"), index);
}

}  // namespace
}  // namespace engine
