#pragma once
// Comma-separated values as spreadsheets read them: one record a line, ended by CR LF; a
// field holding a comma, a double quote, a line break or a leading or trailing blank is put
// in double quotes, with each double quote inside doubled. A text a spreadsheet would run as
// a formula (a team named "=HYPERLINK(...)") is kept as text by a leading apostrophe; numbers
// ("-3", "+0.5") and a lone dash stay as they are.

#include <string>
#include <vector>

namespace data {

using CsvRecord = std::vector<std::string>;

std::string CsvField(const std::string& field);
std::string CsvText(const std::vector<CsvRecord>& records);

}  // namespace data
