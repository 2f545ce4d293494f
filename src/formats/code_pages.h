#pragma once
// The Windows code pages of the bytes in RTF (\'hh and 8-bit characters): the one a font's
// \fcharset names, the document's \ansicpg, and the character of a byte in each.
//
// Readable here: 1252 and the other single-byte pages, 874 (Thai) and 1250-1258, by tables of
// their own; and the double-byte pages of Japanese, Korean and Chinese (932, 949, 936, 950;
// \fcharset 128, 129, 134, 136) where the C library's converter (iconv) has them.

#include <cstdint>
#include <optional>

namespace formats {

inline constexpr int kWindows1252 = 1252;

// The code page of a font's \fcharset when it names a script of its own that is readable
// here; none for the ANSI, default and symbol charsets (which stand for the document's code
// page) and for every charset not readable here.
std::optional<int> CodePageOfCharset(int charset);

bool IsReadableCodePage(int code_page);

// The character of a single byte in the code page; a code page not readable here reads as
// Windows-1252.
char32_t ByteToCodePoint(int code_page, uint8_t byte);

// Whether the byte starts a character of two bytes in the code page (never in a single-byte
// page).
bool IsLeadByte(int code_page, uint8_t byte);

// The character of a lead and a trail byte in a double-byte code page; U+FFFD for a pair the
// page does not map.
char32_t DoubleByteToCodePoint(int code_page, uint8_t lead, uint8_t trail);

}  // namespace formats
