/*
 * Turns a Document into RTF text in one pass. The constructor first walks every run to collect the
 * fonts and colours, because both tables must come before the body. Write then emits the header,
 * the tables and each paragraph in turn. While writing, the writer remembers the paragraph format
 * and character format last emitted, and writes control words only for what changes. delimit_
 * records whether the output ends in a control word, so that the next plain character gets the
 * space that ends the word.
 */
#include "formats/rtf_writer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "formats/text_encoding.h"

namespace formats {

namespace {

constexpr std::string_view kBulletFont = "Symbol";

// Returns item's position in list, appending it first when absent, so each font or colour gets one
// index however many runs use it; the search is linear.
template <typename T>
int IndexIn(std::vector<T>& list, const T& item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) {
        list.push_back(item);
        return static_cast<int>(list.size() - 1);
    }
    return static_cast<int>(found - list.begin());
}

class RtfWriter {
  public:
    explicit RtfWriter(const Document& document) : document_(document) {
        for (const Paragraph& paragraph : document.paragraphs) {
            if (paragraph.format.bullet) has_bullets_ = true;
            for (const Run& run : paragraph.runs) {
                IndexIn(fonts_, *run.format.font);
                if (run.format.color) IndexIn(colors_, *run.format.color);
            }
        }
        // A document with no runs still gets a font 0, which \deff0 in the header names as the
        // default.
        if (fonts_.empty()) fonts_.push_back("Arial");
        if (has_bullets_) bullet_font_ = IndexIn(fonts_, std::string(kBulletFont));
    }

    std::string Write() {
        out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033";
        WriteFontTable();
        WriteColorTable();
        out_ += "\\viewkind4\\uc1";
        delimit_ = true;
        for (const Paragraph& paragraph : document_.paragraphs) WriteParagraph(paragraph);
        out_ += "}\r\n";
        return std::move(out_);
    }

  private:
    void WriteFontTable() {
        out_ += "{\\fonttbl";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            const bool symbol = has_bullets_ && static_cast<int>(i) == bullet_font_;
            out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + (symbol ? "2" : "0");
            // Makes WriteText put a space between \fcharsetN and the font name; a backslash or
            // brace in a name is escaped there.
            delimit_ = true;
            WriteText(fonts_[i]);
            out_ += ";}";
        }
        out_ += "}\r\n";
    }

    void WriteColorTable() {
        if (colors_.empty()) return;
        // The empty entry before the first ";" is colour 0, the automatic colour, which is why
        // SwitchFormat writes \cf with the index plus one.
        out_ += "{\\colortbl ;";
        for (const Rgb& color : colors_) {
            out_ += "\\red" + std::to_string(color.red) + "\\green" + std::to_string(color.green) +
                    "\\blue" + std::to_string(color.blue) + ";";
        }
        out_ += "}\r\n";
    }

    void WriteParagraph(const Paragraph& paragraph) {
        const ParagraphFormat& format = paragraph.format;
        // A paragraph in the format of the one before keeps it without a \pard, as a rich-edit
        // control writes it: its tab stops are not written again for every paragraph.
        const bool same_format = previous_format_ != nullptr && *previous_format_ == format;
        previous_format_ = &format;
        if (!same_format) Word("pard");
        if (format.bullet) {
            const std::string font = std::to_string(bullet_font_);
            // The \pntext group holds the visible bullet, byte B7 in the bullet font followed by a
            // tab, and the \*\pn group describes the bullet to readers that rebuild it; the
            // paragraph format is written after both groups.
            out_ += "{\\pntext\\f" + font + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + font +
                    "\\pnindent0{\\pntxtb\\'B7}}";
            delimit_ = false;
        }
        if (!same_format) WriteParagraphFormat(format);
        for (const Run& run : paragraph.runs) {
            SwitchFormat(run.format);
            WriteText(run.text);
        }
        // \pard resets paragraph properties only, so current_ and font_ stay in force across
        // paragraphs and the next paragraph's first run writes only what differs.
        Word("par");
        out_ += "\r\n";
        delimit_ = false;  // the line end ends the word
    }

    void WriteParagraphFormat(const ParagraphFormat& format) {
        switch (format.alignment) {
            case Alignment::kLeft:
                break;
            case Alignment::kCenter:
                Word("qc");
                break;
            case Alignment::kRight:
                Word("qr");
                break;
            case Alignment::kJustify:
                Word("qj");
                break;
        }
        if (format.first_indent != 0) Word("fi", format.first_indent);
        if (format.left_indent != 0) Word("li", format.left_indent);
        if (format.right_indent != 0) Word("ri", format.right_indent);
        for (int stop : *format.tab_stops) Word("tx", stop);
    }

    // Switches the character format from the one in force to `format`.
    void SwitchFormat(const CharFormat& format) {
        // The constructor already put every run font in fonts_, so this finds an index that is in
        // the table. Example: runs in Arial then Times get 0 and 1; the first Arial run writes no
        // \f because font_ starts at 0, and the Times run writes \f1.
        const int font = IndexIn(fonts_, *format.font);
        if (font != font_) Word("f", font_ = font);
        if (format.half_points != current_.half_points) Word("fs", format.half_points);
        if (format.bold != current_.bold) Toggle("b", format.bold);
        if (format.italic != current_.italic) Toggle("i", format.italic);
        if (format.underline != current_.underline) Word(format.underline ? "ul" : "ulnone");
        if (format.color != current_.color) {
            // The first colour collected becomes \cf1; a run without a colour writes \cf0, the
            // automatic colour.
            Word("cf", format.color ? IndexIn(colors_, *format.color) + 1 : 0);
        }
        current_ = format;
    }

    void Toggle(const char* name, bool on) {
        if (on) {
            Word(name);
        } else {
            Word(name, 0);
        }
    }

    void Word(const char* name) {
        out_ += '\\';
        out_ += name;
        delimit_ = true;
    }

    void Word(const char* name, int parameter) {
        Word(name);
        out_ += std::to_string(parameter);
    }

    void WriteText(std::string_view text) {
        while (!text.empty()) {
            const char32_t c = TakeCharacter(text);
            // CR and LF inside a run fall into the dropped range below, so line breaks exist only
            // as paragraphs or U+2028.
            if (c == U'\t') {
                Word("tab");
            } else if (c == 0x2028) {
                Word("line");
            } else if (c < 0x20) {
                continue;
            } else if (c == U'\\' || c == U'{' || c == U'}') {
                out_ += '\\';
                out_ += static_cast<char>(c);
                delimit_ = false;
            } else if (c < 0x80) {
                if (delimit_) out_ += ' ';
                out_ += static_cast<char>(c);
                delimit_ = false;
            } else if (std::optional<uint8_t> byte = CodePointToCp1252(c); byte && c >= 0xA0) {
                Hex(*byte);
            } else {
                Unicode(c);
            }
        }
    }

    void Hex(uint8_t byte) {
        static constexpr char kDigits[] = "0123456789abcdef";
        out_ += "\\'";
        out_ += kDigits[byte >> 4];
        out_ += kDigits[byte & 0xF];
        delimit_ = false;
    }

    // \uN? with N as a signed 16-bit number; characters beyond the BMP as a surrogate pair.
    void Unicode(char32_t c) {
        if (c > 0xFFFF) {
            c -= 0x10000;
            Unicode(0xD800 + (c >> 10));
            Unicode(0xDC00 + (c & 0x3FF));
            return;
        }
        const int value = c > 0x7FFF ? static_cast<int>(c) - 65536 : static_cast<int>(c);
        out_ += "\\u" + std::to_string(value) + "?";
        delimit_ = false;
    }

    const Document& document_;
    std::vector<std::string> fonts_;
    std::vector<Rgb> colors_;
    bool has_bullets_ = false;
    int bullet_font_ = -1;

    std::string out_;
    bool delimit_ = false;                              // the last thing written was a control word
    const ParagraphFormat* previous_format_ = nullptr;  // the last paragraph's, in force
    int font_ = 0;
    // Starts as a default CharFormat, so the first run writes no word for any field equal to the
    // default.
    CharFormat current_;
};

}  // namespace

std::string WriteRtf(const Document& document) {
    return RtfWriter(document).Write();
}

}  // namespace formats
