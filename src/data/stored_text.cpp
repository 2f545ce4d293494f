/*
 * Converts a text to the field's code page and reports the first problem as a message. The size
 * compared is the converted text's length, checked only after every character converted.
 */
#include "data/stored_text.h"

#include "engine/codepage.h"

namespace data {

std::string StoredTextProblem(std::string_view label, std::string_view text, int size) {
    const std::optional<std::string> stored = engine::Utf8ToCp1252(text);
    if (!stored)
        return std::string(label) + " cannot hold " + engine::UnstorableText(text) + ".";
    if (stored->size() > static_cast<size_t>(size))
        return std::string(label) + " holds at most " + std::to_string(size) + " characters.";
    return {};
}

}  // namespace data
