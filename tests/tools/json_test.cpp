/*
 * Covers JsonString and the writer from MakeJsonWriter. Strings escape quotes, backslashes and
 * control bytes, and pass well-formed UTF-8 through unchanged. The writer emits an array with one
 * object per row, names taken from Begin, numbers and booleans bare, and null cells as null.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "row_writer.h"

namespace datatool {
namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001f\u0000")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        // Bytes outside well-formed UTF-8: a lone Windows-1252 byte, a cut sequence, an
        // overlong form and a surrogate each come out byte by byte.
        {"caf\xE9", R"("caf\u00e9")"},
        {"\xE2\x82", R"("\u00e2\u0082")"},
        {"\xC0\xAF", R"("\u00c0\u00af")"},
        {"\xED\xA0\x80", R"("\u00ed\u00a0\u0080")"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(JsonString(text), expected) << ::testing::PrintToString(text);
}

std::string Written(const std::vector<std::vector<Cell>>& rows) {
    std::ostringstream out;
    auto writer = MakeJsonWriter(out);
    writer->Begin({"Name", "Runs", "Won", "Note"});
    for (const auto& row : rows) writer->Row(row);
    writer->End();
    return out.str();
}

TEST(JsonWriter, WritesAnArrayOfObjectsWithTypedValues) {
    // No rows still gives a valid empty array on one line.
    EXPECT_EQ(Written({}), "[]\n");
    std::vector<Cell> row = {{Cell::Kind::kText, "Al \"Bat\""},
                             {Cell::Kind::kNumber, "12.50"},
                             {Cell::Kind::kBoolean, "false"},
                             {}};
    // Numbers are written as their text, so 12.50 keeps its trailing zero. Objects are separated
    // by a comma and newline, and the last one has no comma.
    EXPECT_EQ(Written({row, row}),
              "[\n"
              "  {\"Name\": \"Al \\\"Bat\\\"\", \"Runs\": 12.50, \"Won\": false, \"Note\": null},\n"
              "  {\"Name\": \"Al \\\"Bat\\\"\", \"Runs\": 12.50, \"Won\": false, \"Note\": null}\n"
              "]\n");
}

}  // namespace
}  // namespace datatool
