/*
 * Tests the table repair end to end. SetUp writes a four-slot table with one deleted row through
 * RowStore, and each test reads back the raw data, BLOB and index bytes, damages a copy, writes it
 * in place and runs RepairTable in check-only and repairing modes. A check-only run must report
 * its findings without the ', error fixed' suffix and leave every file byte-identical. A repair
 * must log each finding, keep a whole backup of the damaged files, and leave a table whose
 * readable rows match the expected list. Further tests cover crashes during a repair, random byte
 * damage and tables the repair refuses to touch.
 */
#include "engine/table_repair.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include "engine/bytes.h"
#include "engine/database.h"
#include "engine/row_store.h"
#include "engine/storage.h"
#include "engine/table_reindex.h"
#include "fault_file_system.h"
#include "sample_tables.h"

namespace engine {
namespace {

using testing::Bcd;
using testing::FaultFileSystem;
using testing::Of;
using testing::Text;

// 1200 bytes need three blocks of 494, two holding 988 and the third the last 212. With 'a' in
// block 1 and 'b' in block 2, row 'c' takes blocks 3 to 5, and the chain damages below depend on
// that.
const std::string kLongMemo(1200, 'm');  // three blocks of 494 data bytes
const std::string kFolder = "/db";

// The schema every test uses: an auto-increment number, a 10-character name, a decimal score and a
// memo, with one index over Name. SetUp creates the table from it, and every RepairTable call
// passes its indexes, so the repair judges the files against this same layout.
TableDefinition Definition() {
    IndexDef by_name{"", {"Name"}, true, true, false};
    return {{Of("Num", FieldType::kAutoInc), Text("Name", 10), Bcd("Score", 2), Of("Memo", FieldType::kMemo)},
            {by_name},
            testing::Version(3, 0)};
}

// Where things are in the files of Definition(): record size 65, slots from 3199.
constexpr size_t kRecordSize = 65;
// Byte offsets of the Name, Score and Memo fields inside one slot, added to Slot(k) by the damage
// lambdas.
constexpr size_t kName = 9, kScore = 21, kMemo = 56;
// Start of slot k, counted from 1: 127 + 3072 = 3199 for slot 1, then 65 bytes per slot, so slot 3
// begins at 3329. As the damage cases use it, byte 0 of a slot is its state, and the four bytes
// after it hold a row's record number or a free slot's next free slot.
size_t Slot(int k) { return 127 + 4 * 768 + size_t(k - 1) * kRecordSize; }
// Start of BLOB block k: block 1 at 512, block 3 at 1536. The four bytes at +4 hold the next block
// of a chain, as the chain damages write them.
size_t Block(int k) { return 512 + size_t(k - 1) * 512; }

// Writes a 32-bit value into the raw bytes with the engine's own encoder, so header counters and
// chain pointers can be set to chosen wrong values.
void Put32(std::string& bytes, size_t offset, int32_t value) {
    PutI32(reinterpret_cast<uint8_t*>(&bytes[offset]), value);
}

// Rows "a" (memo "short" in block 1), "b" (memo in block 2, deleted: slot 2 and block 2
// free), "c" (memo in blocks 3 to 5), "d" (no memo).
struct Files {
    // Raw contents of the data, BLOB and index files. When Write puts them back, an empty blb
    // means the BLOB file is removed.
    std::string dat, blb, idx;
};

// One row as the tests compare it: the Name text and the Memo value. A null memo means the row had
// none or the repair dropped an unreadable one.
struct Row {
    std::string name;
    Value memo;
    friend bool operator==(const Row&, const Row&) = default;
};
// 'd' was inserted without a memo, so its expected memo is a null Value.
const Row kA{"a", "short"}, kC{"c", kLongMemo}, kD{"d", Value()};

// One damage case: a label for the trace, an edit applied to the healthy bytes, the log lines a
// repair must produce in this order, and the rows that must remain.
struct Damage {
    const char* what;
    std::function<void(Files&)> damage;
    std::vector<std::string> log;  // as a repair writes it
    std::vector<Row> rows;         // what the repaired table holds, in slot order
};

// Cutting 5 bytes off the data file leaves slot 4 partial, so 'd' is lost and the slot count is
// corrected. Cutting 100 bytes off the BLOB file leaves block 5 partial, so 'c' keeps its row but
// loses its memo. Copying slot 1's nine memo-reference bytes into slot 4 makes 'd' point at block
// 1. The repair leaves 'd' reading 'short', and a second repair then finds nothing shared.
const Damage kDamages[] = {
    {"file cut mid-slot", [](Files& f) { f.dat.resize(f.dat.size() - 5); },
     {"Physical records not aligned on even record size boundaries, error fixed",
      "Physical record count not correct, error fixed"},
     {kA, kC}},
    {"BLOB file cut mid-block", [](Files& f) { f.blb.resize(f.blb.size() - 100); },
     {"BLOB blocks not aligned on even block size boundaries, error fixed",
      "Physical BLOB block count not correct, error fixed",
      "Broken BLOB chain in field 'Memo' of slot 3, error fixed"},
     {kA, {"c", Value()}, kD}},
    {"slot count too small", [](Files& f) { Put32(f.dat, 13, 3); },
     {"Physical record count not correct, error fixed"}, {kA, kC, kD}},
    {"free slot pointer outside the file", [](Files& f) { Put32(f.dat, 9, 99); },
     {"Invalid next free record pointer, error fixed"}, {kA, kC, kD}},
    {"wrong BLOB field count", [](Files& f) { f.dat[25] = 3; },
     {"Invalid BLOB field count in table header, error fixed"}, {kA, kC, kD}},
    {"wrong BLOB block count", [](Files& f) { Put32(f.blb, 9, 2); },
     {"Physical BLOB block count not correct, error fixed"}, {kA, kC, kD}},
    {"free block pointer outside the file", [](Files& f) { Put32(f.blb, 5, 50); },
     {"Invalid free BLOB block pointer in header, error fixed"}, {kA, kC, kD}},
    {"bad state bytes of a free slot and a row",
     [](Files& f) {
         // State 9 goes into free slot 2 and state 7 into row slot 3. Both are logged, and slot 3
         // still yields 'c' afterwards.
         f.dat[Slot(2)] = 9;
         f.dat[Slot(3)] = 7;
     },
     {"Invalid record state in slot 2, error fixed", "Invalid record state in slot 3, error fixed"},
     {kA, kC, kD}},
    {"row with another slot's number", [](Files& f) { Put32(f.dat, Slot(3) + 1, 77); },
     {"Invalid record number in slot 3, error fixed"}, {kA, kC, kD}},
    {"looping free slot chain", [](Files& f) { Put32(f.dat, Slot(2) + 1, 2); },
     {"Free record chain not correct, error fixed"}, {kA, kC, kD}},
    {"free slot chain into a row", [](Files& f) { Put32(f.dat, Slot(2) + 1, 3); },
     {"Free record chain not correct, error fixed"}, {kA, kC, kD}},
    {"looping free block chain", [](Files& f) { Put32(f.blb, Block(2) + 4, 2); },
     {"Free BLOB block chain not correct, error fixed"}, {kA, kC, kD}},
    {"memo chain leaving the file", [](Files& f) { Put32(f.blb, Block(3) + 4, 99); },
     {"Broken BLOB chain in field 'Memo' of slot 3, error fixed"}, {kA, {"c", Value()}, kD}},
    {"memo chain into another value", [](Files& f) { Put32(f.blb, Block(3) + 4, 1); },
     {"Broken BLOB chain in field 'Memo' of slot 3, error fixed"}, {kA, {"c", Value()}, kD}},
    {"memo blocks shared by two rows",
     [](Files& f) { f.dat.replace(Slot(4) + kMemo, 9, f.dat, Slot(1) + kMemo, 9); },
     {"Shared BLOB blocks in field 'Memo' of slot 4, error fixed"},
     {kA, kC, {"d", "short"}}},
    {"BLOB file missing", [](Files& f) { f.blb.clear(); },
     {"Invalid BLOB file header, error fixed",
      "Broken BLOB chain in field 'Memo' of slot 1, error fixed",
      "Broken BLOB chain in field 'Memo' of slot 3, error fixed"},
     {{"a", Value()}, {"c", Value()}, kD}},
    // The header judged against the descriptors and the slots: the reading that fits them
    // is taken, and the rows are kept as they are.
    {"field count one too low", [](Files& f) { f.dat[23] = 3; },
     {"Field count in table header not correct, error fixed"}, {kA, kC, kD}},
    {"field count one too high", [](Files& f) { f.dat[23] = 5; },
     {"Field count in table header not correct, error fixed"}, {kA, kC, kD}},
    {"field count far beyond the descriptors", [](Files& f) { f.dat[23] = 95; },
     {"Field count in table header not correct, error fixed"}, {kA, kC, kD}},
    {"no field count", [](Files& f) { f.dat[23] = 0; },
     {"Field count in table header not correct, error fixed"}, {kA, kC, kD}},
    {"record size wrong", [](Files& f) { f.dat[21] = 66; },
     {"Record size in table header not correct, error fixed"}, {kA, kC, kD}},
    {"field count and record size agreeing with each other but not with the slots",
     [](Files& f) {
         // The field count drops to 3 and the record size to 55, 10 less than the real 65, so the
         // two header values agree with each other. Only the slots show the true layout, and both
         // values are restored.
         f.dat[23] = 3;
         f.dat[21] = 55;
     },
     {"Field count in table header not correct, error fixed", "Record size in table header not correct, error fixed"},
     {kA, kC, kD}},
    {"description longer than the header holds", [](Files& f) { f.dat[35] = 60; },
     {"Description in table header too long, error fixed"}, {kA, kC, kD}},
    {"format mark damaged", [](Files& f) { f.dat[8] = 4; },
     {"Invalid format mark in table header, error fixed"}, {kA, kC, kD}},
    {"BLOB file format mark damaged", [](Files& f) { f.blb[4] = 4; },
     {"Invalid format mark in BLOB file header, error fixed"}, {kA, kC, kD}},
    {"auto-increment counter below the stored rows'", [](Files& f) { Put32(f.dat, 17, 1); },
     {"Auto-increment value in table header below a stored value, error fixed"}, {kA, kC, kD}},
    {"decimal that holds no number",
     [](Files& f) { f.dat.replace(Slot(1) + kScore + 1, 34, 34, '\xff'); },
     {"Invalid value in field 'Score' of slot 1, error fixed"}, {kA, kC, kD}},
    {"index file damaged", [](Files& f) { f.idx.replace(0, 8, "garbage!"); },
     {"Invalid index file header, error fixed"}, {kA, kC, kD}},
    {"duplicate key in the unique index",
     [](Files& f) { f.dat.replace(Slot(3) + kName + 1, 2, std::string("a\0", 2)); },
     {"Duplicate key in the index 'Primary' in slots 1 and 3, both rows kept"},
     {kA, {"a", kLongMemo}, kD}},
};

// storage is optional so a test can destroy it, which writes committed data to fs, and then open a
// fresh one over changed file contents.
struct RepairTest : ::testing::Test {
    FaultFileSystem fs;
    std::optional<Storage> storage;

    // Inserts a, b, c and d into slots 1 to 4 with numbers 1 to 4, then deletes 'b', so slot 2 and
    // its memo block become free. It rebuilds the index, commits and reopens, so fs holds exactly
    // this state.
    void SetUp() override {
        storage.emplace(fs, kFolder);
        RowStore::Create(*storage, "T", Definition());
        RowStore rows(*storage, "T");
        for (auto [name, memo] : {std::pair<const char*, Value>{"a", "short"}, {"b", "gone"},
                                  {"c", kLongMemo}, {"d", Value()}}) {
            // Value() in column 0 leaves the number to the auto-increment counter.
            std::vector<Value> row{Value(), name, Decimal::Parse("1.5").value(), memo};
            rows.InsertRow(row);
        }
        rows.DeleteRow(2);
        // Rebuilt after the delete, so the index file matches the rows left in the table.
        RebuildIndexFile(*storage, rows, Definition().indexes);
        storage->Commit();
        Reopen();
    }
    void Reopen() {
        storage.reset();  // writes every commit to the files
        storage.emplace(fs, kFolder);
    }
    std::string Path(const char* extension) { return kFolder + "/T" + extension; }
    // Takes the bytes from fs, so it shows what is really on file only after Reopen or Write.
    Files Read() { return {fs.Contents(Path(".DAT")), fs.Contents(Path(".BLB")), fs.Contents(Path(".IDX"))}; }
    // Drops the storage first so nothing it still holds lands on top of the new bytes. It removes
    // the BLOB file when blb is empty, so that case tests a missing file rather than an empty one.
    void Write(const Files& files) {
        storage.reset();
        fs.SetContents(Path(".DAT"), files.dat);
        fs.SetContents(Path(".IDX"), files.idx);
        if (files.blb.empty()) {
            fs.Remove(Path(".BLB"));
        } else {
            fs.SetContents(Path(".BLB"), files.blb);
        }
        storage.emplace(fs, kFolder);
    }
    // Lists each slot that holds a row, in slot order, as name and memo; a null name becomes an
    // empty string. RandomDamageIsSurvived expects this read to finish without throwing.
    std::vector<Row> Rows() {
        RowStore rows(*storage, "T");
        std::vector<Row> out;
        for (uint32_t slot = 1; slot <= rows.SlotCount(); ++slot) {
            if (!rows.HoldsRow(slot)) continue;
            std::vector<Value> row = rows.ReadRow(slot);
            out.push_back({row[1].IsNull() ? "" : row[1].Text(), row[3]});
        }
        return out;
    }
};

// Turns repair log lines into check-only ones by cutting the ', error fixed' suffix. Lines without
// that suffix, such as the duplicate-key finding ending 'both rows kept', pass through unchanged.
std::vector<std::string> Unfixed(std::vector<std::string> log) {
    const std::string suffix = ", error fixed";
    for (std::string& line : log) {
        if (line.ends_with(suffix)) line.resize(line.size() - suffix.size());
    }
    return log;
}

// On the untouched table, both modes must succeed with an empty log and no backup folder.
TEST_F(RepairTest, HealthyTableLogsNothing) {
    for (bool check_only : {true, false}) {
        RepairResult result = RepairTable(*storage, "T", Definition().indexes, check_only);
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.log, std::vector<std::string>{});
        EXPECT_EQ(result.backup_folder, "");  // nothing changed, nothing kept
    }
}

// A header counter lowered below the stored rows' (the last row took 4): the next row is
// numbered above every stored one even before a repair.
TEST_F(RepairTest, NoCounterValueIsHandedOutTwice) {
    // Byte 17 is the counter, as in the damage list. It is set to 1 while 'd' holds 4, yet the
    // expected numbers are 5 and then 6. So the insert goes past the stored maximum rather than
    // the header's value, and InsertRow writes the number it chose back into row[0].
    Files damaged = Read();
    Put32(damaged.dat, 17, 1);
    Write(damaged);
    RowStore rows(*storage, "T");
    std::vector<Value> row{Value(), "e", Value(), Value()};
    rows.InsertRow(row);
    EXPECT_EQ(row[0], Value(int32_t{5}));
    rows.InsertRow(row);
    EXPECT_EQ(row[0], Value(int32_t{6}));
}

// Each case starts from a fresh copy of the healthy bytes. The check-only pass must leave nothing
// pending and no byte changed; the repair pass must return a backup whose three files equal the
// damaged ones.
TEST_F(RepairTest, EachDamageIsLoggedAndFixedKeepingEveryReadableRow) {
    const Files healthy = Read();
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        Files damaged = healthy;
        d.damage(damaged);
        Write(damaged);

        RepairResult check = RepairTable(*storage, "T", Definition().indexes, true);
        EXPECT_TRUE(check.success);
        EXPECT_EQ(check.log, Unfixed(d.log));
        EXPECT_EQ(check.backup_folder, "");
        EXPECT_FALSE(storage->HasPendingWrites());
        // Reopen before Read, so the comparison sees anything the storage would have flushed.
        Reopen();
        Files after_check = Read();
        // The BLB existence check covers the missing-BLOB case, where the file must stay absent
        // after a check.
        EXPECT_TRUE(after_check.dat == damaged.dat && after_check.blb == damaged.blb &&
                    after_check.idx == damaged.idx && fs.Exists(Path(".BLB")) == !damaged.blb.empty())
            << "the check changed a file";

        RepairResult repair = RepairTable(*storage, "T", Definition().indexes, false);
        EXPECT_TRUE(repair.success);
        EXPECT_EQ(repair.log, d.log);
        // The files as they were are kept, whole.
        EXPECT_TRUE(repair.backup_folder.starts_with("/db/Backups/repair-")) << repair.backup_folder;
        EXPECT_TRUE(fs.Contents(repair.backup_folder + "/T.DAT") == damaged.dat &&
                    fs.Contents(repair.backup_folder + "/T.BLB") == damaged.blb &&
                    fs.Contents(repair.backup_folder + "/T.IDX") == damaged.idx)
            << "the backup differs from the files as they were";
        // The repair's writes stay pending until this commit.
        storage->Commit();
        Reopen();
        // Read after a commit and reopen, so these rows come from the repaired files on disk.
        EXPECT_EQ(Rows(), d.rows);
        // The files are sound: a second repair finds only what it cannot fix, and rows can
        // be added again (free slots and blocks reused).
        RowStore rows(*storage, "T");
        // A 600-byte memo spans two blocks of 494, so this insert must follow the rebuilt free
        // block chain or extend the BLOB file.
        std::vector<Value> row{Value(), "e", Value(), std::string(600, 'e')};
        rows.InsertRow(row);
        storage->Commit();
        // Only the duplicate-key finding is left as found, since both rows are kept. Every other
        // line must be gone on the second repair.
        std::vector<std::string> left;
        for (const std::string& line : d.log) {
            if (line.starts_with("Duplicate")) left.push_back(line);
        }
        EXPECT_EQ(RepairTable(*storage, "T", Definition().indexes, false).log, left);
        // Drops whatever the second repair left pending before the next case.
        storage->Rollback();
    }
}

// A repair that keeps a backup, crashed at every write and sync, with and without losing
// what was not synced: the table reopens either as it was or wholly repaired.
TEST_F(RepairTest, CrashDuringARepairLeavesTheTableAsItWasOrRepaired) {
    // Only the field count is damaged, so a check finds exactly one line before the repair and
    // none after it.
    Files damaged = Read();
    damaged.dat[23] = 3;  // the field count one too low
    const std::vector<std::string> found = {"Field count in table header not correct"};
    for (bool power_loss : {false, true}) {
        // Crash steps count up from 1. A run in which no crash fires has passed every write and
        // sync of the repair, and that ends the loop.
        for (long crash_step = 1;; ++crash_step) {
            SCOPED_TRACE("crash at step " + std::to_string(crash_step) + (power_loss ? " with power loss" : ""));
            // A fresh disk for each step, so faults and partial writes from earlier steps cannot
            // carry over.
            FaultFileSystem disk;
            disk.SetContents(Path(".DAT"), damaged.dat);
            disk.SetContents(Path(".BLB"), damaged.blb);
            disk.SetContents(Path(".IDX"), damaged.idx);
            // The crash surfaces as an exception, which is ignored. The Database is scoped to the
            // try block, so it is destroyed before the disk is inspected.
            try {
                Database db("PennantryData", kFolder, disk);
                // Steps used by opening the database are skipped, so the crash lands on the
                // repair's own writes and syncs.
                disk.CrashAtStep(disk.Steps() + crash_step);
                db.RepairTable("T", Definition().indexes);
            } catch (const std::exception&) {
            }
            bool crashed = disk.Crashed();
            // PowerLoss also discards what was written but not synced.
            if (power_loss) disk.PowerLoss();
            disk.ResetFaults();
            Database reopened("PennantryData", kFolder, disk);
            RepairResult check = reopened.RepairTable("T", Definition().indexes, true);
            ASSERT_TRUE(check.success);
            // Either the damage is still there, untouched, or the table is wholly repaired. A
            // half-repaired table would show some other log.
            ASSERT_TRUE(check.log == found || check.log.empty()) << check.log.size() << " findings";
            if (check.log.empty()) {
                auto cursor = reopened.OpenCursor("T");
                // A repaired table still holds the three rows a, c and d.
                EXPECT_EQ(cursor->RecordCount(), 3);
            }
            if (!crashed) break;
        }
    }
}

// Bytes overwritten anywhere in the data and BLOB files: the repair never fails to finish
// safely, and a table it repaired reads back whole.
TEST_F(RepairTest, RandomDamageIsSurvived) {
    // Seed 7 makes the 300 rounds the same on every run.
    const Files healthy = Read();
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        Files damaged = healthy;
        for (int i = 0; i < 4; ++i) {
            // Each of the 4 bytes goes to the data or BLOB file at random, at a random offset,
            // with a random value. The index file is left alone.
            std::string& bytes = random() % 2 ? damaged.dat : damaged.blb;
            bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        Write(damaged);
        RepairResult repair = RepairTable(*storage, "T", Definition().indexes, false);
        // A refused repair must leave nothing pending.
        if (!repair.success) {
            EXPECT_FALSE(storage->HasPendingWrites());
            continue;
        }
        storage->Commit();
        // A table the repair accepted must read back every row without throwing.
        EXPECT_NO_THROW(Rows());
    }
}

// For damage the repair cannot resolve, both modes must fail with one message, keep no backup and
// write nothing, and the files must be unchanged after reopening.
TEST_F(RepairTest, TableBeyondRepairIsLeftAsItIs) {
    const Files healthy = Read();
    struct Beyond {
        const char* what;
        std::function<void(Files&)> damage;
        const char* message;
    };
    const Beyond cases[] = {
        {"first descriptor unreadable and the field count wrong",
         [](Files& f) {
             // With the first descriptor and the field count both wrong, no reading fits. The
             // single field-count cases in kDamages are repaired, but this one is refused.
             f.dat[127] = 9;
             f.dat[23] = 3;
         },
         "Engine Error # 8961 Header information corrupt in the table 'T' - its field count, record size and field "
         "descriptors disagree and no reading of them fits the record slots, so nothing was changed"},
        {"another format mark on a header that does not agree",
         [](Files& f) {
             // A format mark of 4 on its own is repaired in kDamages. With the record size also
             // wrong, the table does not read as mark 5, so it is refused.
             f.dat[8] = 4;
             f.dat[21] = 66;
         },
         "Engine Error # 12035 The table 'T' is not the correct version - its format mark is 4 and the rest of it "
         "does not read as a table of mark 5, so nothing was changed"},
    };
    for (const Beyond& c : cases) {
        SCOPED_TRACE(c.what);
        Files damaged = healthy;
        c.damage(damaged);
        Write(damaged);
        for (bool check_only : {true, false}) {
            RepairResult result = RepairTable(*storage, "T", Definition().indexes, check_only);
            EXPECT_FALSE(result.success);
            EXPECT_EQ(result.log, std::vector<std::string>{c.message});
            EXPECT_EQ(result.backup_folder, "");
            EXPECT_FALSE(storage->HasPendingWrites());
        }
        Reopen();
        Files after = Read();
        EXPECT_TRUE(after.dat == damaged.dat && after.blb == damaged.blb && after.idx == damaged.idx);
    }
    // A table that does not exist fails with its own message and an empty index list.
    RepairResult missing = RepairTable(*storage, "Nothing", {}, false);
    EXPECT_FALSE(missing.success);
    EXPECT_EQ(missing.log, std::vector<std::string>{"Engine Error # 11010 Table 'Nothing' does not exist"});
}

}  // namespace
}  // namespace engine
