#pragma once
// Windows-1252, the code page of all text in the table files, against UTF-8 at the engine's
// API. Every byte 0x00-0xFF has a character: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control characters of the same number, so
// every stored byte string survives a round trip through UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The Windows-1252 bytes of UTF-8 text; nullopt when the text is not valid UTF-8 or holds a
// character the code page cannot hold. Text is never replaced: a caller storing a field
// refuses such a value with EEngineError 10000 naming the field and the table.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// Why UTF-8 text cannot be stored, for a message: "the character 'X' (U+XXXX)" naming the
// first character the code page lacks, or "text that is not valid UTF-8"; empty when it can.
std::string UnstorableText(std::string_view utf8);

// The UTF-8 text of Windows-1252 bytes (always succeeds).
std::string Cp1252ToUtf8(std::string_view cp1252);

// Case mapping within the code page: letters whose other case the code page lacks (ß, µ, ƒ)
// are left as they are. Case-insensitive indexes compare by the upper case.
uint8_t Cp1252Upper(uint8_t c);
uint8_t Cp1252Lower(uint8_t c);
void Cp1252ToUpper(std::string& cp1252);
void Cp1252ToLower(std::string& cp1252);

}  // namespace engine
