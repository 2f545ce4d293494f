/*
 * Reads CSV records byte by byte through Peek and Get. Only Get moves past a byte and counts
 * lines, so error messages and record line numbers follow the input. Next reads one value at a
 * time, choosing the quoted or plain form by its first byte. After each value, AtRecordEnd decides
 * whether the record ends or a comma follows.
 */
#include "csv_reader.h"

#include <istream>

#include "errors.h"

namespace datatool {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

[[noreturn]] void Fail(int line, const std::string& problem) {
    throw DataError("line " + std::to_string(line) + ": " + problem);
}

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(in) {
    // The mark check starts only when the first byte is 0xEF. A file that starts with 0xEF but not
    // the full UTF-8 mark is refused instead of being read as text.
    if (Peek() != 0xEF) return;
    for (int byte : {0xEF, 0xBB, 0xBF})
        if (Get() != byte)
            Fail(1, "the file starts with bytes that are neither text nor a UTF-8 mark");
}

int CsvReader::Get() {
    int c = in_.get();
    // Lines are counted as bytes are taken, so a line break inside a quoted field advances line_
    // too, and the next record gets its true starting line.
    if (c == '\n') ++line_;
    return c;
}

int CsvReader::Peek() {
    return in_.peek();
}

bool CsvReader::AtRecordEnd() {
    int c = Peek();
    if (c == kEnd) return true;
    if (c == '\n') {
        Get();
        return true;
    }
    // A lone CR also ends a record, and an LF right after it is taken too, so CR LF counts as one
    // line end.
    if (c != '\r') return false;
    Get();
    if (Peek() == '\n') Get();
    return true;
}

std::optional<CsvRecord> CsvReader::Next() {
    while (Peek() == '\n' || Peek() == '\r') AtRecordEnd();  // empty lines
    if (Peek() == kEnd) return std::nullopt;
    // The line is taken before the first value is read, so a record spanning lines reports the
    // line it starts on.
    CsvRecord record{line_, {}};
    while (true) {
        // A record that ends in a comma, such as "a,", gets an empty last value, because
        // PlainValue then reads nothing.
        record.values.push_back(Peek() == '"' ? QuotedValue(line_) : PlainValue());
        if (AtRecordEnd()) return record;
        // Only a comma can be here: a value stops at a comma, a line end or the end of input, and
        // AtRecordEnd has handled the other two.
        Get();  // the comma
    }
}

CsvValue CsvReader::QuotedValue(int start_line) {
    Get();  // the opening quote
    CsvValue value{"", true};
    while (true) {
        int c = Get();
        // Reported at the line where the field opened, not where the input ran out.
        if (c == kEnd) Fail(start_line, "a quoted field is not closed");
        if (c != '"') {
            value.text += static_cast<char>(c);
        } else if (Peek() == '"') {
            value.text += static_cast<char>(Get());
        } else {
            break;
        }
    }
    int next = Peek();
    if (next != ',' && next != '\n' && next != '\r' && next != kEnd)
        Fail(line_, "text after the closing quote of a field");
    return value;
}

CsvValue CsvReader::PlainValue() {
    CsvValue value;
    for (int c = Peek(); c != ',' && c != '\n' && c != '\r' && c != kEnd; c = Peek()) {
        // A quote is allowed only as the first byte of a field, so a"b is refused.
        if (c == '"') Fail(line_, "a quote inside a field that does not start with one");
        value.text += static_cast<char>(Get());
    }
    return value;
}

}  // namespace datatool
