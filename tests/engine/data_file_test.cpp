/*
 * Tests the data file that RowStore writes: a 127-byte header, one 768-byte descriptor per field,
 * then fixed-size row slots. The fixture creates table "T" in an in-memory folder and reads or
 * pokes the raw bytes of T.DAT directly. The tests check header and descriptor values, record
 * sizes, the limits on a definition, the codes raised when opening a damaged file, the per-post
 * counter and its wrap-around, the chain of freed slots, the header rewrite done on each header
 * change, and Reload after a rollback.
 */
#include "engine/data_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>

#include "engine/bytes.h"
#include "engine/engine_error.h"
#include "engine/row_store.h"
#include "sample_tables.h"

namespace engine {
namespace {

using testing::Bcd;
using testing::Of;
using testing::Text;

struct DataFileTest : ::testing::Test {
    testing::MemoryFolder folder;

    // Opened without create, so the file must already exist.
    StoredFile& File(const std::string& name) { return folder.storage.OpenFile(name, "T", false); }
    RowStore Create(const TableDefinition& definition) {
        RowStore::Create(folder.storage, "T", definition);
        return RowStore(folder.storage, "T");
    }
    std::vector<uint8_t> Bytes(uint64_t offset, size_t n) {
        std::vector<uint8_t> bytes(n);
        File("T.DAT").Read(offset, bytes.data(), n);
        return bytes;
    }
    int32_t I32(uint64_t offset) { return GetI32(Bytes(offset, 4).data()); }
    uint16_t U16(uint64_t offset) { return GetU16(Bytes(offset, 2).data()); }
    void Poke(uint64_t offset, std::vector<uint8_t> bytes) {
        File("T.DAT").Write(offset, bytes.data(), bytes.size());
    }
    void PokeI32(uint64_t offset, int32_t value) {
        std::vector<uint8_t> bytes(4);
        PutI32(bytes.data(), value);
        Poke(offset, bytes);
    }
    // Where slot k starts in a table of n fields and the given record size.
    static uint64_t Slot(int fields, int record_size, int k) {
        // For Users (4 fields, 56-byte records), slot 2 starts at 127 + 3072 + 56 = 3255.
        return 127 + 768 * fields + uint64_t(k - 1) * record_size;
    }
};

// Returns 0 when the action raises no engine error.
int CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EEngineError& e) {
        return e.Code();
    }
    return 0;
}

TEST_F(DataFileTest, NewGamesTableHoldsHeaderAndDescriptorsOnly) {
    RowStore games = Create(testing::Games());
    // 127 + 31 * 768 = 23935: the header and the descriptors, with no slots yet.
    EXPECT_EQ(File("T.DAT").Size(), 23935u);
    EXPECT_EQ(Bytes(8, 1)[0], 5);        // format mark
    EXPECT_EQ(I32(4), 512);              // BLOB block size
    EXPECT_EQ(I32(9), 0);                // free-slot chain
    EXPECT_EQ(I32(13), 1);               // slots + 1
    EXPECT_EQ(I32(17), 0);               // last auto-increment value
    EXPECT_EQ(U16(21), 186);             // record size
    EXPECT_EQ(U16(23), 31);              // fields
    EXPECT_EQ(U16(25), 0);               // BLOB fields
    EXPECT_EQ(U16(107), 3);              // user version 3.1
    EXPECT_EQ(U16(109), 1);
    EXPECT_EQ(I32(112), 0);              // last BLOB id
    EXPECT_EQ(I32(116), 32700);
    EXPECT_EQ(I32(120), 0);
    // Games has no memo fields, so no BLOB file is created.
    EXPECT_FALSE(folder.fs.Exists("/db/T.BLB"));

    struct Descriptor {
        int number;
        const char* name;
        uint8_t type, subtype, size, decimals, data_bytes;
        uint16_t offset;
    } descriptors[] = {
        {1, "Year", 1, 0, 4, 0, 5, 9},
        {4, "GameDate", 2, 0, 0, 0, 4, 25},
        {5, "GameID", 6, 29, 0, 0, 4, 5},  // the auto-increment field shows offset 5
        {6, "OpponentID", 6, 0, 0, 0, 4, 30},
        {28, "Innings", 8, 0, 0, 2, 34, 140},
        {29, "Won", 4, 0, 0, 0, 2, 175},
        {31, "GameLength", 6, 0, 0, 0, 4, 181},
    };
    for (const auto& d : descriptors) {
        // Descriptor n starts at 127 + 768*(n-1). Within it, the number is at byte 0, the name
        // length at byte 2 and the name at byte 3. Bytes 84 to 89 hold type, subtype, size,
        // decimals, data bytes and the decimals again, and bytes 90-91 the offset in the slot.
        std::vector<uint8_t> b = Bytes(127 + 768 * uint64_t(d.number - 1), 768);
        SCOPED_TRACE(d.name);
        EXPECT_EQ(GetU16(&b[0]), d.number);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[3]), b[2]), d.name);
        EXPECT_EQ(b[84], d.type);
        EXPECT_EQ(b[85], d.subtype);
        EXPECT_EQ(b[86], d.size);
        EXPECT_EQ(b[87], d.decimals);
        EXPECT_EQ(b[88], d.data_bytes);
        EXPECT_EQ(b[89], d.decimals);
        EXPECT_EQ(GetU16(&b[90]), d.offset);
    }
}

TEST_F(DataFileTest, RecordSizesOfTheTables) {
    struct Case {
        const char* table;
        TableDefinition definition;
        int record_size;
        int blob_fields;
    } cases[] = {{"Users", testing::Users(), 56, 0}, {"Journal", testing::Journal(), 28, 1}};
    for (const auto& c : cases) {
        RowStore::Create(folder.storage, c.table, c.definition);
        RowStore rows(folder.storage, c.table);
        EXPECT_EQ(rows.Header().record_size, c.record_size) << c.table;
        EXPECT_EQ(rows.Header().blob_field_count, c.blob_fields) << c.table;
        EXPECT_EQ(rows.Fields().size(), c.definition.fields.size());
        EXPECT_EQ(rows.Settings().user_version, c.definition.settings.user_version);
    }
}

TEST_F(DataFileTest, RefusesDefinitionsBeyondTheLimits) {
    // Copies Users and applies one change to it, so each case breaks a single limit.
    auto with = [](std::function<void(TableDefinition&)> change) {
        TableDefinition d = testing::Users();
        change(d);
        return d;
    };
    // Builds count fields named F0, F1, ... that all share the type and size of def.
    auto many = [](int count, FieldDef def) {
        std::vector<FieldDef> fields;
        for (int i = 0; i < count; ++i) fields.push_back({"F" + std::to_string(i), def.type, def.size});
        return fields;
    };
    struct Case {
        const char* what;
        TableDefinition definition;
        int code;
    } cases[] = {
        {"no fields", with([](auto& d) { d.fields.clear(); }), 9492},
        {"1025 fields", with([&](auto& d) { d.fields = many(1025, Of("", FieldType::kInteger)); }), 9492},
        {"text of 0", with([](auto& d) { d.fields[2].size = 0; }), 9492},
        {"text of 251", with([](auto& d) { d.fields[2].size = 251; }), 9492},
        {"record over 65535", with([&](auto& d) { d.fields = many(261, Text("", 250)); }), 9477},
        {"129 memos", with([&](auto& d) { d.fields = many(129, Of("", FieldType::kMemo)); }), 9498},
        {"block size 63", with([](auto& d) { d.settings.blob_block_size = 63; }), 9498},
        {"same name in other case", with([](auto& d) { d.fields[2].name = "USER"; }), 10038},
        {"empty name", with([](auto& d) { d.fields[2].name = ""; }), 10038},
        {"31-character name", with([](auto& d) { d.fields[2].name = std::string(31, 'x'); }), 10038},
        {"name outside the code page", with([](auto& d) { d.fields[2].name = "\u4E2D"; }), 10038},
        {"33 decimals", with([](auto& d) { d.fields.push_back(Bcd("B", 33)); }), 10000},
        {"two auto-increments", with([](auto& d) { d.fields.push_back(Of("A", FieldType::kAutoInc)); }), 10000},
        {"case conversion of a boolean",
         with([](auto& d) { d.fields[3].case_conversion = CaseConversion::kUpper; }), 10000},
        {"encrypted", with([](auto& d) { d.settings.encrypted = true; }), 10498},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeOf([&] { RowStore::Create(folder.storage, "T", c.definition); }), c.code) << c.what;
    }
    // Just inside the limits.
    TableDefinition widest = with([&](auto& d) { d.fields = many(260, Text("", 250)); });
    EXPECT_EQ(CodeOf([&] { RowStore::Create(folder.storage, "T", widest); }), 0);
}

TEST_F(DataFileTest, OpeningRefusesDamagedHeaders) {
    // Descriptor 4 starts at 127 + 768*3 = 2431.
    const uint64_t kDescriptor4 = 127 + 768 * 3;
    struct Case {
        const char* what;
        uint64_t offset;
        std::vector<uint8_t> bytes;
        int code;
    } cases[] = {
        {"format mark 4", 8, {4}, 12035},
        {"encrypted", 86, {1}, 10498},
        {"1025 fields", 23, {0x01, 0x04}, 8961},
        {"no fields", 23, {0, 0}, 8961},
        {"record size off by one", 21, {57, 0}, 8961},
        {"slots beyond the file", 13, {3, 0, 0, 0}, 8961},
        {"slot count below 1", 13, {0, 0, 0, 0}, 8961},
        {"free slot beyond the slots", 9, {2, 0, 0, 0}, 8961},
        {"BLOB block size 10", 4, {10, 0, 0, 0}, 8961},
        {"description of 51", 35, {51}, 8961},
        {"field offset moved", kDescriptor4 + 90, {52, 0}, 8961},
        {"field number wrong", kDescriptor4, {5, 0}, 8961},
        {"floating point field", kDescriptor4 + 84, {7, 0}, 10000},
    };
    for (const auto& c : cases) {
        // Each case recreates the table and inserts one row, so the file holds exactly one slot
        // before the poke.
        RowStore::Create(folder.storage, "T", testing::Users());
        std::vector<Value> row{"Ann", Value(), Value(), true};
        RowStore(folder.storage, "T").InsertRow(row);
        Poke(c.offset, c.bytes);
        EXPECT_EQ(CodeOf([&] { RowStore(folder.storage, "T"); }), c.code) << c.what;
    }
    RowStore::Create(folder.storage, "T", testing::Users());
    // One byte short of the 127-byte header.
    File("T.DAT").Truncate(126);
    EXPECT_EQ(CodeOf([&] { RowStore(folder.storage, "T"); }), 8961);
    RowStore::Create(folder.storage, "T", testing::Users());
    // One byte short of the four descriptors that Users declares.
    File("T.DAT").Truncate(127 + 768 * 4 - 1);
    EXPECT_EQ(CodeOf([&] { RowStore(folder.storage, "T"); }), 8961);
}

TEST_F(DataFileTest, EveryPostTakesTheNextCounterValue) {
    // Users shows the counter in UserNum; Journal has no auto-increment field but counts too.
    struct Case {
        TableDefinition definition;
        std::vector<Value> row;
    } cases[] = {{testing::Users(), {"Ann", Value(), Value(), false}},
                 {testing::Journal(), {7, Value(), Value()}}};
    for (auto& c : cases) {
        RowStore rows = Create(c.definition);
        int size = rows.Header().record_size, fields = static_cast<int>(c.definition.fields.size());
        for (int32_t expected = 1; expected <= 3; ++expected) {
            std::vector<Value> row = c.row;
            EXPECT_EQ(rows.InsertRow(row), uint32_t(expected));
            EXPECT_EQ(Bytes(Slot(fields, size, expected), 1)[0], 0);  // holds a row
            EXPECT_EQ(I32(Slot(fields, size, expected) + 1), expected);  // its slot number
            EXPECT_EQ(I32(Slot(fields, size, expected) + 5), expected);  // its counter value
            // UserNum, field 1 of Users, is the auto-increment field and shows the counter stored
            // at slot byte 5.
            if (c.definition.fields[1].type == FieldType::kAutoInc) {
                EXPECT_EQ(row[1], Value(expected));
                EXPECT_EQ(rows.ReadRow(uint32_t(expected))[1], Value(expected));
            }
        }
        // After three posts the counter is 3, offset 13 holds 4 (three slots plus one), and the
        // file ends where slot 4 would begin.
        EXPECT_EQ(I32(17), 3);
        EXPECT_EQ(I32(13), 4);
        EXPECT_EQ(File("T.DAT").Size(), Slot(fields, size, 4));
    }
}

TEST_F(DataFileTest, CounterStartsAgainAtOneAfterTheLargestInt32) {
    RowStore users = Create(testing::Users());
    // Reload rereads the header, so the next post takes INT32_MAX and the one after it takes 1.
    PokeI32(17, INT32_MAX - 1);
    users.Reload();
    std::vector<Value> row{"Ann", Value(), Value(), false};
    users.InsertRow(row);
    EXPECT_EQ(row[1], Value(INT32_MAX));
    users.InsertRow(row);
    EXPECT_EQ(row[1], Value(1));
    EXPECT_EQ(I32(17), 1);
}

TEST_F(DataFileTest, FreedSlotsAreReusedLastFreedFirst) {
    RowStore users = Create(testing::Users());
    for (int i = 0; i < 4; ++i) {
        std::vector<Value> row{"U" + std::to_string(i), Value(), Value(), false};
        users.InsertRow(row);
    }
    // Freeing 2 and then 4 puts 4 at the head of the chain, linked to 2.
    users.DeleteRow(2);
    users.DeleteRow(4);
    EXPECT_EQ(I32(9), 4);                           // head of the chain
    EXPECT_EQ(Bytes(Slot(4, 56, 4), 1)[0], 1);      // free
    EXPECT_EQ(I32(Slot(4, 56, 4) + 1), 2);          // links to slot 2
    EXPECT_EQ(I32(Slot(4, 56, 2) + 1), 0);          // the end of the chain
    EXPECT_FALSE(users.HoldsRow(2));
    EXPECT_TRUE(users.HoldsRow(3));
    // A free slot cannot be read as a row.
    EXPECT_EQ(CodeOf([&] { users.ReadRow(4); }), 8708);

    std::vector<uint32_t> slots;
    for (int i = 0; i < 3; ++i) {
        std::vector<Value> row{"N" + std::to_string(i), Value(), Value(), false};
        slots.push_back(users.InsertRow(row));
    }
    // The free slots are taken from the head, 4 and then 2, and only then is slot 5 appended.
    EXPECT_EQ(slots, (std::vector<uint32_t>{4, 2, 5}));
    EXPECT_EQ(I32(9), 0);
    EXPECT_EQ(I32(13), 6);
    EXPECT_EQ(users.ReadRow(4)[0], Value("N0"));
    EXPECT_EQ(users.ReadRow(4)[1], Value(5));  // a reused slot still takes the next counter
}

TEST_F(DataFileTest, EachHeaderWriteRaisesTheCounterAndStampsTheTime) {
    RowStore users = Create(testing::Users());
    // These bytes are set to other values so the test can show that a header write puts back
    // 32700, 0 and 0.
    Poke(116, {0, 0, 0, 0});
    Poke(120, {9, 9, 9, 9});
    Poke(111, {1});
    int32_t before = I32(0);
    std::vector<Value> row{"Ann", Value(), Value(), false};
    users.InsertRow(row);
    EXPECT_EQ(I32(0), before + 1);
    // The count at offset 0 moves with the insert and the delete but not with this update.
    users.UpdateRow(1, {"Bob", Value(), Value(), true});  // the header does not change
    EXPECT_EQ(I32(0), before + 1);
    users.DeleteRow(1);
    EXPECT_EQ(I32(0), before + 2);
    EXPECT_EQ(I32(116), 32700);
    EXPECT_EQ(I32(120), 0);
    EXPECT_EQ(Bytes(111, 1)[0], 0);
    // Local days since 30 December 1899, minus 693594: today's day number less 2 × 693594.
    double stamp = GetF64(Bytes(27, 8).data());
    auto utc_days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    double today = utc_days.time_since_epoch().count() + 719163.0;  // day number of today (UTC)
    EXPECT_LT(stamp, 0);
    // The two-day tolerance covers the difference between local and UTC dates.
    EXPECT_NEAR(stamp + 2 * 693594.0, today, 2.0);
}

TEST_F(DataFileTest, ReloadForgetsRolledBackRows) {
    RowStore users = Create(testing::Users());
    std::vector<Value> row{"Ann", Value(), Value(), false};
    users.InsertRow(row);
    folder.storage.Commit();
    users.InsertRow(row);
    // The second insert and the delete after the commit are rolled back.
    users.DeleteRow(1);
    folder.storage.Rollback();
    // Reload rereads the header, so the slot count and free chain match the committed file.
    users.Reload();
    EXPECT_EQ(users.SlotCount(), 1u);
    EXPECT_EQ(users.Header().free_slot, 0);
    users.InsertRow(row);
    // The rolled-back post's counter value 2 is handed out again.
    EXPECT_EQ(row[1], Value(2));
}

}  // namespace
}  // namespace engine
