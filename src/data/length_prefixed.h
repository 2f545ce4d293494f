#pragma once
// Names written as "<length>:<bytes>\n", so that a name may hold any byte, a line end too. The
// swap marker and the pictures' manifest of a backup write their paths so.

#include <cstddef>
#include <string>

namespace data {

// Appends one name to `out`.
void PutName(std::string& out, const std::string& name);

// Takes one name written by PutName from `in` at `at` (moved past it); false when the text
// there is not one (the length at most five digits).
bool TakeName(const std::string& in, size_t& at, std::string& name);

}  // namespace data
