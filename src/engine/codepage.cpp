/*
 * Converts text between UTF-8 and Windows-1252 and maps letter case within the code page. Bytes
 * outside 0x80-0x9F are their own character numbers, and the table covers the 32 bytes in between.
 * CharOf and ByteOf are inverses over all 256 bytes, so a stored string survives a round trip.
 * Incoming UTF-8 is decoded one character at a time by NextChar and then mapped through ByteOf.
 */
#include "engine/codepage.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {
namespace {

// Characters of the bytes 0x80-0x9F; every other byte is the character of its own number.
constexpr std::array<char32_t, 32> kHighBlock{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t CharOf(uint8_t byte) {
    // The table is indexed by byte minus 0x80, so byte 0x85 reads slot 5.
    return byte >= 0x80 && byte <= 0x9F ? kHighBlock[byte - 0x80] : char32_t{byte};
}

std::optional<uint8_t> ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
    // A reverse search over the 32 slots. A table entry that equals its own byte number maps back
    // to that byte this way, because its slot index is that byte minus 0x80.
    auto it = std::find(kHighBlock.begin(), kHighBlock.end(), c);
    if (it == kHighBlock.end()) return std::nullopt;
    return static_cast<uint8_t>(0x80 + (it - kHighBlock.begin()));
}

// Decodes one UTF-8 character at text[pos], advancing pos; nullopt for malformed input
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::optional<char32_t> NextChar(std::string_view text, size_t& pos) {
    // Requires pos < text.size(), which both callers ensure through their loop conditions.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(pos);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
              : (lead & 0xF8) == 0xF0 ? 3 : -1;
    // The check fails when fewer than `extra` bytes follow the lead byte. For example, a lone 0xC3
    // at the end of the text leaves 1 byte, which is at most extra = 1.
    if (extra < 0 || text.size() - pos <= static_cast<size_t>(extra)) return std::nullopt;
    static constexpr uint8_t kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    char32_t c = lead & kLeadMask[extra];
    for (int i = 1; i <= extra; ++i) {
        uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // For example, C3 A9: the lead gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (next & 0x3F);
    }
    // An overlong C0 80 decodes to 0, which is below kSmallest[1] = 0x80, so it is refused.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos += extra + 1;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, 0xE9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the code page holds nothing beyond the Basic Multilingual Plane
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    // The output never exceeds the input, since every decoded character takes at least one UTF-8
    // byte and yields exactly one byte.
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        std::optional<char32_t> c = NextChar(utf8, pos);
        if (!c) return std::nullopt;
        std::optional<uint8_t> b = ByteOf(*c);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::string UnstorableText(std::string_view utf8) {
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t start = pos;
        std::optional<char32_t> c = NextChar(utf8, pos);
        if (!c) return "text that is not valid UTF-8";
        // The first character the code page lacks ends the scan and is quoted with its original
        // UTF-8 bytes.
        if (ByteOf(*c)) continue;
        char code[16];
        // %04X pads to at least four hex digits, so a character above U+FFFF prints five.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
        return "the character '" + std::string(utf8.substr(start, pos - start)) + "' (" + code + ")";
    }
    return {};
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char b : cp1252) AppendUtf8(out, CharOf(static_cast<uint8_t>(b)));
    return out;
}

uint8_t Cp1252Upper(uint8_t c) {
    // ASCII and the upper Latin block both differ by 0x20; for example, 'a' (0x61) becomes 0x41.
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 0x20);
    // 0xF7 is excluded, so it maps to itself.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;  // š Š
        case 0x9C: return 0x8C;  // œ Œ
        case 0x9E: return 0x8E;  // ž Ž
        case 0xFF: return 0x9F;  // ÿ Ÿ
        default: return c;
    }
}

uint8_t Cp1252Lower(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + 0x20);
    // Mirrors Cp1252Upper: 0xD7 is excluded, and the switch inverts the four pairs there.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<uint8_t>(c + 0x20);
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

void Cp1252ToUpper(std::string& cp1252) {
    for (char& b : cp1252) b = static_cast<char>(Cp1252Upper(static_cast<uint8_t>(b)));
}

void Cp1252ToLower(std::string& cp1252) {
    for (char& b : cp1252) b = static_cast<char>(Cp1252Lower(static_cast<uint8_t>(b)));
}

}  // namespace engine
