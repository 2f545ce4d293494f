/*
 * Checks that KeyCodec turns index values into byte strings whose plain string order is the index
 * order, for each field type. It also covers case folding, cutting text to the field's size, and a
 * field's case conversion. A composite-key fixture builds a codec over three fields listed out of
 * table order. It checks that a few leading values give a prefix of a full row key, and that such
 * a prefix bounds a range through AtOrBeforeEnd. It also checks that MakeEntry appends a slot that
 * EntrySlot and EntryKey take apart again. The last tests check which values and index definitions
 * the codec refuses, and with what error.
 */
#include "engine/key_codec.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine_error.h"

namespace engine {
namespace {

// Dereferences the parse result without checking, so only texts known to parse may be passed.
Decimal Dec(const char* text) {
    return *Decimal::Parse(text);
}

// Returns the code of the EEngineError the action throws, or 0 if it returns normally; any other
// exception escapes and fails the test.
int CodeOf(auto&& action) {
    try {
        action();
    } catch (const EEngineError& e) {
        return e.Code();
    }
    return 0;
}

// One key field per case, and its values in ascending index order; the values of one inner
// list are equal in the index.
struct OrderCase {
    // Label shown through SCOPED_TRACE when a case fails.
    const char* what;
    FieldDef field;
    // Passed as the last member of the IndexDef, which makes equal-but-for-case texts encode
    // alike.
    bool case_insensitive;
    // Every value in one inner list must encode to the same bytes, and each list must encode
    // strictly above the one before.
    std::vector<std::vector<Value>> ascending;
};

TEST(KeyCodec, ByteOrderIsTheIndexOrderOfEachType) {
    // Value() heads each list, so null must sort below every value; in the case-sensitive text
    // case "" shares null's group. "A" sorts below "A\0", so a zero byte still sorts after the end
    // of the text. "ADAM" < "Ann" < "adam" follows byte order, while the case-insensitive case
    // groups them. Decimals compare by value, whatever their scale: -1.5 and -1.50 match, and -0
    // matches 0. With size 3, "Annabel" is cut to "Ann". With kUpper, "smith" encodes as "SMITH".
    const OrderCase cases[] = {
        {"integer",
         {"N", FieldType::kInteger},
         false,
         {{Value()}, {INT32_MIN}, {-1000}, {-1}, {0}, {1}, {255}, {256}, {INT32_MAX}}},
        {"auto-increment", {"Id", FieldType::kAutoInc}, false, {{Value()}, {1}, {2}, {70000}}},
        {"date",
         {"D", FieldType::kDate},
         false,
         {{Value()}, {Date{-3}}, {Date{1}}, {Date{2}}, {Date{738000}}}},
        {"boolean", {"B", FieldType::kBoolean}, false, {{Value()}, {false}, {true}}},
        {"decimal of any scale, numerically",
         {"X", FieldType::kBcd, 0, 2},
         false,
         {{Value()},
          {Dec("-999999999999999999999999999999.99")},
          {Dec("-1.5"), Dec("-1.50")},
          {Dec("-1.49")},
          {Dec("-0.01")},
          {Dec("0"), Dec("0.00"), Dec("-0")},
          {Dec("0.5"), Dec("0.50")},
          {Dec("1.5")},
          {Dec("10")},
          {Dec("999999999999999999999999999999.99")}}},
        {"text, case-sensitive",
         {"T", FieldType::kText, 20},
         false,
         {{Value(), ""},
          {"A"},
          {std::string("A\0", 2)},
          {"ADAM"},
          {"Ann"},
          {"Anna"},
          {"Bob"},
          {"adam"},
          {"\u00c5ngstr\u00f6m"},  // Å is 0xC5 in Windows-1252
          {"\u00e9t\u00e9"}}},
        {"text, case-insensitive",
         {"T", FieldType::kText, 20},
         true,
         {{Value()},
          {"adam", "ADAM", "Adam"},
          {"Ann"},
          {"anna", "ANNA"},
          {"Bob"},
          {"zed"},
          {"\u00c4rger", "\u00e4rger"}}},  // Ä, ä: 0xC4 and 0xE4, above every ASCII letter
        {"text cut to the field's size",
         {"T", FieldType::kText, 3},
         false,
         {{"Ann", "Annabel"}, {"Anz"}}},
        {"text of an upper-case field",
         {"T", FieldType::kText, 10, 0, false, CaseConversion::kUpper},
         false,
         {{"SMITH", "smith"}, {"Smyth"}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a one-field index on the case's field, with the case's case_insensitive flag.
        KeyCodec codec({c.field}, IndexDef{"ByX", {c.field.name}, false, false, c.case_insensitive},
                       "T");
        // Group 0 has nothing below it, so the first comparison happens only from group 1 on.
        std::string previous;
        for (size_t group = 0; group < c.ascending.size(); ++group) {
            // The first value's encoding stands for the group. Because every member must equal it,
            // comparing first encodings orders whole groups.
            std::string first = codec.Encode({c.ascending[group].front()});
            if (group > 0) {
                // Strictly less, so two groups meant to differ may not collapse into one key.
                EXPECT_LT(previous, first) << "group " << group;
            }
            for (const Value& v : c.ascending[group])
                EXPECT_EQ(codec.Encode({v}), first) << "group " << group;
            previous = first;
        }
    }
}

// Fixture whose index names Name, Number, Born in that order, taken from a four-field table.
class CompositeKey : public ::testing::Test {
  protected:
    // A table of four fields and an index on three of them, not in field order.
    std::vector<FieldDef> fields{{"Notes", FieldType::kMemo},
                                 {"Born", FieldType::kDate},
                                 {"Name", FieldType::kText, 30},
                                 {"Number", FieldType::kInteger}};
    // The index names its fields in a different case from the table ("name" vs "Name"), so the
    // field lookup must ignore case. The last flag makes keys case-insensitive.
    IndexDef index{"ByName", {"name", "NUMBER", "born"}, false, true, true};
    // Declared after fields and index, so both are already built when this member is initialized.
    KeyCodec codec{fields, index, "Players"};

    // Takes a row in table field order, with Notes null, and lets EncodeRow pick the indexed
    // fields. The result is a key in index order: Name, Number, Born.
    std::string RowKey(const char* name, int32_t number, int32_t day) {
        return codec.EncodeRow({Value(), Date{day}, name, number});
    }
};

TEST_F(CompositeKey, LeadingFieldsArePrefixesAndBoundRanges) {
    // Table field positions in index order: Name is field 2, Number field 3, Born field 1.
    EXPECT_EQ(codec.FieldPositions(), (std::vector<int>{2, 3, 1}));
    std::string key = RowKey("Ann", -4, 700000);
    // Encode takes values in index order; "ann" matches the row's "Ann" because the index ignores
    // case.
    EXPECT_EQ(codec.Encode({"ann", -4, Date{700000}}), key);
    // Zero, one or two leading values each encode to a leading part of the full key.
    for (const std::vector<Value>& leading :
         std::vector<std::vector<Value>>{{}, {"ANN"}, {"ann", -4}}) {
        EXPECT_EQ(key.compare(0, codec.Encode(leading).size(), codec.Encode(leading)), 0);
    }
    // A shorter text is no prefix of a longer one: "Ann" does not match "Anna".
    std::string ann = codec.Encode({"Ann"});
    EXPECT_NE(RowKey("Anna", -4, 700000).compare(0, ann.size(), ann), 0);

    struct RangeCase {
        const char* name;
        int32_t number;
        bool within;  // at or before the end ("Ann", 3)
    } rows[] = {{"Al", 99, true},
                {"ANN", -4, true},
                {"ann", 3, true},
                {"Ann", 4, false},
                {"Anna", -9, false}};
    // The end names only Name and Number, so Born does not decide the bound. For example ("Al",
    // 99) is within because "Al" < "Ann", and ("Anna", -9) is past it because "Anna" > "Ann",
    // despite its smaller number.
    std::string end = codec.Encode({"Ann", 3});
    for (const RangeCase& r : rows) {
        EXPECT_EQ(AtOrBeforeEnd(RowKey(r.name, r.number, 1), end), r.within) << r.name << r.number;
        // The same results must hold for an entry, which carries the slot 7 after the key.
        EXPECT_EQ(AtOrBeforeEnd(MakeEntry(RowKey(r.name, r.number, 1), 7), end), r.within);
    }
    // An empty end leaves the range open, so even "Zoe" is within.
    EXPECT_TRUE(AtOrBeforeEnd(RowKey("Zoe", 1, 1), ""));
}

TEST_F(CompositeKey, EntriesOrderAsTheIndexAndCarryTheSlot) {
    // Equal case-insensitive keys order by slot, so entries (bookmarks) follow the index.
    std::vector<std::string> ascending{
        MakeEntry(RowKey("ADAM", 1, 1), 2), MakeEntry(RowKey("adam", 1, 1), 7),
        MakeEntry(RowKey("adam", 1, 1), 0x01000000), MakeEntry(RowKey("Bob", 1, 1), 1)};
    // ADAM and adam share one key, so only their slots order them. Slot 7 must sort below
    // 0x01000000, so the slot bytes must compare as the numbers do.
    for (size_t i = 1; i < ascending.size(); ++i) EXPECT_LT(ascending[i - 1], ascending[i]);
    // The slot's high byte must survive the round trip.
    EXPECT_EQ(EntrySlot(ascending[2]), 0x01000000u);
    // EntryKey drops the slot; "Bob" and "BOB" give the same key in this case-insensitive index.
    EXPECT_EQ(EntryKey(ascending[3]), RowKey("BOB", 1, 1));
}

TEST_F(CompositeKey, RefusesValuesItCannotEncode) {
    // Text given for the integer Number field is a caller error, not an engine error.
    EXPECT_THROW(codec.Encode({"Ann", "seven"}), std::invalid_argument);
    // Four values for a three-field index are refused.
    EXPECT_THROW(codec.Encode({"Ann", 7, Date{1}, 8}), std::invalid_argument);
    // A character the stored text cannot hold gives the engine's invalid-field-definition code.
    EXPECT_EQ(CodeOf([&] { codec.Encode({"\u4e2d"}); }), kInvalidFieldDefinition);
}

TEST(KeyCodec, RefusesIndexesItCannotEncode) {
    std::vector<FieldDef> fields{{"Id", FieldType::kAutoInc},
                                 {"Notes", FieldType::kMemo},
                                 {"A", FieldType::kText, 250},
                                 {"B", FieldType::kText, 250},
                                 {"C", FieldType::kText, 250}};
    // code 0 means the codec must build; otherwise named must appear in the error message.
    struct Case {
        IndexDef index;
        int code;
        const char* named;
    } cases[] = {
        {{"", {"Id"}, true, true}, 0, ""},
        {{"Two", {"A", "B"}, false}, 0, ""},
        {{"", {"Missing"}, true, true},
         kInvalidIndexField,
         "'Missing' specified for the index 'Primary'"},
        {{"ByNotes", {"Notes"}}, kInvalidIndexField, "index 'ByNotes'"},
        {{"Three", {"A", "B", "C"}}, kInvalidKeySize, "index 'Three'"},
    };
    // A wrongly built codec fails at EXPECT_EQ(c.code, 0), and a wrongly thrown error fails at the
    // code check. The cases: an index with an empty name is reported as 'Primary', a memo field
    // cannot be indexed, and three 250-character text fields exceed the key size while two do not.
    for (const Case& c : cases) {
        try {
            KeyCodec codec(fields, c.index, "T");
            EXPECT_EQ(c.code, 0) << c.named;
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
