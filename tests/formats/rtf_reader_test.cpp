/*
 * Tests ReadMemo, which turns a stored memo into a Document of paragraphs, each with a paragraph
 * format and runs of text sharing one character format. PlainText joins those paragraphs' text
 * with newlines. The cases cover what rich-edit controls write, one construct at a time, paragraph
 * breaks, memos that are not RTF, and hex escapes decoded in the code page of the font's charset
 * or of the document. They also cover lists, caps on stored sizes and damaged input, plus IsRtf,
 * which decides between RTF and plain text.
 */
#include "formats/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/paragraph_builder.h"

namespace formats {
namespace {

// A character format with only font and size set. Sizes are in half-points, so 22 means 11 points.
CharFormat Format(std::string font, int half_points = kDefaultHalfPoints) {
    CharFormat format;
    format.font = std::move(font);
    format.half_points = half_points;
    return format;
}

// Copies the format and applies the change. Lambdas without captures convert to the function
// pointer, so a case can set one flag inline.
CharFormat With(CharFormat format, void (*change)(CharFormat&)) {
    change(format);
    return format;
}

// What a Windows rich-edit control writes for a short entry: font and colour tables, a
// centred heading, accented and Unicode characters, named characters.
constexpr const char* kRichEditMemo =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs32 Opening "
    "Day\\cf0\\b0\\fs20\\par\r\n"
    "\\pard\\f1 Caf\\'e9 con leche \\endash  \\cf2\\i 5\\u8364?\\i0  a ticket\\cf0\\par\r\n"
    "}\r\n";

TEST(RtfReader, ReadsAMemoAsARichEditControlWritesIt) {
    const Document document = ReadMemo(kRichEditMemo);
    ASSERT_EQ(document.paragraphs.size(), 2u);

    const Paragraph& heading = document.paragraphs[0];
    EXPECT_EQ(heading.format.alignment, Alignment::kCenter);
    CharFormat red = Format("Arial", 32);
    red.bold = true;
    red.color = Rgb{255, 0, 0};
    EXPECT_EQ(heading.runs, (std::vector<formats::Run>{{"Opening Day", red}}));

    const Paragraph& body = document.paragraphs[1];
    EXPECT_EQ(body.format.alignment, Alignment::kLeft);
    CharFormat navy = Format("Times New Roman", 20);
    navy.italic = true;
    navy.color = Rgb{0, 0, 128};
    CharFormat navyUpright = navy;
    navyUpright.italic = false;
    EXPECT_EQ(body.runs, (std::vector<formats::Run>{
                             {"Caf\u00e9 con leche \u2013 ", Format("Times New Roman", 20)},
                             {"5\u20ac", navy},
                             {" a ticket", navyUpright}}));
    // PlainText puts a newline between paragraphs and none after the last.
    EXPECT_EQ(PlainText(document), "Opening Day\nCaf\u00e9 con leche \u2013 5\u20ac a ticket");
}

// One construct each, read to its text and the format of its first run or paragraph.
TEST(RtfReader, ReadsEachConstruct) {
    // Each body goes between this head and '\par}', so every case must give exactly one paragraph.
    const std::string head =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}";
    const CharFormat plain = Format("Arial");
    struct Case {
        const char* name;
        std::string body;
        std::string text;
        CharFormat format;
        ParagraphFormat paragraph = Para();
    } cases[] = {
        {"plain text", "Hello", "Hello", plain},
        {"bold", "\\b Hit\\b0", "Hit", With(plain, [](CharFormat& f) { f.bold = true; })},
        {"italic", "\\i Hit\\i0", "Hit", With(plain, [](CharFormat& f) { f.italic = true; })},
        {"underline", "\\ul Hit\\ulnone", "Hit",
         With(plain, [](CharFormat& f) { f.underline = true; })},
        {"size in half-points", "\\fs22 Hit", "Hit", Format("Arial", 22)},
        {"font by number", "\\f1 Hit", "Hit", Format("Symbol")},
        {"unknown font number", "\\f9 Hit", "Hit", Format("")},
        {"tab", "a\\tab b", "a\tb", plain},
        {"line break", "a\\line b", "a\nb", plain},
        {"escaped characters", "\\{a\\\\b\\}", "{a\\b}", plain},
        {"hex in code page 1252", "\\'93Z\\'94 \\'80", "\u201cZ\u201d \u20ac", plain},
        {"named characters", "\\emdash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote",
         "\u2014\u2022\u2018\u2019\u201c\u201d", plain},
        {"nonbreaking space, soft and hard hyphen", "a\\~b\\-c\\_d", "a\u00a0b\u00adc\u2011d",
         plain},
        {"unicode with fallback", "\\u8364?x", "\u20acx", plain},
        {"unicode with two fallback bytes", "\\uc2\\u8364\\'80\\'80x", "\u20acx", plain},
        {"unicode with no fallback", "\\uc0\\u8364 x", "\u20acx", plain},
        {"negative unicode", "\\u-3937?", "\uf09f", plain},
        {"surrogate pair", "\\u-10179?\\u-8704?", "\U0001F600", plain},
        {"group restores format", "{\\b a}b", "ab",
         With(plain, [](CharFormat& f) { f.bold = true; })},
        {"plain resets format", "\\b\\i\\plain a", "a", plain},
        {"ignorable destination skipped", "{\\*\\unknown gone}kept", "kept", plain},
        {"unknown control word skipped", "\\sa200\\sl276\\slmult1 kept", "kept", plain},
        {"picture skipped", "before{\\pict\\wmetafile8\\picw10 0123abcd}after", "beforeafter",
         plain},
        {"binary data skipped", "a{\\pict\\bin4 }{}\\b}b", "ab", plain},
        {"field shows its result", "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}", "link",
         plain},
        {"centred", "\\qc a", "a", plain, Para(Alignment::kCenter)},
        {"right", "\\qr a", "a", plain, Para(Alignment::kRight)},
        {"justified", "\\qj a", "a", plain, Para(Alignment::kJustify)},
        {"pard resets alignment", "\\qc\\pard a", "a", plain},
        {"indents in twips", "\\li720\\ri360\\fi-360 a", "a", plain,
         Para(Alignment::kLeft, 720, 360, -360)},
        {"tab stops", "\\tx720\\tx1440 a", "a", plain,
         Para(Alignment::kLeft, 0, 0, 0, false, {720, 1440})},
        {"bullet",
         "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
         "\\fi-360\\li360 item",
         "item", plain, Para(Alignment::kLeft, 360, 0, -360, true)},
    };
    for (const Case& c : cases) {
        const Document document = ReadMemo(head + c.body + "\\par}");
        ASSERT_EQ(document.paragraphs.size(), 1u) << c.name;
        const Paragraph& paragraph = document.paragraphs[0];
        EXPECT_EQ(PlainText(document), c.text) << c.name;
        ASSERT_FALSE(paragraph.runs.empty()) << c.name;
        // Only the first run is compared, so in 'group restores format' the bold 'a' is what gets
        // checked.
        EXPECT_EQ(paragraph.runs[0].format, c.format) << c.name;
        EXPECT_EQ(paragraph.format, c.paragraph) << c.name;
    }
}

// Index 0 is the empty entry before the first ';' and 7 lies past the table. Both give no colour,
// so 'b' and 'c' share one format and merge into a single run.
TEST(RtfReader, ColourIndexZeroAndOutOfTableAreTheDefaultColour) {
    const Document document =
        ReadMemo("{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}\\cf1 a\\cf0 b\\cf7 c\\par}");
    ASSERT_EQ(document.paragraphs.at(0).runs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].runs[0].format.color, (Rgb{1, 2, 3}));
    EXPECT_EQ(document.paragraphs[0].runs[1].text, "bc");
    EXPECT_FALSE(document.paragraphs[0].runs[1].format.color.has_value());
}

// Text after the last \par still makes a paragraph, while an empty body makes none.
TEST(RtfReader, ParagraphsFollowPar) {
    struct Case {
        const char* rtf;
        size_t paragraphs;
        const char* text;
    } cases[] = {
        {"{\\rtf1 one\\par two\\par}", 2, "one\ntwo"},
        {"{\\rtf1 one\\par\\par}", 2, "one\n"},
        {"{\\rtf1 one\\par two}", 2, "one\ntwo"},  // the last paragraph without its mark
        {"{\\rtf1 one\\\r\ntwo}", 2, "one\ntwo"},  // an escaped line end is a paragraph mark
        {"{\\rtf1 one\r\ntwo}", 1, "onetwo"},      // raw line ends are not text
        {"{\\rtf1 }", 0, ""},
    };
    for (const Case& c : cases) {
        const Document document = ReadMemo(c.rtf);
        EXPECT_EQ(document.paragraphs.size(), c.paragraphs) << c.rtf;
        EXPECT_EQ(PlainText(document), c.text) << c.rtf;
    }
}

// Text that does not start as RTF is read as UTF-8 when valid and as Windows-1252 otherwise. CRLF
// becomes a newline, and every run keeps the default format.
TEST(RtfReader, AMemoThatIsNotRtfIsPlainText) {
    struct Case {
        const char* memo;
        const char* text;
    } cases[] = {
        {"First line\r\nSecond line", "First line\nSecond line"},
        {"caf\xc3\xa9", "caf\u00e9"},          // UTF-8
        {"caf\xe9 \x80", "caf\u00e9 \u20ac"},  // Windows-1252
        {"{\\rt not rtf}", "{\\rt not rtf}"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const Document document = ReadMemo(c.memo);
        EXPECT_EQ(PlainText(document), c.text) << c.memo;
        for (const Paragraph& paragraph : document.paragraphs) {
            for (const formats::Run& run : paragraph.runs) EXPECT_EQ(run.format, CharFormat{});
        }
    }
    // Leading whitespace before '{\rtf' is allowed, but a space between the brace and the control
    // word is not.
    EXPECT_TRUE(IsRtf("  \r\n{\\rtf1}"));
    EXPECT_FALSE(IsRtf("{ \\rtf1}"));
}

// What a rich-edit control writes for a name in another script: the text's font has the
// script's \fcharset and its letters come as \'hh in that script's code page.
std::string RichEditMemo(int charset, const std::string& text) {
    // Only the text after \f1 uses the tested charset. 'Name: ' is in font 0 with charset 0, so
    // each expected text begins with it.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil"
           "\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset" +
           std::to_string(charset) +
           " Calibri;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
           "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Name: \\f1 " +
           text + "\\f0\\par\r\n}\r\n";
}

// The last case passes raw 8-bit bytes instead of \' escapes, and they decode in the same code
// page.
TEST(RtfReader, ReadsHexInTheCodePageOfTheFontsCharset) {
    struct Case {
        int charset;
        std::string rtf;
        std::string text;
    } cases[] = {
        {238, "Dvo\\'f8\\'e1k, \\'a3ukasz", "Dvořák, Łukasz"},          // 1250
        {204, "\\'d1\\'ef\\'e0\\'f1\\'e8\\'e1\\'ee", "Спасибо"},        // 1251
        {161, "\\'ca\\'e1\\'eb\\'e7\\'ec\\'dd\\'f1\\'e1", "Καλημέρα"},  // 1253
        {162, "\\'de\\'fckr\\'fc G\\'fcl", "Şükrü Gül"},                // 1254
        {177, "\\'f9\\'ec\\'e5\\'ed", "שלום"},                          // 1255
        {178, "\\'e3\\'d1\\'cd\\'c8\\'c7", "مرحبا"},                    // 1256
        {186, "K\\'e6stutis \\'deemaitis", "Kęstutis Žemaitis"},        // 1257
        {163, "Vi\\'ea\\'f2t", "Vi\u00ea\u0323t"},                      // 1258
        {222, "\\'ca\\'c7\\'d1\\'ca\\'b4\\'d5", "สวัสดี"},                // 874
        {0, "Caf\\'e9 \\'80", "Café €"},                                // 1252
        {238, "Dvo\xf8\xe1k", "Dvořák"},  // 8-bit characters, not escaped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainText(ReadMemo(RichEditMemo(c.charset, c.rtf))), "Name: " + c.text)
            << c.charset << " " << c.rtf;
    }
}

// Japanese, Korean and Chinese text comes as pairs of bytes, lead and trail, in the code page
// of the font's charset or of the document.
TEST(RtfReader, ReadsDoubleBytePairs) {
    struct Case {
        const char* name;
        std::string rtf;
        std::string text;
    } cases[] = {
        {"Japanese, Shift JIS", RichEditMemo(128, "\\'93\\'fa\\'96\\'7b"), "Name: 日本"},
        {"Korean", RichEditMemo(129, "\\'c7\\'d1\\'b1\\'b9"), "Name: 한국"},
        {"Simplified Chinese", RichEditMemo(134, "\\'d6\\'d0\\'ce\\'c4"), "Name: 中文"},
        {"Traditional Chinese", RichEditMemo(136, "\\'a4\\'a4\\'a4\\'e5"), "Name: 中文"},
        // A trail byte may be a letter or a brace-free ASCII byte written as itself.
        {"trail byte written as itself", RichEditMemo(128, "\\'83e"), "Name: テ"},
        {"half-width katakana is one byte", RichEditMemo(128, "\\'b1\\'b2"), "Name: ｱｲ"},
        {"document's code page", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\par}", "日"},
        {"lead byte cut off by a group", RichEditMemo(128, "{\\'93}a"), "Name: \uFFFDa"},
        {"unmapped pair", RichEditMemo(128, "\\'85\\'40"), "Name: \uFFFD"},
    };
    // A lead byte whose trail is cut off by a closing brace becomes U+FFFD, and the text after it
    // reads normally. A pair with no mapping becomes one U+FFFD, not two.
    for (const Case& c : cases) EXPECT_EQ(PlainText(ReadMemo(c.rtf)), c.text) << c.name;
}

// Charset 0 does not override the document's code page, and a missing font or font table falls
// back to it. A code page the reader does not handle reads like none named, decoding \'e9 as 1252
// does.
TEST(RtfReader, FallsBackToTheDocumentsCodePage) {
    struct Case {
        const char* name;
        const char* rtf;
        const char* text;
    } cases[] = {
        {"ANSI charset in a Cyrillic document",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\f0 \\'cf\\'e0\\par}",
         "Па"},
        {"no font table", "{\\rtf1\\ansi\\ansicpg1250 Dvo\\'f8\\'e1k\\par}", "Dvořák"},
        {"a font the table lacks", "{\\rtf1\\ansi\\ansicpg1253\\f5 \\'c1\\par}", "Α"},
        {"code page not read here", "{\\rtf1\\ansi\\ansicpg437 caf\\'e9\\par}", "café"},
        {"no code page named", "{\\rtf1\\ansi caf\\'e9\\par}", "café"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainText(ReadMemo(c.rtf)), c.text) << c.name;

    // A font's name is in its own charset too.
    const Document named = ReadMemo(
        "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset204 \\'d2\\'e5\\'ea\\'f1\\'f2;}}\\f0 a\\par}");
    // The name's \' escapes are decoded in the code page of charset 204 before the font name is
    // stored.
    EXPECT_EQ(*named.paragraphs.at(0).runs.at(0).format.font, "Текст");
}

// Numbered lists keep their numbers (as the paragraph's first text); bulleted lists keep
// their bullet as the paragraph's format, not as text.
TEST(RtfReader, ListsKeepTheirNumbersAndBullets) {
    // A numbered list's \pntext stays as text with its tab. A bullet's \pntext is dropped and the
    // paragraph's bullet flag is set instead. The last \pntext sits inside an ignorable unknown
    // destination, so 'After' is neither numbered nor bulleted.
    const Document numbered = ReadMemo(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset2 "
        "Symbol;}}\\viewkind4\\uc1 \r\n"
        "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"
        "{\\pntxta.}}\r\n\\fi-360\\li720\\f0\\fs22 Leadoff\\par\r\n"
        "{\\pntext\\f0 2.\\tab}Cleanup\\par\r\n"
        "\\pard{\\pntext\\f0 a)\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pnlcltr"
        "{\\pntxta)}}\\fi-360\\li720 Bunt\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-360\\li720 Walk\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}Steal\\par\r\n"
        "\\pard{\\*\\unknown{\\pntext 9.}}After\\par\r\n}");
    EXPECT_EQ(PlainText(numbered), "1.\tLeadoff\n2.\tCleanup\na)\tBunt\nWalk\nSteal\nAfter");
    // 'Steal' has no \pard before it, so it keeps the bullet format of 'Walk'.
    const std::vector<bool> bullets = {false, false, false, true, true, false};
    for (size_t i = 0; i < bullets.size(); ++i) {
        EXPECT_EQ(numbered.paragraphs.at(i).format.bullet, bullets[i]) << i;
    }
}

// A memo cannot make the document large: names and numbers are cut, and the runs and
// paragraphs share one font name and one list of tab stops instead of copying them.
TEST(RtfReader, DestinationTextsAreCutAndFormatsShared) {
    // The font name is 100000 characters long, and ReadMemo keeps 256 of them.
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 " + std::string(100'000, 'N') + ";}}\\f0 ";
    // Three rounds of plain and bold 'x' make six runs in the first paragraph, all in font 0.
    for (int i = 0; i < 3; ++i) rtf += "x\\b x\\b0 ";
    rtf += "\\par\\pard";
    // 70 tab stops, of which 64 are kept for the second paragraph. The third and fourth inherit
    // them through \par without \pard.
    for (int i = 1; i <= 70; ++i) rtf += "\\tx" + std::to_string(i * 100);
    rtf += " a\\par b\\par {\\pntext " + std::string(1000, '9') + "}c\\par}";
    const Document document = ReadMemo(rtf);
    ASSERT_EQ(document.paragraphs.size(), 4u);

    const std::vector<formats::Run>& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(*runs[0].format.font, std::string(256, 'N'));
    // Equal addresses show the runs share one stored font name rather than copies.
    for (const formats::Run& run : runs) EXPECT_EQ(&*run.format.font, &*runs[0].format.font);

    const ParagraphFormat& tabbed = document.paragraphs[1].format;
    EXPECT_EQ(tabbed.tab_stops->size(), 64u);
    EXPECT_EQ(&*document.paragraphs[2].format.tab_stops, &*tabbed.tab_stops);
    EXPECT_EQ(&*document.paragraphs[3].format.tab_stops, &*tabbed.tab_stops);

    // The 1000-digit list number is cut to 256 characters and kept as text before 'c'.
    EXPECT_EQ(document.paragraphs[3].runs.at(0).text, std::string(256, '9') + "c");
}

// Damaged memos show what can be read.
TEST(RtfReader, DamagedRtfShowsWhatCanBeRead) {
    struct Case {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 cut off in the mid", "cut off in the mid"},
        {"{\\rtf1 a}}}} b}", "a b"},   // closing braces too many
        {"{\\rtf1 {{{a", "a"},         // opening braces never closed
        {"{\\rtf1 a\\", "a"},          // a lone backslash at the end
        {"{\\rtf1 a\\'4", "a"},        // a cut-off hex escape
        {"{\\rtf1 a\\'zzb}", "azzb"},  // no hex digits
        {"{\\rtf1 a\\u}", "a"},        // \u without its number
        {"{\\rtf1 a\\fs99999999999999999999 b}", "ab"},
        {"{\\rtf1 a{\\pict\\bin999999 xyz", "a"},  // binary data longer than the memo
        {"{\\rtf1 x\\u-99999999?y}", "x\ufffdy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainText(ReadMemo(c.rtf)), c.text) << c.rtf;
    }
    // A long run of opening braces reads without holding a state per brace.
    EXPECT_EQ(PlainText(ReadMemo("{\\rtf1 " + std::string(100000, '{') + "deep")), "deep");
}

}  // namespace
}  // namespace formats
