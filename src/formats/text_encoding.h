#pragma once
// The two text encodings rich text meets: Windows-1252 (the code page of the RTF the
// journal reads and writes) and UTF-8 (the text of a document).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

// The character of a Windows-1252 byte. The five bytes the code page leaves undefined stand
// for the C1 control characters of the same number.
char32_t Cp1252ToCodePoint(uint8_t byte);
// The Windows-1252 byte of a character; none when the code page cannot hold it.
std::optional<uint8_t> CodePointToCp1252(char32_t code_point);

// Appends the UTF-8 form of a character; a surrogate or a value beyond U+10FFFF is appended
// as U+FFFD (REPLACEMENT CHARACTER).
void AppendUtf8(std::string& out, char32_t code_point);

// The characters of UTF-8 text, one at a time: each call takes the next character from the
// front of `text`. A byte that does not start a valid sequence is taken alone and read as
// Windows-1252, so text of either encoding reads without loss.
char32_t TakeCharacter(std::string_view& text);
// Whether the text is entirely valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace formats
