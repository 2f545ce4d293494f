// A paragraph format in one expression, for the tables of the rich text tests.
#pragma once

#include <utility>
#include <vector>

#include "formats/rich_text.h"

namespace formats {

inline ParagraphFormat Para(Alignment alignment = Alignment::kLeft, int left = 0, int right = 0,
                            int first = 0, bool bullet = false, std::vector<int> tabs = {}) {
    ParagraphFormat format;
    format.alignment = alignment;
    format.left_indent = left;
    format.right_indent = right;
    format.first_indent = first;
    format.bullet = bullet;
    format.tab_stops = std::move(tabs);
    return format;
}

}  // namespace formats
