/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8. DecodeUtf8 is the one strict
 * UTF-8 check. TakeCharacter uses it to read text of either encoding, falling back to
 * Cp1252ToCodePoint for any byte it rejects. IsValidUtf8 uses it to judge whole texts.
 */
#include "formats/text_encoding.h"

#include <array>

namespace formats {

namespace {

// Bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The length of a valid UTF-8 sequence at the front of `text` and its character; 0 when
// the front is not one.
size_t DecodeUtf8(std::string_view text, char32_t& code_point) {
    // The text must not be empty, since byte 0 is read before any length check.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    size_t length;
    char32_t value;
    // Leads C0 and C1 are left out because they could only start overlong two-byte forms; F5 and
    // above would exceed U+10FFFF.
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is rejected rather than read past.
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Example: C3 A9 gives 3 << 6 | 0x29 = 0xE9 (é) and is accepted; E0 80 80 decodes to 0, below
    // 0x800, so that overlong form is rejected, as is ED A0 80, a surrogate.
    if (value < lowest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    code_point = value;
    return length;
}

}  // namespace

char32_t Cp1252ToCodePoint(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighBlock[byte - 0x80];
    return byte;
}

std::optional<uint8_t> CodePointToCp1252(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<uint8_t>(code_point);
    }
    // A linear search of the 32 entries; a character outside all three ranges gives nullopt.
    for (size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == code_point) return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t code_point) {
    if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        code_point = 0xFFFD;
    }
    const auto put = [&](uint32_t byte) { out += static_cast<char>(byte); };
    // Example: U+4E2D is below 0x10000, so it takes three bytes, E4 B8 AD.
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

char32_t TakeCharacter(std::string_view& text) {
    char32_t code_point = 0;
    size_t length = DecodeUtf8(text, code_point);
    if (length == 0) {
        // A rejected front, e.g. E9 followed by "a", is taken as the single byte E9 and read as é.
        // The text must not be empty.
        code_point = Cp1252ToCodePoint(static_cast<uint8_t>(text[0]));
        length = 1;
    }
    text.remove_prefix(length);
    return code_point;
}

bool IsValidUtf8(std::string_view text) {
    // Empty text counts as valid.
    while (!text.empty()) {
        char32_t code_point;
        const size_t length = DecodeUtf8(text, code_point);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace formats
