#pragma once
// Reads a journal memo into a document. Memos hold RTF as a Windows rich-edit control
// writes it, or plain text from elsewhere.
//
// Understood: the font table (with \fcharset), the colour table, \pard, \par, \line, \tab,
// \plain, \f, \fs (half-points), \b, \i, \ul/\ul0/\ulnone, \cf, \ql, \qc, \qr, \qj, \li, \ri,
// \fi, \tx, bullets ({\*\pn ... \pnlvlblt}; their \pntext is dropped), the numbers of numbered
// lists (\pntext, kept as the paragraph's first text), \'hh and 8-bit characters in the code
// page of the current font's \fcharset or else the document's \ansicpg (see code_pages.h;
// Windows-1252 when neither names a readable one), \u with its \uc fallback, the named
// characters (\endash, \emdash, \bullet, \lquote, \rquote, \ldblquote, \rdblquote, \~, \-, \_)
// and groups. Ignorable destinations {\*\...}, pictures, objects, headers, footers, footnotes,
// the style sheet and the document information are skipped with everything in them; other
// control words are skipped alone.
//
// Never fails: damaged RTF (unbalanced braces, a truncated memo, garbage) gives the text
// that can be read. Costs stay in proportion to the memo's length: font names and list
// numbers are cut at 256 characters, and runs and paragraphs share their font name and tab
// stops rather than copying them.

#include <string_view>

#include "formats/rich_text.h"

namespace formats {

// Whether the memo is RTF: it starts with "{\rtf", after blanks.
bool IsRtf(std::string_view memo);

// The memo's document: RTF read as above; any other memo is plain text (UTF-8 when it is
// valid UTF-8, else Windows-1252), one paragraph per line, in the default format.
Document ReadMemo(std::string_view memo);

}  // namespace formats
