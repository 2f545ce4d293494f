#pragma once
// Whether a text fits a text field as the user typed it: the engine refuses a character its
// code page lacks and cuts a text longer than the field, so a flow checks first and says so.

#include <string>
#include <string_view>

namespace data {

// What keeps the text from being stored whole in a field of `size` characters, for a message
// naming the field by `label`; empty when it fits.
std::string StoredTextProblem(std::string_view label, std::string_view text, int size);

}  // namespace data
