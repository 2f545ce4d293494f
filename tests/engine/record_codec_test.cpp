/*
 * Checks how RowStore writes and reads rows of a nine-field table holding every field type. Values
 * must round-trip. Text is case-converted, cut to its size by character, and stored one byte per
 * character through the code page, with empty text stored as null. Values of the wrong type, or
 * that a field cannot hold, must be refused before anything is written. The fixture creates the
 * table in a folder held in memory and then opens it. Some tests compute byte offsets into
 * "Mixed.DAT" to read or overwrite stored bytes directly, so they rely on the record layout those
 * offsets assume.
 */
#include "engine/record_codec.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine_error.h"
#include "engine/row_store.h"
#include "sample_tables.h"

namespace engine {
namespace {

using testing::Bcd;
using testing::Of;
using testing::Text;

Decimal Dec(const char* text) { return Decimal::Parse(text).value(); }

// One field of each kind, in this order.
TableDefinition Mixed() {
    FieldDef upper = Text("Upper", 10);
    upper.case_conversion = CaseConversion::kUpper;
    FieldDef lower = Text("Lower", 10);
    lower.case_conversion = CaseConversion::kLower;
    // No indexes, and default table settings.
    return {{Text("Short", 4), upper, lower, Of("Day", FieldType::kDate),
             Of("Flag", FieldType::kBoolean), Of("Count", FieldType::kInteger), Bcd("Avg", 3),
             Of("Notes", FieldType::kMemo), Of("Id", FieldType::kAutoInc)},
            {},
            {}};
}

struct RecordCodecTest : ::testing::Test {
    testing::MemoryFolder folder;
    // The table must exist before the RowStore constructor opens it. The lambda does both inside
    // one member initializer, after folder is built.
    RowStore rows = [this] {
        RowStore::Create(folder.storage, "Mixed", Mixed());
        return RowStore(folder.storage, "Mixed");
    }();

    // Inserts a row and reads it back by the slot InsertRow returns.
    std::vector<Value> RoundTrip(std::vector<Value> row) {
        uint32_t slot = rows.InsertRow(row);
        return rows.ReadRow(slot);
    }
    // The stored bytes of a slot's first field (null indicator and 5 data bytes).
    std::string ShortFieldBytes(uint32_t slot) {
        std::string bytes(6, '\0');
        // Slots count from 1 and each record takes record_size bytes. The field's bytes start 9
        // bytes into the record, past a fixed leading area the test takes as given.
        uint64_t at = 127 + 768 * 9 + uint64_t(slot - 1) * rows.Header().record_size + 9;
        folder.storage.OpenFile("Mixed.DAT", "Mixed", false).Read(at, bytes.data(), bytes.size());
        return bytes;
    }
};

TEST_F(RecordCodecTest, ValuesRoundTrip) {
    std::vector<Value> row{"Ab",  "x", "Y", Date{730179}, true, -42, Dec("-0.333"),
                           std::string("\xFF\0raw", 5), Value()};
    std::vector<Value> back = RoundTrip(row);
    // Upper stores "x" as "X" and Lower stores "Y" as "y". The memo keeps raw bytes, including
    // 0xFF and a zero. The null Id becomes 1 from the counter.
    EXPECT_EQ(back, (std::vector<Value>{"Ab", "X", "y", Date{730179}, true, -42, Dec("-0.333"),
                                        std::string("\xFF\0raw", 5), 1}));
    std::vector<Value> nulls(9);
    back = RoundTrip(nulls);
    // The second insert draws 2 from the counter, so an all-null row reads back null except for
    // Id.
    nulls[8] = 2;
    EXPECT_EQ(back, nulls);
}

TEST_F(RecordCodecTest, TextIsConvertedCutAndEmptyStoredAsNull) {
    // "Baseball" is cut to Short's 4 characters. "été" fits because each é takes one stored byte,
    // so cutting counts characters, not UTF-8 bytes. The euro sign takes one stored byte as well.
    // Empty text and null both leave all six bytes zero and read back as null.
    struct Case {
        Value in;
        Value out;
        std::string stored;  // null indicator and the 5 data bytes
    } cases[] = {
        {"Baseball", "Base", std::string("\1Base\0", 6)},
        {"\u00E9t\u00E9s!", "\u00E9t\u00E9s", std::string("\1\xE9t\xE9s\0", 6)},  // cut by character
        {"\u20AC5", "\u20AC5", std::string("\1\x80" "5\0\0\0", 6)},
        {"", Value(), std::string(6, '\0')},
        {Value(), Value(), std::string(6, '\0')},
    };
    for (const auto& c : cases) {
        // All fields null except Short, so only Short's handling is tested.
        std::vector<Value> row(9);
        row[0] = c.in;
        uint32_t slot = rows.InsertRow(row);
        EXPECT_EQ(rows.ReadRow(slot)[0], c.out);
        EXPECT_EQ(ShortFieldBytes(slot), c.stored);
    }
    std::vector<Value> row(9);
    row[1] = "stra\u00DFe \u00E9\u0161";  // ß has no upper case in the code page
    row[2] = "\u00C9\u0160\u0178";
    // Upper raises é and š but leaves ß. Lower lowers É, Š and Ÿ to é, š and ÿ.
    std::vector<Value> back = RoundTrip(row);
    EXPECT_EQ(back[1], Value("STRA\u00DFE \u00C9\u0160"));
    EXPECT_EQ(back[2], Value("\u00E9\u0161\u00FF"));
}

TEST_F(RecordCodecTest, RefusesValuesItCannotStore) {
    struct Case {
        size_t field;
        Value value;
        // The first four cases expect the full message text. Codes 9731 and 9730 come from
        // decimals of 32 digits, positive and negative, which Avg cannot hold. The rest give a
        // value of the wrong type and must throw std::invalid_argument.
        int code;  // 0: std::invalid_argument
        const char* message;
    } cases[] = {
        {0, "ab\u4E2D", 10000, "Engine Error # 10000 Invalid field definition specified for the field 'Short' in the table 'Mixed' - the character '\u4E2D' (U+4E2D) cannot be stored in the field 'Short'"},
        {0, "\U0001F600", 10000, "Engine Error # 10000 Invalid field definition specified for the field 'Short' in the table 'Mixed' - the character '\U0001F600' (U+1F600) cannot be stored in the field 'Short'"},
        {0, "\xC3", 10000, "Engine Error # 10000 Invalid field definition specified for the field 'Short' in the table 'Mixed' - text that is not valid UTF-8 cannot be stored in the field 'Short'"},
        {0, std::string("a\0b", 3), 10000, "Engine Error # 10000 Invalid field definition specified for the field 'Short' in the table 'Mixed' - a zero character cannot be stored in the field 'Short'"},
        {6, Decimal::Parse("99999999999999999999999999999999").value(), 9731, nullptr},
        {6, Decimal::Parse("-99999999999999999999999999999999").value(), 9730, nullptr},
        {0, 5, 0, nullptr},
        {3, 5, 0, nullptr},
        {4, 1, 0, nullptr},
        {5, true, 0, nullptr},
        {6, 5, 0, nullptr},
        {7, 5, 0, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<Value> row(9);
        row[c.field] = c.value;
        SCOPED_TRACE(c.field);
        if (c.code == 0) {
            // CheckRow must refuse the same row without writing, and InsertRow must still refuse
            // it.
            EXPECT_THROW(rows.CheckRow(row), std::invalid_argument);
            EXPECT_THROW(rows.InsertRow(row), std::invalid_argument);
            continue;
        }
        try {
            rows.InsertRow(row);
            ADD_FAILURE() << "stored";
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), c.code);
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
    // Every refused insert left no slot behind.
    EXPECT_EQ(rows.SlotCount(), 0u);  // nothing was written
    // No failed insert advanced the auto-increment counter.
    EXPECT_EQ(rows.Header().last_counter, 0);
    // A row with 8 values for a 9-field table is refused.
    EXPECT_THROW(rows.CheckRow(std::vector<Value>(8)), std::invalid_argument);
}

TEST_F(RecordCodecTest, RequiredFieldsNeedAValue) {
    RowStore::Create(folder.storage, "Users", testing::Users());
    RowStore users(folder.storage, "Users");
    // Empty text is refused like null, since empty text is stored as null.
    for (Value user : {Value(), Value("")}) {
        std::vector<Value> row{user, Value(), Value(), false};
        try {
            users.InsertRow(row);
            ADD_FAILURE();
        } catch (const EEngineError& e) {
            EXPECT_STREQ(e.what(), "Engine Error # 9732 A value must be provided for the field 'User' in the table 'Users'");
        }
    }
}

TEST_F(RecordCodecTest, DamagedDecimalIsADataError) {
    std::vector<Value> row(9);
    row[6] = Dec("1.5");
    uint32_t slot = rows.InsertRow(row);
    // Avg: after Short(6), Upper(12), Lower(12), Day(5), Flag(3), Count(5) from offset 9.
    uint64_t digits = 127 + 768 * 9 + uint64_t(slot - 1) * rows.Header().record_size + 9 + 43 + 1 + 2;
    uint8_t bad = 0xA0;
    // Written straight into the file, past RowStore, to damage a stored decimal.
    folder.storage.OpenFile("Mixed.DAT", "Mixed", false).Write(digits, &bad, 1);
    // ReadRow must throw instead of returning a wrong number.
    try {
        rows.ReadRow(slot);
        ADD_FAILURE();
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), 8962);
    }
}

}  // namespace
}  // namespace engine
