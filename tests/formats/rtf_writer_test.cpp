/*
 * Checks the RTF writer by reading back what it writes. The reader must return an equal Document
 * for every paragraph and character format, and paragraphs that share a format must share one
 * \pard. The output must start with a code page 1252 header, list its fonts, and hold only 7-bit
 * bytes. An outside program, unrtf, run through a shell pipe, must find the same text and styles.
 * Styled and EveryFormat build the documents, while Unrtf and BodyText turn the writer's output
 * into text to compare with PlainText.
 */
#include "formats/rtf_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "formats/paragraph_builder.h"
#include "formats/rtf_reader.h"

namespace formats {
namespace {

// Builds a CharFormat in its field order, with half_points as the size value; an absent color
// stands for the default colour.
CharFormat Styled(std::string font, int half_points, bool bold, bool italic, bool underline,
                  std::optional<Rgb> color = std::nullopt) {
    return {std::move(font), half_points, bold, italic, underline, color};
}

// A document with every format the journal keeps, each in a paragraph of its own.
Document EveryFormat() {
    Document document;
    // The lambda captures document by reference, so each call appends one paragraph to the
    // document that is returned.
    const auto add = [&](ParagraphFormat format, std::vector<formats::Run> runs) {
        document.paragraphs.push_back({format, std::move(runs)});
    };
    add(Para(), {{"Plain ", Styled("Arial", 24, false, false, false)},
                 {"bold ", Styled("Arial", 24, true, false, false)},
                 {"italic ", Styled("Arial", 24, false, true, false)},
                 {"underlined", Styled("Arial", 24, false, false, true)}});
    add(Para(Alignment::kCenter),
        {{"Red and big", Styled("Times New Roman", 44, true, true, true, Rgb{255, 0, 0})}});
    add(Para(Alignment::kRight),
        {{"Small, in no named font", Styled("", 16, false, false, false)}});
    // The last argument lists tab stops, which the writer emits as \txN; the sharing test below
    // counts \tx1440.
    add(Para(Alignment::kJustify, 720, 360, -360, false, {1440, 2880}),
        {{"Indented", Styled("Courier New", 20, false, false, false, Rgb{0, 128, 0})},
         {" and default colour", Styled("Courier New", 20, false, false, false)}});
    add(Para(Alignment::kLeft, 360, 0, -360, true),
        {{"A bullet", Styled("Arial", 24, false, false, false)}});
    add(Para(), {});  // an empty paragraph
    // Text the writer must escape or encode: a tab, the line separator U+2028, braces and a
    // backslash, code page characters (é, en dash, euro), CJK, a character outside the basic
    // plane, and the control U+0081.
    add(Para(), {{"Tab\there, line\u2028break, braces {}\\, caf\u00e9 \u2013 5\u20ac, "
                  "\u4e2d\u6587, \U0001F600, \u0081",
                  Styled("Arial", 24, false, false, false)}});
    return document;
}

TEST(RtfWriter, ReadingWhatWasWrittenGivesTheSameDocument) {
    const Document document = EveryFormat();
    const std::string rtf = WriteRtf(document);
    // On failure the RTF is printed, so the wrong bytes can be seen next to the unequal documents.
    EXPECT_EQ(ReadMemo(rtf), document) << rtf;
    // A Document with no paragraphs must also come back unchanged.
    EXPECT_EQ(ReadMemo(WriteRtf(Document{})), Document{});
}

// Paragraphs of one format are written with one \pard and one set of tab stops, so that the
// memo of many paragraphs is not many times longer than their text.
TEST(RtfWriter, ParagraphsOfOneFormatShareTheirParagraphFormat) {
    Document document;
    const CharFormat arial = Styled("Arial", 24, false, false, false);
    const ParagraphFormat tabbed = Para(Alignment::kJustify, 720, 0, 0, false, {1440, 2880});
    const ParagraphFormat bullet = Para(Alignment::kLeft, 360, 0, -360, true);
    // Three tabbed paragraphs, then two bullet paragraphs, then one default paragraph make three
    // groups of equal format.
    for (const char* text : {"one", "two", "three"})
        document.paragraphs.push_back({tabbed, {{text, arial}}});
    for (const char* text : {"walk", "steal"})
        document.paragraphs.push_back({bullet, {{text, arial}}});
    document.paragraphs.push_back({Para(), {{"after", arial}}});
    const std::string rtf = WriteRtf(document);
    EXPECT_EQ(ReadMemo(rtf), document) << rtf;
    const auto count = [&](const std::string& word) {
        size_t found = 0;
        // Restarts the search one byte after each hit, so overlapping occurrences are counted too.
        for (size_t at = rtf.find(word); at != std::string::npos; at = rtf.find(word, at + 1))
            ++found;
        return found;
    };
    // One \pard per group: tabbed, bullet and default.
    EXPECT_EQ(count("\\pard"), 3u) << rtf;
    // Tab stops are written once, with the tabbed group's \pard, not once per paragraph.
    EXPECT_EQ(count("\\tx1440"), 1u) << rtf;
    EXPECT_EQ(count("\\pntext"), 2u) << rtf;  // each bullet paragraph shows its bullet
}

TEST(RtfWriter, WritesWhatARichEditControlReads) {
    Document document;
    document.paragraphs.push_back(
        {Para(Alignment::kCenter),
         {{"Caf\u00e9 \u2013 \u20ac \u4e2d", Styled("Arial", 20, true, false, false)}}});
    const std::string rtf = WriteRtf(document);
    // An rfind at position 0 can only match at the start, so this checks that the output begins
    // with the header of code page 1252 and default font 0.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << rtf;
    // The one font used appears as \f0 in the font table.
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"), std::string::npos) << rtf;
    // The code page's characters as \'hh, anything else as \uN with a fallback.
    EXPECT_NE(rtf.find("Caf\\'e9 \\'96 \\'80 \\u20013?"), std::string::npos) << rtf;
    // Centring follows directly after the paragraph's \pard.
    EXPECT_NE(rtf.find("\\pard\\qc"), std::string::npos) << rtf;
    // Every byte must be below 0x80, so all non-ASCII text has to go through escapes.
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "only 7-bit bytes";
}

TEST(RtfWriter, ReadingAMemoAndWritingItBackKeepsItsDocument) {
    const std::string memo =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
        "{\\colortbl ;\\red0\\green0\\blue255;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\fs28 "
        "Title\\par\\pard\\cf0\\b0\\fs20 Body \\'e9\\endash\\u8364?\\par}";
    const Document document = ReadMemo(memo);
    EXPECT_EQ(ReadMemo(WriteRtf(document)), document);
}

// The HTML unrtf makes of an RTF text.
std::string Unrtf(const std::string& rtf) {
    // The process id in the name keeps test processes that run at the same time from sharing one
    // file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("rtf_writer_test_" + std::to_string(getpid()) + ".rtf");
    // The temporary stream is flushed and closed at the end of this statement, before unrtf opens
    // the file.
    std::ofstream(file, std::ios::binary) << rtf;
    const std::string command =
        std::string(UNRTF_PROGRAM) + " --html --nopict '" + file.string() + "' 2>/dev/null";
    std::string output;
    // If popen fails, output stays empty, so the comparison in the caller fails rather than the
    // test crashing.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads in 4096-byte blocks until fread returns 0.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return output;
}

// The text of unrtf's HTML body: tags dropped, <br> as a line end, the entities it uses for
// the characters of the test decoded.
std::string BodyText(const std::string& html) {
    // Only these entities are decoded; any other entity is kept as [&name;] so it shows up in the
    // failure message.
    static const std::map<std::string, std::string> kEntities = {
        {"eacute", "\u00e9"}, {"ndash", "\u2013"}, {"euro", "\u20ac"}, {"ldquo", "\u201c"},
        {"rdquo", "\u201d"},  {"amp", "&"},        {"lt", "<"},        {"gt", ">"}};
    const size_t body = html.find("<body>");
    std::string text;
    // Starts just after "<body>", which is 6 characters long, or at the start of the HTML if there
    // is no body tag.
    for (size_t at = body == std::string::npos ? 0 : body + 6; at < html.size();) {
        const char c = html[at];
        if (c == '<') {
            const size_t close = html.find('>', at);
            // Only <br> gives a line end and every other tag is dropped; a tag with no closing >
            // ends the scan.
            if (html.compare(at, 4, "<br>") == 0) text += '\n';
            at = close == std::string::npos ? html.size() : close + 1;
        } else if (c == '&') {
            const size_t semicolon = html.find(';', at);
            // The entity name lies between & and ;, so "&eacute;" gives "eacute".
            const std::string name = html.substr(at + 1, semicolon - at - 1);
            auto entity = kEntities.find(name);
            text += entity == kEntities.end() ? "[&" + name + ";]" : entity->second;
            at = semicolon + 1;
        } else {
            // Line ends in the HTML source are dropped, because only <br> marks a line end.
            if (c != '\n') text += c;
            ++at;
        }
    }
    return text;
}

// An independent reader (Debian's unrtf) reads the same text and styles from what is written
// here. (unrtf swallows one character too many after a \uN fallback, so the text keeps to
// the code page.)
TEST(RtfWriter, AnIndependentReaderReadsTheSameText) {
    // Fails at once when UNRTF_PROGRAM is empty, instead of running an empty command.
    ASSERT_STRNE(UNRTF_PROGRAM, "") << "unrtf is missing; scripts/deps installs it";
    Document document;
    const CharFormat arial = Styled("Arial", 24, false, false, false);
    document.paragraphs.push_back(
        {Para(Alignment::kCenter),
         {{"Opening Day", Styled("Arial", 32, true, false, false, Rgb{255, 0, 0})}}});
    document.paragraphs.push_back(
        {Para(),
         {{"Two hits, ", arial},
          {"one", Styled("Times New Roman", 20, false, true, true)},
          {" caf\u00e9 \u2013 5\u20ac \u201cgreat\u201d {braces} back\\slash & <tags>", arial}}});
    const std::string html = Unrtf(WriteRtf(document));
    // The expected text is the document's plain text plus one newline, which comes from a <br> in
    // unrtf's output.
    EXPECT_EQ(BodyText(html), PlainText(document) + "\n") << html;
    // Bold, colour and centring must all surround the title, in this order of tags.
    EXPECT_NE(html.find("<b><font color=\"#ff0000\"><center>Opening Day"), std::string::npos)
        << html;
    // The Times New Roman run's italic and underline must come through as nested tags.
    EXPECT_NE(html.find("<i><u>one</u></i>"), std::string::npos) << html;
}

}  // namespace
}  // namespace formats
