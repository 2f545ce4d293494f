/*
 * Turns engine values into the text that views show, using two process-wide settings held in
 * function-local statics: the short date format and the decimal separator, both replaced only
 * through the setters below. Decimals are formatted by the engine with "." and then have that
 * point swapped for the separator. Dates are built by walking the format and replacing each
 * recognised token with a zero-padded part of the civil date.
 */
#include "data/display_text.h"

#include <cctype>

#include "engine/day_number.h"

namespace data {

using engine::Decimal;

namespace {

std::string& DateFormatSetting() {
    static std::string format = "mm/dd/yyyy";
    return format;
}

std::string& DecimalSeparatorSetting() {
    static std::string separator = ".";
    return separator;
}

// The decimal text with the display's separator in place of its ".".
std::string WithDisplaySeparator(std::string text) {
    const size_t point = text.find('.');
    // Only the first "." is replaced; a text without a point, such as a whole number, is returned
    // unchanged.
    if (point != std::string::npos) text.replace(point, 1, DecimalSeparatorSetting());
    return text;
}

// Null counts as zero, so an empty field reads "0.000" under AverageText and "0" under
// InningsText.
Decimal DecimalOrZero(const engine::Value& value) {
    return value.IsNull() ? Decimal() : value.AsDecimal();
}

bool StartsWithToken(const std::string& format, size_t at, const char* token) {
    for (size_t i = 0; token[i] != '\0'; ++i) {
        if (at + i >= format.size()) return false;
        // The tokens are written in lowercase and each format character is lowered before
        // comparing, so "YYYY" and "yyyy" match alike.
        if (std::tolower(static_cast<unsigned char>(format[at + i])) != token[i]) return false;
    }
    return true;
}

std::string Padded(int64_t number, int width) {
    std::string text = std::to_string(number);
    if (text.size() < static_cast<size_t>(width)) {
        // Zeros are added only up to the width: 7 with width 2 becomes "07", while a longer number
        // such as 12345 with width 4 stays whole.
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    }
    return text;
}

}  // namespace

std::string AverageText(const engine::Value& value) {
    const Decimal average = DecimalOrZero(value);
    // A whole value loses its decimals and gets ".000" instead: 1 reads "1.000" and 0 reads
    // "0.000".
    if (average.Rescaled(0) == average) {
        return WithDisplaySeparator(average.Rescaled(0).ToString() + ".000");
    }
    std::string text = average.ToString();
    // A short text is padded to five characters: "0.25" becomes "0.250". A text of five or more
    // characters is kept as the engine wrote it.
    if (text.size() < 5) text.append(5 - text.size(), '0');
    return WithDisplaySeparator(text);
}

std::string InningsText(const engine::Value& value) {
    // The value is rescaled to hundredths: 6.33 gives 633, so whole is 6 and fraction is 33, which
    // reads "6-1/3". 6.67 gives 67 and reads "6-2/3". Fractions of 0 or of 68 and above show the
    // whole part alone.
    const engine::Int128 hundredths = DecimalOrZero(value).Rescaled(2).Units();
    const engine::Int128 whole = hundredths / 100;
    engine::Int128 fraction = hundredths % 100;
    // The fraction is taken without its sign, so the ranges below also apply to negative values.
    if (fraction < 0) fraction = -fraction;
    std::string text = Decimal(whole, 0).ToString();
    if (fraction >= 1 && fraction <= 34) return text + "-1/3";
    if (fraction >= 35 && fraction <= 67) return text + "-2/3";
    return text;
}

std::string YesNoText(const engine::Value& value) {
    return value.IsBoolean() && value.Boolean() ? "Yes" : "No";
}

std::string PlainText(const engine::Value& value) {
    if (value.IsText()) return value.Text();
    if (value.IsInteger()) return std::to_string(value.Integer());
    if (value.IsBoolean()) return value.Boolean() ? "True" : "False";
    if (value.IsDate()) return DateText(value.AsDate(), ShortDateFormat());
    if (value.IsDecimal()) return value.AsDecimal().ToString();
    return "";
}

std::string DisplayText(const engine::Value& value) {
    if (value.IsDecimal()) return WithDisplaySeparator(value.AsDecimal().ToString());
    return PlainText(value);
}

void SetDecimalSeparator(std::string separator) {
    DecimalSeparatorSetting() = std::move(separator);
}

void SetShortDateFormat(std::string format) {
    DateFormatSetting() = std::move(format);
}

const std::string& ShortDateFormat() {
    return DateFormatSetting();
}

std::string DateText(engine::Date date, const std::string& format) {
    const engine::CivilDate civil = engine::CivilDateOf(date.day);
    std::string text;
    // At each position "yyyy" is tried first, then "dd", then "mm"; any other character, including
    // a lone "y", "d" or "m", is copied as it is. With the format "dd.mm", day 5 of month 3 reads
    // "05.03".
    for (size_t at = 0; at < format.size();) {
        if (StartsWithToken(format, at, "yyyy")) {
            text += Padded(civil.year, 4);
            at += 4;
        } else if (StartsWithToken(format, at, "dd")) {
            text += Padded(civil.day, 2);
            at += 2;
        } else if (StartsWithToken(format, at, "mm")) {
            text += Padded(civil.month, 2);
            at += 2;
        } else {
            text += format[at++];
        }
    }
    return text;
}

}  // namespace data
