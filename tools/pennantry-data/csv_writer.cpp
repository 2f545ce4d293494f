/*
 * Writes rows as CSV: the column names first, then one line per row, each ended by LF. CsvField
 * quotes only the text cells that need it, so that the reader can tell an empty text ("") from a
 * null (an empty field).
 */
#include <ostream>

#include "row_writer.h"

namespace datatool {
namespace {

bool NeedsQuotes(const Cell& cell) {
    // Cells of any other kind are written unquoted, as their text stands.
    if (cell.kind != Cell::Kind::kText) return false;
    // An empty text is quoted so that it reads back as "" rather than as null.
    return cell.text.empty() || cell.text.find_first_of(",\"\r\n") != std::string::npos;
}

class CsvWriter : public RowWriter {
  public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}

    void Begin(const std::vector<std::string>& columns) override {
        std::vector<Cell> names;
        for (const std::string& column : columns) names.push_back({Cell::Kind::kText, column});
        // The names go through Row as text cells, so a column name holding a comma is quoted like
        // any value.
        Row(names);
    }

    void Row(const std::vector<Cell>& cells) override {
        for (size_t i = 0; i < cells.size(); ++i) out_ << (i ? "," : "") << CsvField(cells[i]);
        out_ << '\n';
    }

    void End() override { out_.flush(); }

  private:
    std::ostream& out_;
};

}  // namespace

std::string CsvField(const Cell& cell) {
    if (!NeedsQuotes(cell)) return cell.text;
    std::string quoted = "\"";
    // Each quote is doubled, so a"b becomes "a""b".
    for (char c : cell.text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::unique_ptr<RowWriter> MakeCsvWriter(std::ostream& out) {
    return std::make_unique<CsvWriter>(out);
}

}  // namespace datatool
