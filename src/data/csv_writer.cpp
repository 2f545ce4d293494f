#include "data/csv_writer.h"

namespace data {

std::string CsvField(const std::string& field) {
    const bool quoted = field.find_first_of(",\"\r\n") != std::string::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) return field;
    std::string text = "\"";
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
