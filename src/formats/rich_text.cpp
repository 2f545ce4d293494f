/*
 * Flattens a document to plain text, and appends runs while keeping paragraphs canonical:
 * neighbouring runs of one format merge, and empty text is dropped.
 */
#include "formats/rich_text.h"

#include <string_view>

namespace formats {

namespace {
constexpr std::string_view kLineSeparator = "\u2028";
}

std::string PlainText(const Document& document) {
    std::string text;
    for (size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0) text += '\n';
        for (const Run& run : document.paragraphs[i].runs) {
            std::string_view rest = run.text;
            for (size_t at; (at = rest.find(kLineSeparator)) != std::string_view::npos;) {
                text.append(rest.substr(0, at));
                text += '\n';
                rest.remove_prefix(at + kLineSeparator.size());
            }
            text.append(rest);
        }
    }
    return text;
}

void AppendRun(Paragraph& paragraph, std::string_view text, const CharFormat& format) {
    if (text.empty()) return;
    // Only the last run can share the new text's neighbour, so only it is compared.
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
        paragraph.runs.back().text.append(text);
        return;
    }
    paragraph.runs.push_back({std::string(text), format});
}

}  // namespace formats
