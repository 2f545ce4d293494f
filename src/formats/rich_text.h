#pragma once
// A rich text document as the journal stores it: paragraphs of runs, each run one stretch of
// text in one character format. Text is UTF-8; a tab is "\t" and a line break inside a
// paragraph is U+2028 (LINE SEPARATOR).
//
// A document read by the RTF reader is canonical: no run is empty and no two neighbouring
// runs of a paragraph share one format. Documents compare equal exactly when they show the
// same text in the same formats.
//
// The parts of a format that may be long (a font's name, a paragraph's tab stops) are shared
// between the runs and paragraphs that hold them, not copied into each: a memo of thousands
// of runs in one font keeps the font's name once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// An immutable value that copies share: copying one costs a pointer, however large the value.
// Compares by value.
template <typename T>
class Shared {
  public:
    // Made from and read as the value it holds, implicitly: it stands for that value.
    Shared() : value_(Empty()) {}
    Shared(T value) : value_(std::make_shared<const T>(std::move(value))) {}
    operator const T&() const { return *value_; }

    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }

    friend bool operator==(const Shared& a, const Shared& b) {
        return a.value_ == b.value_ || *a.value_ == *b.value_;
    }

  private:
    // One empty value for every default-made one, so that these allocate nothing.
    static const std::shared_ptr<const T>& Empty() {
        static const std::shared_ptr<const T> empty = std::make_shared<const T>();
        return empty;
    }

    std::shared_ptr<const T> value_;  // never null
};

// The size a run has when the text names none: 12 points, in half-points.
inline constexpr int kDefaultHalfPoints = 24;

struct CharFormat {
    Shared<std::string> font;  // the font's family name; "" when the text names no font
    int half_points = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Rgb> color;  // none: the reader's default text colour
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct Run {
    std::string text;
    CharFormat format;
    friend bool operator==(const Run&, const Run&) = default;
};

enum class Alignment { kLeft, kCenter, kRight, kJustify };

// Indents in twips (1/1440 inch); the first-line indent is relative to the left indent and
// may be negative (a hanging indent).
struct ParagraphFormat {
    Alignment alignment = Alignment::kLeft;
    int left_indent = 0;
    int right_indent = 0;
    int first_indent = 0;
    bool bullet = false;
    Shared<std::vector<int>> tab_stops;  // in twips from the left indent, in the order set
    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    friend bool operator==(const Document&, const Document&) = default;
};

// The document's text: paragraphs joined by "\n", line breaks as "\n" too.
std::string PlainText(const Document& document);

// Appends `text` in `format` to the paragraph, joining it to the last run when that has the
// same format; empty text adds nothing. Keeps a paragraph canonical.
void AppendRun(Paragraph& paragraph, std::string_view text, const CharFormat& format);

}  // namespace formats
