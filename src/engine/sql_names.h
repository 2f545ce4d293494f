#pragma once
// Names in the SQL dialect (keywords, field names, parameter names) match without regard
// to ASCII letter case.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine::sql {

inline char FoldCase(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

inline bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// Orders names case-insensitively, so maps keyed by name find any spelling.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return std::ranges::lexicographical_compare(
            a, b, [](char x, char y) { return FoldCase(x) < FoldCase(y); });
    }
};

}  // namespace engine::sql
