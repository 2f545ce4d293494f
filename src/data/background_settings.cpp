#include "data/background_settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "data/durable_files.h"

namespace data {

namespace {

constexpr std::string_view kSection = "TMainForm";

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::ranges::find_if_not(text, blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::vector<std::string> LinesOf(const std::string& settings_file) {
    std::ifstream in(settings_file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Calls `background(line, value)` for each line of the backgrounds' section that sets a key,
// with the value as the program reads it (trimmed). The file's reader takes sections and keys
// as here: a line "[name]" starts a section, names compared without regard to case, and a
// line "key=value" with a key before the '=' sets one; ';' starts a comment line.
template <typename Background>
void EachBackground(std::vector<std::string>& lines, Background background) {
    bool in_section = false;
    for (std::string& line : lines) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.starts_with(';')) continue;
        if (trimmed.starts_with('[') && trimmed.ends_with(']')) {
            in_section =
                SameNameIgnoringCase(Trimmed(trimmed.substr(1, trimmed.size() - 2)), kSection);
            continue;
        }
        const size_t equals = trimmed.find('=');
        if (!in_section || equals == std::string::npos || equals == 0) continue;
        background(line, Trimmed(trimmed.substr(equals + 1)));
    }
}

}  // namespace

std::vector<std::string> BackgroundPathsIn(const std::string& settings_file) {
    std::vector<std::string> lines = LinesOf(settings_file);
    std::vector<std::string> paths;
    std::set<std::string> seen;
    EachBackground(lines, [&](std::string&, const std::string& value) {
        if (!value.empty() && seen.insert(value).second) paths.push_back(value);
    });
    return paths;
}

void RepointBackgrounds(const std::string& settings_file,
                        const std::map<std::string, std::string>& moved) {
    std::vector<std::string> lines = LinesOf(settings_file);
    bool changed = false;
    EachBackground(lines, [&](std::string& line, const std::string& value) {
        const auto found = moved.find(value);
        if (found == moved.end()) return;
        line = line.substr(0, line.find('=') + 1) + found->second;
        changed = true;
    });
    if (!changed) return;
    const std::string temporary = settings_file + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        if (!out.flush()) throw std::system_error(EIO, std::generic_category(), temporary);
    }
    SyncPath(temporary);
    DurableRename(temporary, settings_file);
}

}  // namespace data
