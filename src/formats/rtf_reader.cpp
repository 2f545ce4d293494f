#include "formats/rtf_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/code_pages.h"
#include "formats/text_encoding.h"

namespace formats {

namespace {

// Deeper groups are read as if their braces were not there, so that a memo of nothing but
// opening braces cannot make the reader hold a state for each.
constexpr size_t kMaxGroupDepth = 256;
// \uc values beyond this are no fallback a writer uses; they are clamped.
constexpr int kMaxFallbackLength = 16;
constexpr int kMaxHalfPoints = 3276;
// More tab stops than a line could use are dropped.
constexpr size_t kMaxTabStops = 64;
// Texts kept from destinations (a font's name, a list item's number) are cut here: longer
// ones are no name or number a writer makes, and each may be referred to by many runs.
constexpr size_t kMaxDestinationText = 256;

enum class Destination {
    kText,
    kSkip,
    kFontTable,
    kColorTable,
    kBulletDefinition,
    kListText  // the number (or bullet) a list paragraph shows before its text
};

// Text of a destination, cut after kMaxDestinationText characters.
class DestinationText {
  public:
    void Append(char32_t c) {
        if (characters_ == kMaxDestinationText) return;
        AppendUtf8(text_, c);
        ++characters_;
    }
    void Clear() {
        text_.clear();
        characters_ = 0;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
    size_t characters_ = 0;
};

// A font of the font table.
struct Font {
    Shared<std::string> name;
    std::optional<int> code_page;  // from its \fcharset; none: the document's code page
};

// What a group carries and restores when it ends.
struct GroupState {
    Destination destination = Destination::kText;
    int font = 0;       // a number of the font table
    int color = 0;      // an index of the colour table; 0 is the default colour
    CharFormat format;  // all but the font name and colour, which come from the tables
    ParagraphFormat paragraph;
    int fallback_length = 1;  // \uc
};

struct ControlWord {
    std::string_view name;
    std::optional<int> parameter;
};

// Destinations whose contents are never text of the entry.
bool IsSkippedDestination(std::string_view word) {
    static const std::string_view kSkipped[] = {"pict",
                                                "object",
                                                "header",
                                                "headerl",
                                                "headerr",
                                                "headerf",
                                                "footer",
                                                "footerl",
                                                "footerr",
                                                "footerf",
                                                "footnote",
                                                "stylesheet",
                                                "info",
                                                "pntxta",
                                                "pntxtb",
                                                "listtable",
                                                "listoverridetable",
                                                "revtbl",
                                                "rsidtbl",
                                                "xmlnstbl",
                                                "themedata",
                                                "colorschememapping",
                                                "latentstyles",
                                                "datastore",
                                                "filetbl",
                                                "nonshppict",
                                                "shp",
                                                "fldinst",
                                                "generator"};
    return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

std::optional<char32_t> NamedCharacter(std::string_view word) {
    static const std::map<std::string_view, char32_t> kNamed = {
        {"tab", U'\t'},        {"line", 0x2028},    {"endash", 0x2013},  {"emdash", 0x2014},
        {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}};
    auto found = kNamed.find(word);
    if (found == kNamed.end()) return std::nullopt;
    return found->second;
}

class RtfReader {
  public:
    explicit RtfReader(std::string_view rtf) : in_(rtf) {}

    Document Read() {
        while (at_ < in_.size()) {
            const char c = in_[at_++];
            switch (c) {
                case '{':
                    OpenGroup();
                    break;
                case '}':
                    CloseGroup();
                    break;
                case '\\':
                    ReadControl();
                    break;
                case '\r':
                case '\n':
                    break;
                case '\t':
                    DropLeadByte();
                    Character(U'\t');
                    break;
                default:
                    Byte(static_cast<uint8_t>(c));
                    break;
            }
        }
        DropLeadByte();
        FlushListText();
        if (!paragraph_.runs.empty()) document_.paragraphs.push_back(std::move(paragraph_));
        return std::move(document_);
    }

  private:
    GroupState& State() { return stack_.back(); }

    void OpenGroup() {
        DropLeadByte();
        fallback_left_ = 0;
        if (stack_.size() >= kMaxGroupDepth) {
            ++flattened_groups_;
            return;
        }
        stack_.push_back(stack_.back());
        ignorable_ = false;
    }

    void CloseGroup() {
        DropLeadByte();
        fallback_left_ = 0;
        if (flattened_groups_ > 0) {
            --flattened_groups_;
            return;
        }
        // A closing brace too many leaves the outermost state as it is.
        if (stack_.size() > 1) stack_.pop_back();
    }

    void ReadControl() {
        if (at_ >= in_.size()) return;
        const char c = in_[at_];
        if (c != '\'') DropLeadByte();
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            ControlSymbol(c);
            return;
        }
        ControlWord word = ReadWord();
        if (fallback_left_ > 0) {
            --fallback_left_;
            return;
        }
        Word(word);
    }

    ControlWord ReadWord() {
        const size_t start = at_;
        while (at_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[at_]))) ++at_;
        ControlWord word{in_.substr(start, at_ - start), std::nullopt};
        bool negative = false;
        if (at_ < in_.size() && in_[at_] == '-') {
            negative = true;
            ++at_;
        }
        long long value = 0;
        bool digits = false;
        while (at_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[at_]))) {
            // Beyond any meaningful value; the digits are read and the value kept in range.
            value = std::min(value * 10 + (in_[at_] - '0'), 10'000'000'000LL);
            digits = true;
            ++at_;
        }
        if (digits) {
            value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
            word.parameter = static_cast<int>(value);
        } else if (negative) {
            --at_;  // a lone '-' is text
        }
        if (at_ < in_.size() && in_[at_] == ' ') ++at_;  // the delimiter belongs to the word
        return word;
    }

    void ControlSymbol(char c) {
        switch (c) {
            case '\'': {
                const int byte = ReadHexByte();
                if (byte >= 0) Byte(static_cast<uint8_t>(byte));
                return;
            }
            case '*':
                ignorable_ = true;
                return;
            case '\r':
            case '\n':
                if (!SkipFallback()) EndParagraphIfText();
                return;
            case '~':
                Character(0x00A0);
                return;
            case '-':
                Character(0x00AD);
                return;
            case '_':
                Character(0x2011);
                return;
            default:
                // \\, \{, \} and any other escaped character stand for themselves.
                Character(static_cast<unsigned char>(c));
                return;
        }
    }

    // The two hex digits after \'; -1 when they are not there (and nothing is consumed).
    int ReadHexByte() {
        const auto digit = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        if (at_ + 2 > in_.size()) {
            at_ = in_.size();
            return -1;
        }
        const int high = digit(in_[at_]);
        const int low = digit(in_[at_ + 1]);
        if (high < 0 || low < 0) return -1;
        at_ += 2;
        return high * 16 + low;
    }

    // Swallows one fallback character after \u; true when it did.
    // A byte of text in the current code page. The lead byte of a double-byte page waits for
    // its trail byte, the next byte of text.
    void Byte(uint8_t byte) {
        if (lead_byte_) {
            const uint8_t lead = *lead_byte_;
            lead_byte_.reset();
            Character(DoubleByteToCodePoint(CodePage(), lead, byte));
            return;
        }
        if (fallback_left_ == 0 && IsLeadByte(CodePage(), byte)) {
            lead_byte_ = byte;
            return;
        }
        Character(ByteToCodePoint(CodePage(), byte));
    }

    // A lead byte that something other than its trail byte follows stands for nothing
    // readable.
    void DropLeadByte() {
        if (!lead_byte_) return;
        lead_byte_.reset();
        Character(0xFFFD);
    }

    bool SkipFallback() {
        if (fallback_left_ == 0) return false;
        --fallback_left_;
        return true;
    }

    void Word(const ControlWord& word) {
        const std::string_view name = word.name;
        const int value = word.parameter.value_or(1);
        GroupState& state = State();
        if (ignorable_) {
            ignorable_ = false;
            if (name == "pn") {
                state.destination = Destination::kBulletDefinition;
                return;
            }
            // An ignorable destination this reader does not know: skipped whole.
            state.destination = Destination::kSkip;
            return;
        }
        if (name == "fonttbl") {
            state.destination = Destination::kFontTable;
        } else if (name == "pntext") {
            if (state.destination == Destination::kText) {
                state.destination = Destination::kListText;
                list_text_.Clear();
            }
        } else if (name == "ansicpg") {
            if (IsReadableCodePage(value)) document_code_page_ = value;
        } else if (name == "colortbl") {
            state.destination = Destination::kColorTable;
            colors_.clear();
            color_ = {};
        } else if (IsSkippedDestination(name)) {
            state.destination = Destination::kSkip;
        } else if (name == "bin") {
            // Binary data follows; it is never text.
            const size_t length = static_cast<size_t>(std::max(word.parameter.value_or(0), 0));
            at_ += std::min(length, in_.size() - at_);
        } else if (std::optional<char32_t> named = NamedCharacter(name)) {
            Character(*named);
        } else if (name == "u" && word.parameter) {
            UnicodeCharacter(value);
        } else if (name == "uc") {
            state.fallback_length = std::clamp(value, 0, kMaxFallbackLength);
        } else if (state.destination == Destination::kFontTable) {
            FontTableWord(name, word.parameter);
        } else if (state.destination == Destination::kColorTable) {
            ColorTableWord(name, value);
        } else if (state.destination == Destination::kBulletDefinition) {
            if (name == "pnlvlblt") MarkBullet();
        } else if (state.destination == Destination::kText) {
            TextWord(name, word.parameter);
        }
    }

    void FontTableWord(std::string_view name, std::optional<int> parameter) {
        if (name == "f" && parameter) {
            font_number_ = *parameter;
            font_name_.Clear();
            font_code_page_.reset();
        } else if (name == "fcharset" && parameter) {
            font_code_page_ = CodePageOfCharset(*parameter);
        }
    }

    void ColorTableWord(std::string_view name, int value) {
        const auto component = static_cast<uint8_t>(std::clamp(value, 0, 255));
        if (name != "red" && name != "green" && name != "blue") return;
        if (!color_) color_.emplace();
        (name == "red" ? color_->red : name == "green" ? color_->green : color_->blue) = component;
    }

    // Sets the bullet on the paragraph being read, which is the nearest enclosing text group.
    void MarkBullet() {
        for (auto state = stack_.rbegin(); state != stack_.rend(); ++state) {
            if (state->destination == Destination::kText) {
                state->paragraph.bullet = true;
                return;
            }
        }
    }

    void TextWord(std::string_view name, std::optional<int> parameter) {
        GroupState& state = State();
        const int value = parameter.value_or(1);
        const bool on = value != 0;
        if (name == "par") {
            EndParagraph();
        } else if (name == "deff") {
            default_font_ = value;
            state.font = value;
        } else if (name == "plain") {
            state.format = CharFormat{};
            state.font = default_font_;
            state.color = 0;
        } else if (name == "f") {
            state.font = value;
        } else if (name == "fs") {
            if (value > 0) state.format.half_points = std::min(value, kMaxHalfPoints);
        } else if (name == "b") {
            state.format.bold = on;
        } else if (name == "i") {
            state.format.italic = on;
        } else if (name == "ul") {
            state.format.underline = on;
        } else if (name == "ulnone") {
            state.format.underline = false;
        } else if (name == "cf") {
            state.color = std::max(value, 0);
        } else if (name == "pard") {
            state.paragraph = ParagraphFormat{};
        } else if (name == "ql") {
            state.paragraph.alignment = Alignment::kLeft;
        } else if (name == "qc") {
            state.paragraph.alignment = Alignment::kCenter;
        } else if (name == "qr") {
            state.paragraph.alignment = Alignment::kRight;
        } else if (name == "qj") {
            state.paragraph.alignment = Alignment::kJustify;
        } else if (name == "li") {
            state.paragraph.left_indent = parameter.value_or(0);
        } else if (name == "ri") {
            state.paragraph.right_indent = parameter.value_or(0);
        } else if (name == "fi") {
            state.paragraph.first_indent = parameter.value_or(0);
        } else if (name == "tx" && parameter && state.paragraph.tab_stops->size() < kMaxTabStops) {
            std::vector<int> stops = state.paragraph.tab_stops;
            stops.push_back(*parameter);
            state.paragraph.tab_stops = std::move(stops);
        }
    }

    // \uN: N is a signed 16-bit value; a surrogate pair comes as two of them.
    void UnicodeCharacter(int value) {
        const int fallback = State().fallback_length;
        const char32_t unit = value < -32768 || value > 65535
                                  ? 0xFFFD
                                  : static_cast<char32_t>(value < 0 ? value + 65536 : value);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_surrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF && high_surrogate_) {
            Character(0x10000 + ((*high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            high_surrogate_.reset();
        } else {
            Character(unit);
        }
        fallback_left_ = fallback;
    }

    void Character(char32_t c) {
        if (SkipFallback()) return;
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a surrogate without its partner
        // Control characters other than the tab carry nothing a reader could show.
        if (c < 0x20 && c != U'\t') return;
        switch (State().destination) {
            case Destination::kText: {
                FlushListText();
                std::string text;
                AppendUtf8(text, c);
                AppendRun(paragraph_, text, CurrentFormat());
                // A memo cut off before its last \par keeps the format of its last text.
                paragraph_.format = State().paragraph;
                return;
            }
            case Destination::kFontTable:
                if (c == U';') {
                    fonts_[font_number_] = Font{font_name_.Text(), font_code_page_};
                    font_name_.Clear();
                } else if (c != U'\t') {
                    font_name_.Append(c);
                }
                return;
            case Destination::kListText:
                list_text_.Append(c);
                list_text_format_ = CurrentFormat();
                return;
            case Destination::kColorTable:
                if (c == U';') {
                    colors_.push_back(color_);
                    color_.reset();
                }
                return;
            default:
                return;
        }
    }

    // The code page of bytes read now: the font's being defined in the font table, else the
    // current font's, else the document's.
    int CodePage() const {
        const GroupState& state = stack_.back();
        std::optional<int> code_page;
        if (state.destination == Destination::kFontTable) {
            code_page = font_code_page_;
        } else if (auto font = fonts_.find(state.font); font != fonts_.end()) {
            code_page = font->second.code_page;
        }
        return code_page.value_or(document_code_page_);
    }

    // The number of a list paragraph read before the paragraph's text becomes its first run;
    // a bulleted paragraph's bullet character is dropped, its bullet is in its format.
    void FlushListText() {
        if (list_text_.Text().empty()) return;
        if (!State().paragraph.bullet) {
            AppendRun(paragraph_, list_text_.Text(), list_text_format_);
            paragraph_.format = State().paragraph;
        }
        list_text_.Clear();
    }

    CharFormat CurrentFormat() {
        const GroupState& state = State();
        CharFormat format = state.format;
        auto font = fonts_.find(state.font);
        if (font != fonts_.end()) format.font = font->second.name;
        if (state.color > 0 && static_cast<size_t>(state.color) < colors_.size()) {
            format.color = colors_[state.color];
        }
        return format;
    }

    void EndParagraphIfText() {
        if (State().destination == Destination::kText) EndParagraph();
    }

    void EndParagraph() {
        FlushListText();
        paragraph_.format = State().paragraph;
        document_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = {};
    }

    std::string_view in_;
    size_t at_ = 0;
    std::vector<GroupState> stack_{GroupState{}};
    size_t flattened_groups_ = 0;
    bool ignorable_ = false;
    int fallback_left_ = 0;
    std::optional<char32_t> high_surrogate_;

    int document_code_page_ = kWindows1252;
    int default_font_ = 0;
    std::map<int, Font> fonts_;
    int font_number_ = 0;  // the font being defined in the font table, its name and code page
    DestinationText font_name_;
    std::optional<int> font_code_page_;
    std::optional<uint8_t> lead_byte_;  // of a double-byte character, waiting for its trail
    DestinationText list_text_;
    CharFormat list_text_format_;
    std::vector<std::optional<Rgb>> colors_;
    std::optional<Rgb> color_;

    Paragraph paragraph_;
    Document document_;
};

Document ReadPlainText(std::string_view text) {
    const bool utf8 = IsValidUtf8(text);
    Document document;
    Paragraph paragraph;
    std::string line;
    const auto end_line = [&] {
        AppendRun(paragraph, line, CharFormat{});
        line.clear();
        document.paragraphs.push_back(std::move(paragraph));
        paragraph = {};
    };
    while (!text.empty()) {
        char32_t c = utf8 ? TakeCharacter(text) : Cp1252ToCodePoint(static_cast<uint8_t>(text[0]));
        if (!utf8) text.remove_prefix(1);
        if (c == U'\r') {
            if (!text.empty() && text[0] == '\n') text.remove_prefix(1);
            end_line();
        } else if (c == U'\n') {
            end_line();
        } else if (c >= 0x20 || c == U'\t') {
            AppendUtf8(line, c);
        }
    }
    if (!line.empty()) end_line();
    return document;
}

}  // namespace

bool IsRtf(std::string_view memo) {
    const size_t start = memo.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && memo.substr(start, 5) == "{\\rtf";
}

Document ReadMemo(std::string_view memo) {
    if (!IsRtf(memo)) return ReadPlainText(memo);
    return RtfReader(memo).Read();
}

}  // namespace formats
