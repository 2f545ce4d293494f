// journal DIR USER: one user's entries in date order, as text or as HTML keeping the format.

#include <gtest/gtest.h>

#include <sstream>

#include "commands.h"
#include "data/record_book.h"
#include "engine/day_number.h"
#include "engine/temp_dir.h"
#include "errors.h"

namespace datatool {
namespace {

class JournalCommandTest : public ::testing::Test {
  protected:
    // Builds a record book with two users and four journal entries, inserted out of date order and
    // mixed between users, so the tests see both sorting and filtering by user.
    void SetUp() override {
        data::RecordBook records(folder_.Path());
        const auto addUser = [&](const char* name) {
            records.UserTable().Insert();
            records.UserTable().FieldByName("User").SetValue(name);
            records.UserTable().Post();
            // The UserNum read back after Post is the key each journal entry stores to tie it to
            // its user.
            return records.UserTable().FieldByName("UserNum").AsInteger();
        };
        const auto addEntry = [&](int32_t user, const char* date, const char* memo) {
            data::EngineTable& journal = records.JournalTable();
            journal.CancelRange();
            journal.Insert();
            journal.FieldByName("UserNum").SetValue(user);
            journal.FieldByName("Date").SetValue(*engine::ParseIsoDate(date));
            journal.FieldByName("Memo").SetValue(memo);
            journal.Post();
        };
        const int32_t casey = addUser("Casey");
        const int32_t other = addUser("Mudville");
        // This RTF holds a centred, bold, red Arial paragraph with angle brackets, then a plain
        // line with an escaped é. The text test sees it as plain characters, and the HTML test
        // sees it as styled, escaped markup at 16pt.
        addEntry(
            casey, "2026-05-03",
            "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
            "\\pard\\qc\\cf1\\b\\f0\\fs32 Opening <Day>\\par\\pard\\cf0\\b0\\fs24 Caf\\'e9\\par}");
        addEntry(other, "2026-05-02", "not Casey's");
        // C1 controls (U+009B opens a terminal command as ESC [ does) and DEL, with a tab.
        addEntry(other, "2026-05-04",
                 "{\\rtf1 a\\u155?31m\\u127?b\\u133?\\tab c\\line d\\u159?\\par}");
        addEntry(casey, "2026-05-01", "A plain note");
    }

    std::string Run(std::vector<std::string> args) {
        // Parses with the journal command's own rules, so these runs pass the same argument checks
        // as the tool, and every run here must end with status 0.
        CommandLine line = ParseCommandLine(args, FindCommand("journal")->rules);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunJournal(line, out, err), 0);
        return out.str();
    }

    std::string Dir() { return folder_.Path() + "/Data"; }

    engine::testing::TempDir folder_;
};

TEST_F(JournalCommandTest, WritesTheUsersEntriesInDateOrderAsText) {
    // The user lookup ignores case, so casey finds Casey. Each entry is written as its date, its
    // text lines and then an empty line.
    EXPECT_EQ(Run({Dir(), "casey", "--text"}),
              "2026-05-01\nA plain note\n\n2026-05-03\nOpening <Day>\nCaf\u00e9\n\n");
}

TEST_F(JournalCommandTest, LeavesControlCharactersOtherThanTabAndNewlineOutOfTheText) {
    EXPECT_EQ(Run({Dir(), "Mudville", "--text"}),
              "2026-05-02\nnot Casey's\n\n2026-05-04\na31mb\tc\nd\n\n");
}

TEST_F(JournalCommandTest, KeepsTheFormattingInHtml) {
    const std::string html = Run({Dir(), "Casey", "--html"});
    EXPECT_NE(html.find("<h1>Casey's Journal</h1>"), std::string::npos) << html;
    // Entries appear as h2 headings, oldest first.
    EXPECT_LT(html.find("<h2>2026-05-01</h2>"), html.find("<h2>2026-05-03</h2>")) << html;
    EXPECT_NE(html.find("<p style=\"white-space:pre-wrap;margin:0;text-align:center;\">"
                        "<span style=\"font-family:'Arial';font-size:16pt;font-weight:bold;"
                        "color:#ff0000;\">Opening &lt;Day&gt;</span></p>"),
              std::string::npos)
        << html;
    // Mudville's entry must not appear on Casey's page.
    EXPECT_EQ(html.find("not Casey"), std::string::npos);
}

TEST_F(JournalCommandTest, RefusesAnUnknownUserAndAMissingFormat) {
    EXPECT_THROW(Run({Dir(), "Nobody", "--text"}), DataError);
    // Leaving out both --text and --html passes the parser, but RunJournal then throws UsageError.
    CommandLine line = ParseCommandLine({Dir(), "Casey"}, FindCommand("journal")->rules);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_THROW(RunJournal(line, out, err), UsageError);
}

}  // namespace
}  // namespace datatool
