// journal DIR USER --html|--text: the user's journal entries in date order, as HTML that
// keeps their formatting or as plain text, so that a diary can be kept outside the program.

#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>

#include "commands.h"
#include "engine/day_number.h"
#include "errors.h"
#include "folder.h"
#include "user_lookup.h"
#include "formats/rtf_reader.h"
#include "formats/text_encoding.h"
#include "user_lookup.h"

namespace datatool {
namespace {

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A font name as a CSS value: only letters, digits, blanks and '-' are kept, so that a name
// from a memo can never end the style.
std::string CssFont(const std::string& font) {
    std::string kept;
    for (unsigned char c : font)
        if (std::isalnum(c) || c == ' ' || c == '-' || c >= 0x80) kept += static_cast<char>(c);
    return kept;
}

std::string RunStyle(const formats::CharFormat& format) {
    std::string style;
    if (!format.font->empty()) style += "font-family:'" + CssFont(format.font) + "';";
    style += "font-size:" + std::to_string(format.half_points / 2) +
             (format.half_points % 2 ? ".5" : "") + "pt;";
    if (format.bold) style += "font-weight:bold;";
    if (format.italic) style += "font-style:italic;";
    if (format.underline) style += "text-decoration:underline;";
    if (format.color) {
        char color[8];
        std::snprintf(color, sizeof color, "#%02x%02x%02x", format.color->red, format.color->green,
                      format.color->blue);
        style += std::string("color:") + color + ";";
    }
    return style;
}

std::string ParagraphStyle(const formats::ParagraphFormat& format) {
    static const char* const kAlign[] = {"left", "center", "right", "justify"};
    std::string style = "white-space:pre-wrap;margin:0;text-align:" +
                        std::string(kAlign[static_cast<int>(format.alignment)]) + ";";
    const auto points = [](int twips) { return std::to_string(twips / 20) + "pt"; };
    if (format.left_indent != 0) style += "margin-left:" + points(format.left_indent) + ";";
    if (format.right_indent != 0) style += "margin-right:" + points(format.right_indent) + ";";
    if (format.first_indent != 0) style += "text-indent:" + points(format.first_indent) + ";";
    return style;
}

// The text without its control characters other than tab and newline, so that an entry cannot
// move a terminal's cursor or change its state (C1 U+009B starts a command as ESC [ does).
std::string WithoutControls(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        const char32_t c = formats::TakeCharacter(text);
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (!control || c == U'\t' || c == U'\n') formats::AppendUtf8(kept, c);
    }
    return kept;
}

void WriteHtmlEntry(const formats::Document& document, std::ostream& out) {
    for (const formats::Paragraph& paragraph : document.paragraphs) {
        out << (paragraph.format.bullet ? "<ul style=\"margin:0\"><li" : "<p") << " style=\""
            << ParagraphStyle(paragraph.format) << "\">";
        for (const formats::Run& run : paragraph.runs) {
            std::string text = Escaped(run.text);
            for (size_t at; (at = text.find("\u2028")) != std::string::npos;)
                text.replace(at, 3, "<br>");
            out << "<span style=\"" << RunStyle(run.format) << "\">" << text << "</span>";
        }
        if (paragraph.runs.empty()) out << "<br>";
        out << (paragraph.format.bullet ? "</li></ul>\n" : "</p>\n");
    }
}

}  // namespace

int RunJournal(const CommandLine& line, std::ostream& out, std::ostream& /*err*/) {
    const bool html = line.Has("--html");
    if (!html && !line.Has("--text")) throw UsageError("journal needs --html or --text");
    auto database = OpenFolder(line.positional[0], engine::Access::kReadOnly);
    const auto [user, name] = FindUser(*database, line.positional[1]);
    auto journal = database->OpenCursor("Journal", HeldIndexes("Journal"));
    const int user_field = FieldIndex(*journal, "UserNum");
    const int date_field = FieldIndex(*journal, "Date");
    const int memo_field = FieldIndex(*journal, "Memo");
    const std::string title = name + "'s Journal";
    if (html) {
        out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << Escaped(title)
            << "</title></head>\n<body>\n<h1>" << Escaped(title) << "</h1>\n";
    }
    // The primary index orders the rows by user, then date.
    for (journal->First(); !journal->Eof(); journal->Next()) {
        const engine::Value owner = journal->Get(user_field);
        const engine::Value date = journal->Get(date_field);
        if (!owner.IsInteger() || owner.Integer() != user) continue;
        const std::string day = date.IsDate() ? engine::ToIsoText(date.AsDate()) : "(no date)";
        const engine::Value memo = journal->Get(memo_field);
        const formats::Document document = formats::ReadMemo(memo.IsText() ? memo.Text() : "");
        if (html) {
            out << "<h2>" << day << "</h2>\n";
            WriteHtmlEntry(document, out);
        } else {
            out << day << "\n" << WithoutControls(formats::PlainText(document)) << "\n\n";
        }
    }
    if (html) out << "</body></html>\n";
    return 0;
}

}  // namespace datatool
