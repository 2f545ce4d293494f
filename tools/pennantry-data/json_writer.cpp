/*
 * Writes result rows as a JSON array of objects and gives the JSON literal of a text. Begin
 * renders each column name once as a key, Row writes one object pairing each cell with the key at
 * its position, and End closes the array, so the calls go Begin, then Row for each row, then End.
 * Texts pass through JsonString, which keeps well-formed UTF-8 and escapes other bytes.
 */
#include <cstdint>
#include <cstdio>
#include <ostream>

#include "row_writer.h"

namespace datatool {
namespace {

std::string Escaped(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", byte);
    return text;
}

// The length of the well-formed UTF-8 sequence at text[i] (of two bytes or more), else 0:
// no overlong forms, no surrogates, nothing above U+10FFFF.
size_t SequenceLength(const std::string& text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte gives the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4, and ASCII and
    // continuation bytes give 0.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A sequence cut off by the end of the text is refused, so a lone trailing 0xE2 is escaped as
    // a byte.
    if (length == 0 || lead > 0xF4 || lead < 0xC2 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second > 0x9F) return 0;  // surrogate
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second > 0x8F) return 0;  // above U+10FFFF
    return length;
}

class JsonWriter : public RowWriter {
  public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void Begin(const std::vector<std::string>& columns) override {
        for (const std::string& column : columns) keys_.push_back(JsonString(column));
        out_ << '[';
    }

    void Row(const std::vector<Cell>& cells) override {
        out_ << (rows_++ ? ",\n  {" : "\n  {");
        for (size_t i = 0; i < cells.size(); ++i)
            out_ << (i ? ", " : "") << keys_[i] << ": " << Literal(cells[i]);
        out_ << '}';
    }

    void End() override {
        // No rows gives "[]"; otherwise "]" follows the last row on a line of its own.
        out_ << (rows_ ? "\n]\n" : "]\n");
        out_.flush();
    }

  private:
    static std::string Literal(const Cell& cell) {
        switch (cell.kind) {
            case Cell::Kind::kNull:
                return "null";
            case Cell::Kind::kText:
                return JsonString(cell.text);
            case Cell::Kind::kNumber:
            case Cell::Kind::kBoolean:
                break;
        }
        // Numbers and booleans are written bare, as the text the cell already holds.
        return cell.text;
    }

    std::ostream& out_;
    std::vector<std::string> keys_;
    uint64_t rows_ = 0;
};

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (size_t length = SequenceLength(text, i)) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x80) {
            out += Escaped(c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out + "\"";
}

std::unique_ptr<RowWriter> MakeJsonWriter(std::ostream& out) {
    return std::make_unique<JsonWriter>(out);
}

}  // namespace datatool
