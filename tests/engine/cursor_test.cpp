/*
 * Tests the Cursor of a Database over a table with a three-field unique primary key, a secondary
 * index on Name and an auto-increment SeasonNum. Each test opens a new database in a temporary
 * directory, and Add inserts a row through the cursor's insert-set-post sequence. The tests cover
 * navigation in index order, ranges over partial keys, bookmarks and index switching, FindKey,
 * FindNearest and Locate, the rules for edit, insert, post, cancel and delete, the refusal of
 * duplicate keys and of writes outside edit or insert, how a second cursor sees posted rows, and
 * survival across reopening.
 */
#include "engine/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/database.h"
#include "engine/engine_error.h"
#include "temp_dir.h"

namespace engine {
namespace {

// A table shaped like the seasons of several players: a composite unique primary key, a
// case-insensitive secondary index on a name and an auto-increment key.
TableDefinition SeasonsLike() {
    TableDefinition def;
    def.fields = {
        {"UserNum", FieldType::kInteger},
        {"Year", FieldType::kText, 4},
        {"TeamID", FieldType::kInteger},
        {"SeasonNum", FieldType::kAutoInc},
        {"Name", FieldType::kText, 30},
    };
    def.indexes = {
        {"", {"UserNum", "Year", "TeamID"}, true, true, false},
        {"NameIndex", {"Name"}, false, false, true},
    };
    // The data-file tests read this version back from the header as 3 and 1.
    def.settings.user_version = {3, 1};
    return def;
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<Database>("PennantryData", dir.Path());
        db->CreateTable("Seasons", SeasonsLike());
        cursor = db->OpenCursor("Seasons");
    }

    void Add(int32_t user, const char* year, int32_t team, const char* name) {
        // Each row is first set in insert state and only written by Post, which is also when
        // SeasonNum is assigned, as the tests show.
        cursor->Insert();
        cursor->Set("UserNum", Value(user));
        cursor->Set("Year", Value(year));
        cursor->Set("TeamID", Value(team));
        cursor->Set("Name", Value(name));
        cursor->Post();
    }

    // The Year of every row the cursor sees, in its order.
    std::vector<std::string> Years() {
        std::vector<std::string> years;
        // Moves the shared cursor. The order is that of the index currently selected.
        for (cursor->First(); !cursor->Eof(); cursor->Next()) years.push_back(cursor->Get("Year").Text());
        return years;
    }

    // Declared in this order, so the cursor is destroyed before the database and the database
    // before the directory.
    testing::TempDir dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<Cursor> cursor;
};

TEST_F(CursorTest, EmptyTableIsBothEnds) {
    EXPECT_TRUE(cursor->Bof());
    EXPECT_TRUE(cursor->Eof());
    EXPECT_FALSE(cursor->HasRow());
    EXPECT_EQ(cursor->RecordCount(), 0);
    EXPECT_EQ(cursor->RecordNumber(), 0);
    EXPECT_TRUE(cursor->Get("Year").IsNull());
}

TEST_F(CursorTest, NavigatesInIndexOrderAndAssignsAutoIncrementAtPost) {
    // The rows are added against the key order. Posting order gives (2,2021) SeasonNum 1, (1,2020)
    // SeasonNum 2 and (1,2019) SeasonNum 3.
    Add(2, "2021", 1, "b");
    Add(1, "2020", 5, "c");
    Add(1, "2019", 7, "a");
    EXPECT_EQ(Years(), (std::vector<std::string>{"2019", "2020", "2021"}));
    cursor->Last();
    EXPECT_EQ(cursor->Get("SeasonNum").Integer(), 1);
    EXPECT_EQ(cursor->RecordNumber(), 3);
    cursor->Prior();
    EXPECT_EQ(cursor->Get("Year").Text(), "2020");
    cursor->Prior();
    cursor->Prior();
    // Prior from the first row sets Bof but leaves the cursor on that row.
    EXPECT_TRUE(cursor->Bof());
    EXPECT_EQ(cursor->Get("Year").Text(), "2019");
    // The second row in key order, (1,2020), was the second one posted, so its SeasonNum is 2.
    cursor->SetRecordNumber(2);
    EXPECT_EQ(cursor->Get("SeasonNum").Integer(), 2);
}

TEST_F(CursorTest, RangesWithPartialKeysOfDifferentLengths) {
    Add(1, "2019", 7, "a");
    Add(1, "2020", 5, "b");
    Add(1, "2020", 9, "c");
    Add(2, "2020", 1, "d");
    Add(3, "2018", 1, "e");
    struct Case {
        std::vector<Value> start, end;
        std::vector<std::string> names;
    } cases[] = {
        {{Value(1)}, {Value(1)}, {"a", "b", "c"}},
        {{Value(1), Value("2020")}, {Value(1), Value("2020")}, {"b", "c"}},
        {{Value(1), Value("2020"), Value(6)}, {Value(2)}, {"c", "d"}},
        {{Value(1), Value("2020")}, {Value(3), Value("2017")}, {"b", "c", "d"}},
        {{Value(4)}, {Value(9)}, {}},
        {{Value(2)}, {Value(1)}, {}},
    };
    for (const auto& c : cases) {
        cursor->SetRange(c.start, c.end);
        std::vector<std::string> names;
        for (cursor->First(); !cursor->Eof(); cursor->Next()) names.push_back(cursor->Get("Name").Text());
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(cursor->RecordCount(), static_cast<int64_t>(c.names.size()));
        cursor->Last();
        // In an empty range Last leaves the cursor on no row.
        EXPECT_EQ(cursor->HasRow() ? cursor->Get("Name").Text() : "", c.names.empty() ? "" : c.names.back());
    }
    cursor->CancelRange();
    EXPECT_EQ(cursor->RecordCount(), 5);
}

TEST_F(CursorTest, BookmarksOrderAsTheIndexAlsoWithoutRegardToCase) {
    const char* names[] = {"bob", "Adam", "ADAMS", "carl", "Bobby", "adam2", "\xc3\x89mile", "zed"};
    int team = 1;
    for (const char* name : names) Add(1, "2020", team++, name);
    cursor->SwitchIndex("NameIndex");
    std::vector<std::pair<std::string, std::string>> marks;  // bookmark, upper-cased name
    // Pairs compare by bookmark first, so is_sorted checks that bookmarks sort in the order of
    // NameIndex.
    for (cursor->First(); !cursor->Eof(); cursor->Next()) marks.emplace_back(cursor->Bookmark(), cursor->Get("Name").Text());
    ASSERT_EQ(marks.size(), std::size(names));
    EXPECT_TRUE(std::is_sorted(marks.begin(), marks.end()));
    // "Adam" comes before "adam2" and "ADAMS" even though the names differ in case.
    EXPECT_EQ(marks.front().second, "Adam");
    EXPECT_EQ(marks.back().second, "\xc3\x89mile");  // É sorts after Z in the code page
    cursor->GotoBookmark(marks[3].first);
    EXPECT_EQ(cursor->Get("Name").Text(), marks[3].second);
    cursor->SwitchIndex("");
    // An empty index name selects the primary index again.
    EXPECT_EQ(cursor->RecordCount(), 8);
}

TEST_F(CursorTest, FindKeyFindNearestAndLocate) {
    Add(1, "2019", 7, "a");
    Add(1, "2021", 5, "b");
    Add(2, "2020", 1, "c");
    // A key with two of the three fields matches the first row that agrees on both.
    EXPECT_TRUE(cursor->FindKey({Value(1), Value("2021")}));
    EXPECT_EQ(cursor->Get("Name").Text(), "b");
    EXPECT_FALSE(cursor->FindKey({Value(1), Value("2020")}));
    EXPECT_EQ(cursor->Get("Name").Text(), "b");  // a miss stays
    // FindNearest stops at the first row at or after the key, here (1,2021,5).
    cursor->FindNearest({Value(1), Value("2020")});
    EXPECT_EQ(cursor->Get("Name").Text(), "b");
    cursor->FindNearest({Value(9)});
    EXPECT_EQ(cursor->Get("Name").Text(), "c");  // past the end: the last row
    EXPECT_TRUE(cursor->Locate("Name", Value("a")));
    EXPECT_EQ(cursor->Get("Year").Text(), "2019");
    EXPECT_FALSE(cursor->Locate("Name", Value("A")));  // exact and case-sensitive
}

TEST_F(CursorTest, EditPostCancelDeleteAndOldValues) {
    Add(1, "2019", 7, "a");
    Add(1, "2020", 5, "b");
    Add(1, "2021", 5, "c");
    cursor->FindKey({Value(1), Value("2020")});
    cursor->Edit();
    cursor->Set("Name", Value("B"));
    cursor->Cancel();
    EXPECT_EQ(cursor->Get("Name").Text(), "b");
    cursor->Edit();
    // The cursor follows the edited row to its new place, which becomes record 3.
    cursor->Set("Year", Value("2030"));  // moves the row to the end of the order
    cursor->Post();
    EXPECT_EQ(cursor->OldValue("Year").Text(), "2020");  // readable after the post
    EXPECT_EQ(cursor->Get("Year").Text(), "2030");
    EXPECT_EQ(cursor->RecordNumber(), 3);
    EXPECT_EQ(Years(), (std::vector<std::string>{"2019", "2021", "2030"}));
    cursor->First();
    cursor->Delete();
    EXPECT_EQ(cursor->Get("Year").Text(), "2021");  // moved to the next row
    cursor->Last();
    cursor->Delete();
    EXPECT_EQ(cursor->Get("Year").Text(), "2021");  // the new last row
    cursor->Delete();
    EXPECT_FALSE(cursor->HasRow());
}

TEST_F(CursorTest, DuplicateKeyIsRefusedAndChangesNothing) {
    Add(1, "2020", 5, "a");
    try {
        Add(1, "2020", 5, "b");
        // The second Add fails at Post because (1,2020,5) already exists.
        FAIL() << "duplicate accepted";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kDuplicateKey);
    }
    EXPECT_EQ(cursor->State(), CursorState::kInsert);  // the insert is still pending
    cursor->Cancel();
    EXPECT_EQ(cursor->RecordCount(), 1);
    Add(1, "2020", 6, "c");  // the refused row took no counter value
    EXPECT_EQ(cursor->Get("SeasonNum").Integer(), 2);
}

// A field written while the row is neither edited nor inserted is its own error, whether the
// cursor stands on a row or on none, and after a post or cancel as well as before the edit.
TEST_F(CursorTest, WritingAFieldOutsideEditOrInsertIsRefused) {
    // Checks both the code and the exact message text.
    auto expect_refused = [&](const char* when) {
        SCOPED_TRACE(when);
        try {
            cursor->Set("Name", Value("x"));
            FAIL() << "the write was taken";
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), kNotEditing);
            EXPECT_STREQ(e.what(), "Engine Error # 10759 Table is not in edit or insert mode.");
        }
    };
    expect_refused("empty table");
    Add(1, "2020", 5, "a");
    expect_refused("after a post");
    cursor->Edit();
    cursor->Cancel();
    expect_refused("after a cancel");
    // None of the refused writes reached the row.
    EXPECT_EQ(cursor->Get("Name").Text(), "a");
}

TEST_F(CursorTest, EditOnEmptyRangeStartsAnInsert) {
    // No row has UserNum 1, so the range is empty.
    cursor->SetRange({Value(1)}, {Value(1)});
    cursor->Edit();
    EXPECT_EQ(cursor->State(), CursorState::kInsert);
}

TEST_F(CursorTest, SecondCursorSeesPostedRowsAtOnce) {
    // Opened before any row exists, yet it finds rows posted later by the other cursor.
    auto other = db->OpenCursor("Seasons");
    Add(1, "2020", 5, "a");
    other->First();
    EXPECT_EQ(other->Get("Name").Text(), "a");
    cursor->Edit();
    cursor->Set("Name", Value("changed"));
    cursor->Post();
    // The other cursor was not moved, yet it reads the value just posted.
    EXPECT_EQ(other->Get("Name").Text(), "changed");
    Add(1, "2021", 5, "b");
    other->Next();
    EXPECT_EQ(other->Get("Name").Text(), "b");
}

TEST_F(CursorTest, RowsAndIndexSurviveReopening) {
    std::mt19937 random(7);
    std::vector<int> teams(200);
    for (int i = 0; i < 200; ++i) teams[static_cast<size_t>(i)] = i;
    std::shuffle(teams.begin(), teams.end(), random);
    // The rows are inserted in shuffled order, so the primary index has to order them by TeamID.
    for (int team : teams) Add(1, "2020", team, ("n" + std::to_string(team)).c_str());
    for (cursor->First(); !cursor->Eof();) {
        // Delete already moves to the next row, so Next is called only for rows that are kept.
        if (cursor->Get("TeamID").Integer() % 3 == 0) cursor->Delete(); else cursor->Next();
    }
    // Both are closed before the same directory is opened again.
    cursor.reset();
    db.reset();
    db = std::make_unique<Database>("PennantryData", dir.Path());
    cursor = db->OpenCursor("Seasons");
    std::vector<int32_t> seen;
    for (cursor->First(); !cursor->Eof(); cursor->Next()) seen.push_back(cursor->Get("TeamID").Integer());
    std::vector<int32_t> expected;
    // Every row has the key (1,"2020",team), so the expected order is ascending TeamID without
    // multiples of 3.
    for (int i = 0; i < 200; ++i) if (i % 3 != 0) expected.push_back(i);
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace engine
