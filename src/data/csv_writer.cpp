/*
 * Builds comma-separated text field by field. A field that would run as a formula gets a leading
 * apostrophe, then any field that needs it is put in double quotes. Records are joined with commas
 * and each ends with CR LF.
 */
#include "data/csv_writer.h"

#include <charconv>
#include <string_view>

namespace data {

namespace {

// The sign is stripped because std::from_chars for double does not take a leading '+'. The whole
// rest must parse: "-3" is a number, "-3x" and a lone "+" are not.
bool IsNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Whether a spreadsheet would take the field for a formula.
bool RunsAsFormula(const std::string& field) {
    // A lone dash would otherwise begin with '-' and take the apostrophe.
    if (field.empty() || field == "-") return false;
    return std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos &&
           !IsNumber(field);
}

}  // namespace

std::string CsvField(const std::string& given) {
    // "=1+2" becomes "'=1+2"; "-3" stays as it is.
    const std::string field = RunsAsFormula(given) ? "'" + given : given;
    const bool quoted = field.find_first_of(",\"\r\n") != std::string::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) return field;
    std::string text = "\"";
    // Each double quote is doubled inside the quotes: a"b becomes "a""b".
    for (const char c : field) {
        if (c == '"') text += '"';
        text += c;
    }
    return text + '"';
}

std::string CsvText(const std::vector<CsvRecord>& records) {
    std::string text;
    for (const CsvRecord& record : records) {
        for (size_t i = 0; i < record.size(); ++i) {
            if (i > 0) text += ',';
            text += CsvField(record[i]);
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace data
