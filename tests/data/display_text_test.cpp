/*
 * Checks the text shown for stored values: averages with three decimals, innings with outs as
 * thirds, won and lost as Yes or No, plain text, dates and the shown decimal separator. The short
 * date format and the decimal separator are process-wide settings, so the tests that change them
 * set them back before ending, and every other test sees them as they were.
 */
#include "data/display_text.h"

#include <gtest/gtest.h>

#include "engine/day_number.h"

namespace data {
namespace {

using engine::Decimal;
using engine::Value;

// Dereferences the result of Parse without a check, so each literal passed here must be a valid
// decimal.
Value D(const char* text) {
    return Value(*Decimal::Parse(text));
}

struct TextCase {
    Value value;
    const char* text;
};

TEST(DisplayText, Averages) {
    // An average always shows three decimals, padding "0.25" to "0.250" and "1.5" to "1.500"; a
    // null value reads "0.000", not empty.
    const TextCase cases[] = {
        {D("0.333"), "0.333"}, {D("0.125"), "0.125"}, {D("0.500"), "0.500"}, {D("0.25"), "0.250"},
        {D("0.3"), "0.300"},   {D("1.000"), "1.000"}, {D("2.000"), "2.000"}, {D("0"), "0.000"},
        {D("1.5"), "1.500"},   {Value(), "0.000"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(AverageText(c.value), c.text) << c.text;
}

TEST(DisplayText, InningsShowOutsAsThirds) {
    // The cases pin the edges: 0.34 still reads as one third, 0.35 as two thirds, while 0.68 and
    // 0.99 show only the whole innings; a null value reads "0".
    const TextCase cases[] = {
        {D("6.33"), "6-1/3"}, {D("6.67"), "6-2/3"},   {D("0.67"), "0-2/3"},   {D("0.33"), "0-1/3"},
        {D("7.00"), "7"},     {D("20.67"), "20-2/3"}, {D("16.67"), "16-2/3"}, {D("0.34"), "0-1/3"},
        {D("0.35"), "0-2/3"}, {D("0.68"), "0"},       {D("0.99"), "0"},       {Value(), "0"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(InningsText(c.value), c.text) << c.text;
}

TEST(DisplayText, WonAndLost) {
    EXPECT_EQ(YesNoText(Value(true)), "Yes");
    EXPECT_EQ(YesNoText(Value(false)), "No");
    EXPECT_EQ(YesNoText(Value()), "No");
}

TEST(DisplayText, PlainTextOfOtherValues) {
    // Plain text drops trailing zeros ("3.90" to "3.9", "4.00" to "4"), and a null value gives an
    // empty string, unlike AverageText.
    const TextCase cases[] = {
        {D("3.90"), "3.9"},         {D("4.00"), "4"},          {D("2.25"), "2.25"},
        {Value(int32_t{12}), "12"}, {Value("Bears"), "Bears"}, {Value(), ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(PlainText(c.value), c.text) << c.text;
}

TEST(DisplayText, DatesInTheProgramsShortFormat) {
    const engine::Date date{
        static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{2024, 7, 4}))};
    EXPECT_EQ(DateText(date, "mm/dd/yyyy"), "07/04/2024");
    EXPECT_EQ(DateText(date, "dd.mm.yyyy"), "04.07.2024");
    EXPECT_EQ(DateText(date, "dd/MM/yyyy"), "04/07/2024");

    const std::string kept = ShortDateFormat();
    SetShortDateFormat("dd-mm-yyyy");
    EXPECT_EQ(PlainText(Value(date)), "04-07-2024");
    SetShortDateFormat(kept);
}

// Shown values follow the system's decimal separator; stored and exported text keep ".".
TEST(DisplayText, ShownDecimalsUseTheRegionalSeparator) {
    SetDecimalSeparator(",");
    EXPECT_EQ(AverageText(D("0.25")), "0,250");
    EXPECT_EQ(AverageText(D("1")), "1,000");
    EXPECT_EQ(DisplayText(D("3.90")), "3,9");
    EXPECT_EQ(DisplayText(D("4.00")), "4");
    EXPECT_EQ(DisplayText(Value(int32_t{12})), "12");
    EXPECT_EQ(PlainText(D("3.90")), "3.9");
    SetDecimalSeparator(".");
    EXPECT_EQ(AverageText(D("0.25")), "0.250");
}

}  // namespace
}  // namespace data
