#pragma once
// Reads CSV as the tool writes it (RFC 4180): fields separated by commas, records ended by
// LF or CR LF, quoted fields that may hold commas, doubled quotes and line breaks. A UTF-8
// byte order mark at the start is skipped, and so are empty lines.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace datatool {

struct CsvValue {
    std::string text;
    bool quoted = false;  // "" (an empty text) rather than an empty field (null)
};

struct CsvRecord {
    int line = 0;  // the line the record starts on, from 1
    std::vector<CsvValue> values;
};

class CsvReader {
  public:
    explicit CsvReader(std::istream& in);

    // The next record, or nullopt at the end. DataError naming the line for a quote left
    // open or text after a closing quote, or a quote inside an unquoted field.
    std::optional<CsvRecord> Next();

  private:
    int Get();  // the next byte, or EOF; counts lines
    int Peek();
    CsvValue QuotedValue(int start_line);
    CsvValue PlainValue();
    bool AtRecordEnd();  // consumes the line end when there is one

    std::istream& in_;
    int line_ = 1;
};

}  // namespace datatool
