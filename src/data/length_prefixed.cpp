/*
 * Writes and reads names as a decimal length, a colon, the bytes and a line end. TakeName checks
 * every part before it moves `at`.
 */
#include "data/length_prefixed.h"

namespace data {

void PutName(std::string& out, const std::string& name) {
    // For example, "ab" becomes "2:ab\n".
    out += std::to_string(name.size()) + ":" + name + "\n";
}

bool TakeName(const std::string& in, size_t& at, std::string& name) {
    const size_t colon = in.find(':', at);
    // The five-digit cap keeps the length under 100000, so the sum below cannot overflow.
    if (colon == std::string::npos || colon == at || colon - at > 5) return false;
    size_t length = 0;
    for (size_t i = at; i < colon; ++i) {
        if (in[i] < '0' || in[i] > '9') return false;
        length = length * 10 + static_cast<size_t>(in[i] - '0');
    }
    // For "2:ab\n" at 0: the colon is at 1, in[4] is the line end, and `at` becomes 5.
    if (in.size() - colon - 1 < length + 1 || in[colon + 1 + length] != '\n') return false;
    name = in.substr(colon + 1, length);
    at = colon + 2 + length;
    return true;
}

}  // namespace data
