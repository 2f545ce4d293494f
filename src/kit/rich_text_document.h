// A journal memo on the editor's document: the rich text codec's document mapped onto a
// QTextDocument and back. Fonts, sizes, colours, bold, italic, underline, alignment, indents
// and bullets carry over both ways; sizes are kept in half-points, indents in twips
// (15 twips to the pixel).
#pragma once

#include <string>

#include "formats/rich_text.h"

class QTextDocument;

// Replaces the document's content with the memo's (RTF, or plain text); nothing before it can
// be undone.
void LoadMemo(QTextDocument& target, const std::string& memo);
// The document as the RTF the memo stores.
std::string MemoOf(const QTextDocument& source);

// Laid out for a device, Qt sizes fonts, tab stops and list indents for the device's
// resolution, but takes block margins and the first-line indent as device units. The memo
// gives those in the editor's pixels (1/96 inch); this scales them to `dotsPerInch`, so that
// indents and paragraph spacing print at their real size. Call it once, after loading.
void ScaleBlockLengths(QTextDocument& text, int dotsPerInch);

// The codec's document and the editor's, both ways.
void LoadRichText(QTextDocument& target, const formats::Document& document);
formats::Document RichTextOf(const QTextDocument& source);
