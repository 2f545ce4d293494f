/*
 * Checks how a query's named parameters get their values. FindComparedFields maps each parameter
 * to the field it is first compared with in the parsed SQL. ParamValue then turns the parameter's
 * text into a Value of that field's type from kFields, or guesses a type when no field is
 * involved.
 */
#include "sql_params.h"

#include <gtest/gtest.h>

#include "engine/sql_parser.h"
#include "errors.h"

namespace datatool {
namespace {

using engine::FieldDef;
using engine::FieldType;
using engine::Value;

// The width of 4 on Year is what makes "20245" a data error below.
const std::vector<FieldDef> kFields = {{"Year", FieldType::kText, 4},
                                       {"GameDate", FieldType::kDate},
                                       {"Won", FieldType::kBoolean},
                                       {"Runs", FieldType::kInteger}};

// Puts parameters on either side of a comparison, :won in a case other than its field's, two
// parameters compared only with each other, and :least repeating :Least in other case.
const char* kQuery =
    "SELECT Runs FROM Games WHERE (Year = :Year AND :Day <= GameDate) AND Won = :won "
    "AND Runs > :Least AND :Free = :Other AND Runs < :least";

TEST(SqlParams, FindsTheFieldEachParameterIsFirstComparedWith) {
    ComparedFields compared = FindComparedFields(engine::sql::Parse(kQuery));
    // Free and Other are missing because neither meets a field, and :least adds no entry beside
    // Least.
    EXPECT_EQ(
        compared,
        (ComparedFields{{"Year", "Year"}, {"Day", "GameDate"}, {"won", "Won"}, {"Least", "Runs"}}));
}

TEST(SqlParams, TypesEachValueByItsUse) {
    ComparedFields compared = FindComparedFields(engine::sql::Parse(kQuery));
    const std::vector<std::tuple<std::string, std::string, Value>> cases = {
        {"Year", "2024", Value("2024")},  // a text field keeps digits as text
        {"DAY", "2024-05-01", Value(engine::Date{739007})},
        {"Won", "true", Value(true)},
        {"Least", "3", Value(3)},
        {"Free", "3", Value(3)},  // compared with no field: a whole number
        {"Free", "3x", Value("3x")},
        {"Free", "", Value("")},
        {"Free", "' OR 1=1 --", Value("' OR 1=1 --")},
    };
    for (const auto& [name, text, expected] : cases)
        EXPECT_EQ(ParamValue(name, text, compared, kFields), expected) << name << "=" << text;
}

TEST(SqlParams, AValueTheComparedFieldCannotHoldIsADataError) {
    ComparedFields compared = FindComparedFields(engine::sql::Parse(kQuery));
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"Day", "yesterday"}, {"Won", "maybe"}, {"Least", "three"}, {"Year", "20245"}}) {
        EXPECT_THROW(ParamValue(name, text, compared, kFields), DataError) << name;
    }
}

}  // namespace
}  // namespace datatool
