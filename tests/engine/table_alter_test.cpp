/*
 * Checks AlterTable, which rewrites table T to a new definition, against a table that Fill builds
 * in a fault-injecting file system. Each AlterTest gets fresh files, fills T, alters it and
 * compares the rows that Rows reads back slot by slot. Reopen closes and reopens the storage so
 * that results come from the files. In the options {n, b}, the tests show n becoming the table's
 * last counter and b asking for backup copies of the old files; an optional callback fills each
 * row's new values. The crash test repeats one alter with a crash at each step in turn.
 */
#include "engine/table_alter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/engine_error.h"
#include "engine/row_store.h"
#include "engine/storage.h"
#include "fault_file_system.h"
#include "sample_tables.h"

namespace engine {
namespace {

using testing::FaultFileSystem;
using testing::Of;
using testing::Text;

const char* const kFolder = "/db";
const std::string kLongMemo(1200, 'm');  // three blocks

TableDefinition OldDefinition() {
    return {{Of("Num", FieldType::kAutoInc), Text("Name", 10), Of("Memo", FieldType::kMemo)},
            {},
            testing::Version(3, 0)};
}

// The old definition with an integer "Extra" as field 2 and the user version 3.1.
TableDefinition NewDefinition() {
    // Putting Extra at position 1 shifts Name and Memo along, so every copied row gets a null in
    // slot 1, as kNewRows shows.
    TableDefinition definition = OldDefinition();
    definition.fields.insert(definition.fields.begin() + 1, Of("Extra", FieldType::kInteger));
    definition.settings.user_version = {3, 1};
    definition.indexes = {{"", {"Num"}, true, true, false}, {"ByName", {"Name"}, false, false, true}};
    return definition;
}

// Rows "a" (memo "short"), "b" (deleted), "c" (a long memo), "d" (no memo): counters 1, 3, 4
// remain, the table's counter at 4.
void Fill(Storage& storage) {
    RowStore::Create(storage, "T", OldDefinition());
    RowStore rows(storage, "T");
    // Each row goes in with a null counter that the auto-increment Num fills with 1 to 4; deleting
    // slot 2 then drops "b", and counter 2 never reappears.
    for (auto [name, memo] : {std::pair<const char*, Value>{"a", "short"}, {"b", "gone"},
                              {"c", kLongMemo}, {"d", Value()}}) {
        std::vector<Value> row{Value(), name, memo};
        rows.InsertRow(row);
    }
    rows.DeleteRow(2);
    storage.Commit();
}

// (counter, values) of every row in slot order.
std::vector<std::vector<Value>> Rows(Storage& storage) {
    RowStore rows(storage, "T");
    std::vector<std::vector<Value>> out;
    for (uint32_t slot = 1; slot <= rows.SlotCount(); ++slot) {
        if (rows.HoldsRow(slot)) out.push_back(rows.ReadRow(slot));
    }
    return out;
}

const std::vector<std::vector<Value>> kOldRows = {
    {1, "a", "short"}, {3, "c", kLongMemo}, {4, "d", Value()}};
const std::vector<std::vector<Value>> kNewRows = {
    {1, Value(), "a", "short"}, {3, Value(), "c", kLongMemo}, {4, Value(), "d", Value()}};

struct AlterTest : ::testing::Test {
    FaultFileSystem fs;
    // fs is declared first, so it exists before the Storage built on it; the optional lets Reopen
    // destroy and rebuild the Storage over the same files.
    std::optional<Storage> storage{std::in_place, fs, kFolder};

    void SetUp() override { Fill(*storage); }
    std::string Contents(const std::string& name) { return fs.Contents(std::string(kFolder) + "/" + name); }
    void Reopen() {
        storage.reset();  // writes every commit to the files
        storage.emplace(fs, kFolder);
    }
};

TEST_F(AlterTest, KeepsRowsCountersAndMemosAddsNullFieldAndStampsSettings) {
    AlterTable(*storage, "T", NewDefinition(), {42, false});
    storage->Commit();
    Reopen();
    EXPECT_EQ(Rows(*storage), kNewRows);
    RowStore rows(*storage, "T");
    EXPECT_EQ(rows.Fields().size(), 4u);
    EXPECT_EQ(rows.Fields()[1].name, "Extra");
    EXPECT_EQ(rows.Settings().user_version, (UserVersion{3, 1}));
    // The counter takes the 42 passed in, not the 4 the rows reached.
    EXPECT_EQ(rows.Header().last_counter, 42);
    TableDefinition read = ReadDefinition(*storage, "T");
    EXPECT_EQ(read.fields.size(), 4u);
    ASSERT_EQ(read.indexes.size(), 2u);
    EXPECT_EQ(read.indexes[1].name, "ByName");
    for (const char* backup : {"T.DBK", "T.IBK", "T.BBK"}) EXPECT_FALSE(fs.Exists(std::string(kFolder) + "/" + backup));

    std::vector<Value> row{Value(), 7, "e", "new"};  // the counter goes on from the value set
    rows.InsertRow(row);
    EXPECT_EQ(row[0], Value(43));
}

TEST_F(AlterTest, FillGivesEachRowItsNewValuesInTheSameChange) {
    // The callback sees each row already in the new layout, so row[1] is Extra and row[0] the
    // counter: 1, 3 and 4 become 10, 30 and 40, and one commit saves both the alter and the fill.
    AlterTable(*storage, "T", NewDefinition(), {4, false},
               [](std::vector<Value>& row) { row[1] = Value(row[0].Integer() * 10); });
    storage->Commit();
    Reopen();
    EXPECT_EQ(Rows(*storage), (std::vector<std::vector<Value>>{
                                  {1, 10, "a", "short"}, {3, 30, "c", kLongMemo}, {4, 40, "d", Value()}}));
}

TEST_F(AlterTest, DroppedFieldsGoAndTextIsCutToItsNewSize) {
    TableDefinition definition = OldDefinition();
    // Memo is dropped and the two remaining fields swap places, so each row reads back as name
    // then counter, here without a commit.
    definition.fields = {Text("NAME", 1), Of("Num", FieldType::kAutoInc)};  // names match without case
    AlterTable(*storage, "T", definition, {4, false});
    EXPECT_EQ(Rows(*storage), (std::vector<std::vector<Value>>{{"a", 1}, {"c", 3}, {"d", 4}}));
}

TEST_F(AlterTest, BackupsAreByteCopiesOfTheOldFilesWhenAsked) {
    // Reopening first puts the filled table into T.DAT and T.BLB, so the copies taken next are
    // what the backups must equal.
    Reopen();
    std::string data = Contents("T.DAT"), blobs = Contents("T.BLB");
    AlterTable(*storage, "T", NewDefinition(), {4, true});
    storage->Commit();
    Reopen();
    EXPECT_EQ(Contents("T.DBK"), data);
    EXPECT_EQ(Contents("T.BBK"), blobs);
    EXPECT_NE(Contents("T.DAT"), data);
}

TEST_F(AlterTest, RefusesBeforeWritingAnything) {
    struct Case {
        const char* what;
        std::function<void(TableDefinition&)> change;
        int code;
    };
    const Case cases[] = {
        {"a field changing type", [](TableDefinition& d) { d.fields[1] = Of("Name", FieldType::kInteger); }, kInvalidFieldDefinition},
        {"a new required field", [](TableDefinition& d) { d.fields[1].required = true; }, kValueRequired},
        {"a language not installed", [](TableDefinition& d) { d.settings.language_id = 7; }, kLanguageDriverMissing},
        {"a second auto-increment field", [](TableDefinition& d) { d.fields[1] = Of("Again", FieldType::kAutoInc); }, kInvalidFieldDefinition},
        {"an index on a missing field", [](TableDefinition& d) { d.indexes[1].fields = {"Nope"}; }, kInvalidIndexField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableDefinition definition = NewDefinition();
        c.change(definition);
        try {
            AlterTable(*storage, "T", definition, {4, true});
            ADD_FAILURE() << "altered";
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), c.code);
        }
        // A refused alter must leave no pending write, so the storage shared by all cases is
        // unchanged for the next one.
        EXPECT_FALSE(storage->HasPendingWrites());
    }
}

// A crash at any write or sync of an alter and its commit leaves the old table or the new.
TEST(AlterCrash, LeavesOldOrNewTable) {
    bool finished = false;
    // Each pass starts from fresh files and crashes one step later; the loop ends after the first
    // pass that runs to the end without a crash.
    for (long step = 1; !finished; ++step) {
        SCOPED_TRACE(step);
        FaultFileSystem fs;
        {
            Storage storage(fs, kFolder);
            // Closing this Storage before the faults are set puts the filled table on the files
            // before the alter starts.
            Fill(storage);
        }
        fs.ResetFaults();
        fs.CrashAtStep(step);
        try {
            Storage storage(fs, kFolder);
            AlterTable(storage, "T", NewDefinition(), {4, true});
            storage.Commit();
            storage.Checkpoint();
        } catch (const EEngineError&) {
        }
        finished = !fs.Crashed();
        fs.PowerLoss();
        fs.ResetFaults();
        Storage storage(fs, kFolder);
        std::vector<std::vector<Value>> rows = Rows(storage);
        EXPECT_TRUE(rows == kOldRows || rows == kNewRows);
        if (finished) {
            EXPECT_EQ(rows, kNewRows);
        }
    }
}

}  // namespace
}  // namespace engine
