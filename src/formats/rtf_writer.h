#pragma once
// Writes a document as RTF in the form a Windows rich-edit control reads: code page 1252,
// characters outside it as \uN? (with "?" for readers that do not know \u), a font table
// of the fonts used, a colour table of the colours used, a \pard with the alignment, indents
// and tab stops wherever the paragraph format changes, bullets, and character formats
// switched only where they change.
// ReadMemo of the result gives the same document, for every canonical document.
//
// Control characters other than the tab have no place in rich text and are left out.

#include <string>

#include "formats/rich_text.h"

namespace formats {

std::string WriteRtf(const Document& document);

}  // namespace formats
