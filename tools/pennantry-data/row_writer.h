#pragma once
// Writes a result (named columns, then rows of cells) to a stream as CSV or JSON.
//
// CSV (RFC 4180): a first line of column names, then a line per row, fields separated by
// commas. A field holding a comma, a quote, a line break or nothing at all is quoted, its
// quotes doubled; a null is an empty, unquoted field, so it differs from an empty text ("").
//
// JSON: an array with an object per row, keys in column order; numbers and booleans bare,
// null as null, text as strings. Bytes that are not UTF-8 are written as \u00XX of the byte.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cell.h"

namespace datatool {

enum class OutputFormat { kCsv, kJson };

class RowWriter {
  public:
    virtual ~RowWriter() = default;
    virtual void Begin(const std::vector<std::string>& columns) = 0;
    virtual void Row(const std::vector<Cell>& cells) = 0;
    virtual void End() = 0;
};

std::unique_ptr<RowWriter> MakeCsvWriter(std::ostream& out);
std::unique_ptr<RowWriter> MakeJsonWriter(std::ostream& out);

inline std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, std::ostream& out) {
    return format == OutputFormat::kJson ? MakeJsonWriter(out) : MakeCsvWriter(out);
}

// The text of one CSV field, quoted when it must be.
std::string CsvField(const Cell& cell);
// The JSON string literal of a text, quotes included.
std::string JsonString(const std::string& text);

}  // namespace datatool
