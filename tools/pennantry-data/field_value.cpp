/*
 * Turns one piece of text into an engine value for a given field. The field's type chooses the
 * parse. A failure throws DataError through Refuse, with the text and what was wanted.
 * CharacterCount makes the limit of a text field a count of characters, not bytes.
 */
#include "field_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/day_number.h"
#include "engine/decimal.h"
#include "errors.h"

namespace datatool {
namespace {

[[noreturn]] void Refuse(std::string_view text, const std::string& wanted) {
    throw DataError("'" + std::string(text) + "' is not " + wanted);
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Compares after tolower. Texts of different lengths are never equal, so "True" and "FALSE"
    // match but "yes" does not.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

engine::Value Integer(std::string_view text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports an out-of-range number as an error. The end check refuses trailing bytes,
    // as in "12a" or "1.0". A leading "+" or a blank also fails, since from_chars accepts neither.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        Refuse(text, "a whole number from -2147483648 to 2147483647");
    return value;
}

engine::Value Boolean(std::string_view text) {
    if (SameLetters(text, "true")) return true;
    if (SameLetters(text, "false")) return false;
    Refuse(text, "true or false");
}

engine::Value DateValue(std::string_view text) {
    auto date = engine::ParseIsoDate(text);
    if (!date) Refuse(text, "a date of the form YYYY-MM-DD");
    return *date;
}

engine::Value DecimalValue(std::string_view text, int decimals) {
    std::string wanted = "a number with at most " + std::to_string(decimals) + " decimals";
    auto value = engine::Decimal::Parse(text);
    if (!value) Refuse(text, wanted);
    try {
        // A value that changes when rescaled to the field's decimals would lose digits. With 2
        // decimals, "1.5" becomes 1.50, which is equal, and passes; "1.505" is not equal and is
        // refused.
        if (value->Rescaled(decimals) != *value) Refuse(text, wanted);
        return value->Rescaled(decimals);
    } catch (const std::out_of_range&) {
        // An out_of_range from parsing or rescaling is reported as a number with too many digits.
        Refuse(text, "a number of at most 32 digits");
    }
}

engine::Value TextValue(std::string_view text, int size) {
    // The count is in characters, so a field of size 3 takes "été", which is 5 bytes.
    if (CharacterCount(text) > static_cast<size_t>(size))
        throw DataError("the text is longer than the field's " + std::to_string(size) +
                        " characters");
    return std::string(text);
}

}  // namespace

size_t CharacterCount(std::string_view text) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a multi-byte character
    // counts once.
    return static_cast<size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

engine::Value FieldValue(const engine::FieldDef& field, std::string_view text) {
    switch (field.type) {
        case engine::FieldType::kText:
            return TextValue(text, field.size);
        case engine::FieldType::kMemo:
            // Memo values are taken with no length check.
            return std::string(text);
        case engine::FieldType::kDate:
            return DateValue(text);
        case engine::FieldType::kBoolean:
            return Boolean(text);
        case engine::FieldType::kInteger:
        // An auto-increment field reads like an integer here; this parse puts no rule on the
        // number.
        case engine::FieldType::kAutoInc:
            return Integer(text);
        case engine::FieldType::kBcd:
            return DecimalValue(text, field.decimals);
    }
    // Reached only for a type value outside the listed enumerators.
    Refuse(text, "a value of a known field type");
}

}  // namespace datatool
