/*
 * Parses text into an engine value of a field's type with FieldValue, then writes it back with
 * CellOf. Accepted text must come back in its written form, which may be normalised. Text that is
 * no value of the field must throw DataError.
 */
#include "field_value.h"

#include <gtest/gtest.h>

#include "cell.h"
#include "errors.h"

namespace datatool {
namespace {

using engine::FieldDef;
using engine::FieldType;

// The limit of 4 is checked against characters rather than bytes, so Café passes and Cafés is
// refused.
const FieldDef kName{"Name", FieldType::kText, 4};
const FieldDef kNote{"Note", FieldType::kMemo};
const FieldDef kDay{"Day", FieldType::kDate};
const FieldDef kWon{"Won", FieldType::kBoolean};
const FieldDef kRuns{"Runs", FieldType::kInteger};
const FieldDef kId{"Id", FieldType::kAutoInc};
const FieldDef kInnings{"Innings", FieldType::kBcd, 0, 2};

// Text in, the value's written form out: parsing and writing are inverses.
TEST(FieldValue, ReadsWhatTheOutputWrites) {
    const std::vector<std::tuple<FieldDef, std::string, std::string>> cases = {
        {kName, "Café", "Café"},  // four characters, five bytes
        {kNote, "any,\"thing\"\nat all", "any,\"thing\"\nat all"},
        {kDay, "2024-05-01", "2024-05-01"},
        {kDay, "0001-01-01", "0001-01-01"},
        {kWon, "true", "true"},
        {kWon, "FALSE", "false"},
        {kRuns, "-2147483648", "-2147483648"},
        {kId, "17", "17"},
        {kInnings, "6.1", "6.10"},
        {kInnings, "-0.500", "-0.50"},
        {kInnings, "12", "12.00"},
    };
    for (const auto& [field, text, written] : cases)
        EXPECT_EQ(CellOf(FieldValue(field, text), field).text, written)
            << field.name << " " << text;
}

TEST(FieldValue, RefusesTextThatIsNoValueOfTheField) {
    // Booleans take true or false in any case but not yes or 1. Integers take the 32-bit range, so
    // -2147483648 passes and 2147483648 fails. A leading space, trailing letters or empty text are
    // refused, as is a date that does not exist, such as February 30.
    const std::vector<std::pair<FieldDef, std::string>> cases = {
        {kName, "Cafés"},
        {kDay, "2024-02-30"},
        {kDay, "1 May 2024"},
        {kDay, ""},
        {kWon, "yes"},
        {kWon, "1"},
        {kRuns, "2147483648"},
        {kRuns, "12abc"},
        {kRuns, " 12"},
        {kRuns, ""},
        {kInnings, "6.125"},
        {kInnings, "1e3"},
        {kInnings, std::string(33, '9')},
    };
    for (const auto& [field, text] : cases)
        EXPECT_THROW(FieldValue(field, text), DataError) << field.name << " '" << text << "'";
}

TEST(Cell, ADateWithoutAnIsoTextIsADataError) {
    // Day number -5 makes a Date with no ISO text, so writing it throws instead of producing a
    // cell.
    EXPECT_THROW(CellOf(engine::Value(engine::Date{-5}), kDay), DataError);
}

}  // namespace
}  // namespace datatool
