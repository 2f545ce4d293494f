// The player's profile and throwing log beside the nine tables: a folder of the nine alone
// gains them and keeps the nine as they were; a game with a pitching line keeps its row in
// the log through its save, change and delete; a user delete takes the user's rows; the
// profile and the log's own events store what the user entered, and refuse what they could
// not store whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "book_fixture.h"
#include "engine/table_info.h"
#include "data/profile.h"
#include "data/rule_set_file.h"
#include "data/user_flows.h"
#include "data/workload.h"
#include "engine/row_text.h"

namespace data::testing {
namespace {

using engine::Value;

// Turns a civil date into the engine's day number, so tests can write dates as year, month, day.
engine::Date Day(int year, int month, int day) {
    return engine::Date{
        static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{year, month, day}))};
}

// What another installation reads of a table: its structure (fields, indexes, record size),
// its stamp and every row.
std::string TableText(engine::Database& db, const std::string& table) {
    // A missing table gives one line, so a table that appears or disappears changes the text.
    if (!db.TableExists(table)) return table + " missing\n";
    const engine::TableInfo info = db.Describe(table);
    // Header line: name, stamp as major.minor, record size; then one line of fields as name, type
    // number, size and decimals; then one line of indexes with their fields; then one line per
    // row.
    std::string out = table + " " + std::to_string(info.settings.user_version.major) + "." +
                      std::to_string(info.settings.user_version.minor) + " record " +
                      std::to_string(info.record_size) + "\n";
    for (const engine::FieldDef& field : info.fields)
        out += " " + field.name + ":" + std::to_string(static_cast<int>(field.type)) + ":" +
               std::to_string(field.size) + ":" + std::to_string(field.decimals);
    out += "\n";
    for (const engine::IndexDef& index : info.index_file.indexes) {
        out += " index " + index.name;
        for (const std::string& field : index.fields) out += " " + field;
    }
    out += "\n";
    std::unique_ptr<engine::Cursor> cursor = db.OpenCursor(table);
    // Rows in primary index order; HasRow guards an empty table.
    for (cursor->First(); cursor->HasRow() && !cursor->Eof(); cursor->Next())
        out += engine::testing::RowText(*cursor) + "\n";
    return out;
}

// Opens its own database on the folder; callers close the book first, so the text reflects what is
// on disk.
std::string NineTablesText(const std::string& folder) {
    engine::Database db("Check", folder);
    std::string out;
    for (const TableSchema* schema : RecordBookSchemas()) out += TableText(db, schema->table_name);
    return out;
}

// Alice with a season of 2024 and the Sox to play.
class WorkloadTest : public RecordBookTest {
  protected:
    // Teams Cubs and Sox, user Alice and a 2024 season for the Cubs; the games below are entered
    // for Alice against these teams.
    WorkloadTest() {
        cubs = AddTeam("Cubs");
        sox = AddTeam("Sox");
        alice = AddUser("Alice");
        AddSeason("2024", cubs);
    }

    // The game's row in the log, read as the pitching rules read it.
    std::vector<WorkloadEvent> Log(int32_t user) { return ReadWorkload(*records, user); }

    // Starts a new entry, or a change of the located game when `change` is set, fills the form and
    // saves; nullopt pitches leaves the count empty.
    void EnterGame(const GameLine& entry, std::optional<int32_t> pitches, bool change = false) {
        BeginGameEntry(*records, change);
        FillGame(entry);
        SaveGame(*records, pitches);
    }

    int32_t cubs = 0, sox = 0, alice = 0;
};

// A game is saved, then the added tables' files are removed, leaving the folder as one that holds
// the nine alone.
TEST_F(WorkloadTest, AFolderOfTheNineGainsTheAddedTablesAndKeepsTheNine) {
    EnterGame({.opponent = sox, .at_bats = 3, .singles = 1, .innings = "2"}, 31);
    records.reset();
    for (const TableSchema* schema : AddedTableSchemas())
        for (const char* extension : {".DAT", ".IDX", ".BLB"})
            std::filesystem::remove(DataFolder() + "/" + schema->table_name + extension);
    // Text of the nine taken before the start that makes the added tables.
    const std::string nine = NineTablesText(DataFolder());

    Start();
    // After the start each added table carries its schema's current stamp.
    for (const TableSchema* schema : AddedTableSchemas()) {
        EXPECT_EQ(records->Database().Engine().ReadUserVersion(schema->table_name),
                  schema->definition.settings.user_version)
            << schema->table_name;
    }
    // The new windows' writes reach the added tables only.
    SaveProfile(*records, {.birth_date = Day(2012, 5, 1), .bats = "R", .throws = "L"});
    SaveWorkloadEvent(*records, {.date = Day(2024, 7, 9), .pitches = 25, .soreness = 2});
    // The log must hold rows, so the saves reached the added tables before the nine are compared.
    ASSERT_FALSE(Log(alice).empty());
    records.reset();
    // The nine read the same after the added tables gained rows, and again after one more start.
    EXPECT_EQ(NineTablesText(DataFolder()), nine);

    Start();
    EXPECT_EQ(ReadProfile(*records, alice)->throws, "L");
    records.reset();
    EXPECT_EQ(NineTablesText(DataFolder()), nine);
}

TEST_F(WorkloadTest, AGameWithAPitchingLineKeepsItsRowInTheLog) {
    struct Step {
        const char* what;
        GameLine entry;
        std::optional<int32_t> pitches;
        bool change;
        // The game's row afterwards; absent: none.
        std::optional<int32_t> outs;
        std::optional<int32_t> stored_pitches;
        int day;
    };
    // Innings count as outs: "2.33" is 2 innings and a third, 2*3+1 = 7 outs; "3" is 9. With only
    // at bats the game has no pitching line and its row goes; hits allowed alone bring a row back
    // with 0 outs.
    const std::vector<Step> steps = {
        {"a new game with innings and pitches", {.opponent = sox, .innings = "2.33"}, 40, false,
         7, 40, 1},
        {"changed: another day and count", {.opponent = sox, .day = 3, .innings = "3"}, 52,
         true, 9, 52, 3},
        {"changed: pitches left empty", {.opponent = sox, .day = 3, .innings = "3"},
         std::nullopt, true, 9, std::nullopt, 3},
        {"changed: no pitching line any more", {.opponent = sox, .day = 3, .at_bats = 4},
         std::nullopt, true, std::nullopt, std::nullopt, 0},
        {"changed: hits allowed without an out is a pitching line",
         {.opponent = sox, .day = 3, .hits_allowed = 2}, std::nullopt, true, 0, std::nullopt, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EnterGame(step.entry, step.pitches, step.change);
        const std::vector<WorkloadEvent> log = Log(alice);
        if (!step.outs) {
            EXPECT_TRUE(log.empty());
            continue;
        }
        // Exactly one row: a change of the game updates its row instead of adding another.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, WorkloadKind::kGame);
        EXPECT_EQ(log[0].outs, *step.outs);
        EXPECT_EQ(log[0].pitches, step.stored_pitches);
        EXPECT_EQ(log[0].date, Day(2024, 7, step.day));
        // The row is tied to the game through GameID, compared with the Games table's current row.
        EXPECT_EQ(log[0].game_id, Int(Games(), "GameID"));
        // The game's own stored count must match the log's count, empty included.
        EXPECT_EQ(StoredGamePitches(*records), step.stored_pitches);
    }
}

TEST_F(WorkloadTest, TheGamesSorenessAndNoteOutliveItsChangeAndGoWithItsDelete) {
    EnterGame({.opponent = sox, .innings = "4"}, 60);
    EnterGame({.opponent = cubs, .day = 2, .innings = "1"}, 15);
    // The front of the log is the Sox game of day 1, since the log is read in date order.
    WorkloadEvent first = Log(alice).front();
    first.soreness = 3;
    first.note = "tight elbow";
    first.pitches = 999;  // a game's count is the game entry's
    SaveWorkloadEvent(*records, first);
    // A bullpen event on day 5, so there is a row after the game that is moved below.
    SaveWorkloadEvent(*records, {.date = Day(2024, 7, 5), .kind = WorkloadKind::kBullpen,
                                 .pitches = 20});

    // The game is located so the changing EnterGame below edits it.
    ASSERT_TRUE(Games().Locate("GameID", Value(first.game_id)));
    // The game moves to day 4 with 70 pitches; in date order the log holds day 2, day 4 and day 5,
    // and the game keeps its soreness and note while its count follows the entry (70, not 999).
    EnterGame({.opponent = sox, .day = 4, .innings = "5"}, 70, true);
    std::vector<WorkloadEvent> log = Log(alice);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].date, Day(2024, 7, 4));
    EXPECT_EQ(log[1].pitches, 70);
    EXPECT_EQ(log[1].soreness, 3);
    EXPECT_EQ(log[1].note, "tight elbow");

    // Deleting the located game removes its row, leaving the day-2 game with 15 pitches and the
    // bullpen.
    DeleteGame(*records);
    log = Log(alice);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].pitches, 15);
    EXPECT_EQ(log[1].kind, WorkloadKind::kBullpen);
}

TEST_F(WorkloadTest, AUserDeleteTakesTheUsersProfileAndLogOnly) {
    EnterGame({.opponent = sox, .innings = "2"}, 30);
    SaveProfile(*records, {.positions = "P, SS"});
    const int32_t bob = AddUser("Bob");
    // This save and the catching event below go to Bob, as the checks at the end show.
    SaveProfile(*records, {.positions = "C"});
    SaveWorkloadEvent(*records, {.date = Day(2024, 7, 2), .kind = WorkloadKind::kCatching});
    // Alice is located as the current user before the delete; afterwards Bob's profile and his one
    // event remain.
    ASSERT_TRUE(Users().Locate("UserNum", Value(alice)));
    ASSERT_TRUE(DeleteUserData(*records));
    EXPECT_FALSE(ReadProfile(*records, alice));
    EXPECT_TRUE(Log(alice).empty());
    EXPECT_EQ(ReadProfile(*records, bob)->positions, "C");
    EXPECT_EQ(Log(bob).size(), 1u);
}

TEST_F(WorkloadTest, TheProfileIsStoredAsEntered) {
    EXPECT_FALSE(ReadProfile(*records, alice));
    const PlayerProfile entered = {.birth_date = Day(2011, 2, 28),
                                   .bats = "S",
                                   .throws = "R",
                                   .positions = "P, 2B",
                                   .graduation_year = 2029,
                                   .school = "Rivertown High",
                                   .height_inches = 66,
                                   .weight_pounds = 140,
                                   .notes = "Curveball since 13",
                                   .contact = "casey.rivera@example.org, 555-0142"};
    SaveProfile(*records, entered);
    SaveProfile(*records, entered);  // again: still one row
    EXPECT_EQ(records->ProfilesTable().RecordCount(), 1);
    const std::optional<PlayerProfile> read = ReadProfile(*records, alice);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->birth_date, entered.birth_date);
    EXPECT_EQ(read->bats, "S");
    EXPECT_EQ(read->graduation_year, 2029);
    EXPECT_EQ(read->height_inches, 66);
    EXPECT_EQ(read->notes, entered.notes);
    EXPECT_EQ(read->contact, entered.contact);
    // Saving an empty profile clears the stored values: the birth date reads absent and the
    // contact empty.
    SaveProfile(*records, {});
    EXPECT_FALSE(ReadProfile(*records, alice)->birth_date);
    EXPECT_EQ(ReadProfile(*records, alice)->contact, "");
}

// ProfileProblem returns empty for a profile that can be stored whole, else a message naming the
// part that cannot.
TEST(ProfileProblem, WhatCannotBeStoredWholeIsNamed) {
    struct Case {
        const char* what;
        PlayerProfile profile;
        const char* problem;  // a part of the message; "" for none
    };
    // The contact limit is 80: a contact of 80 is accepted and one of 81 is refused.
    const std::vector<Case> cases = {
        {"nothing told", {}, ""},
        {"bats B", {.bats = "B"}, "Bats"},
        {"throws S", {.throws = "S"}, "Throws"},
        {"graduation year 29", {.graduation_year = 29}, "graduation year"},
        {"height 0", {.height_inches = 0}, "height"},
        {"weight 900", {.weight_pounds = 900}, "weight"},
        {"positions too long", {.positions = std::string(41, 'P')}, "at most 40"},
        {"a school the code page lacks", {.school = "\xE6\x9D\xB1"}, "School or club cannot hold"},
        {"contact of 80", {.contact = std::string(80, 'c')}, ""},
        {"contact too long", {.contact = std::string(81, 'c')}, "Contact holds at most 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = ProfileProblem(c.profile);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

// A dated bullpen passes; a new game event is refused as belonging to the game entry, and a
// missing date, negative pitches, soreness over 10 or a note over 100 is named.
TEST(WorkloadEventProblem, WhatTheLogRefuses) {
    struct Case {
        const char* what;
        WorkloadEvent event;
        const char* problem;
    };
    const engine::Date day = Day(2026, 6, 1);
    const std::vector<Case> cases = {
        {"a bullpen", {.date = day, .pitches = 30, .soreness = 0}, ""},
        {"a new game", {.date = day, .kind = WorkloadKind::kGame}, "game entry"},
        {"no date", {.pitches = 30}, "date"},
        {"negative pitches", {.date = day, .pitches = -1}, "Pitches"},
        {"soreness 11", {.date = day, .soreness = 11}, "Soreness"},
        {"a note too long", {.date = day, .note = std::string(101, 'x')}, "at most 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = WorkloadEventProblem(c.event);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST(RuleSetInUse, TheFoldersFileOrTheBuiltInSetNeverAQuietSwap) {
    engine::testing::TempDir folder;
    RuleSetInUse in_use = ReadRuleSetInUse(folder.Path());
    ASSERT_TRUE(in_use.rules) << in_use.error;
    EXPECT_EQ(in_use.rules->name, "USA Baseball / MLB Pitch Smart");
    EXPECT_EQ(in_use.source, "");

    // A name line and one band line, enough for a valid set.
    std::ofstream(folder.File(kPitchRulesFileName)) << "name: Valley League\nband 9-12 60 20 40\n";
    in_use = ReadRuleSetInUse(folder.Path());
    ASSERT_TRUE(in_use.rules) << in_use.error;
    EXPECT_EQ(in_use.rules->name, "Valley League");
    EXPECT_EQ(in_use.source, folder.File(kPitchRulesFileName));

    std::ofstream(folder.File(kPitchRulesFileName)) << "name: Broken\nband twelve\n";
    in_use = ReadRuleSetInUse(folder.Path());
    EXPECT_FALSE(in_use.rules);
    EXPECT_NE(in_use.error.find("line 2"), std::string::npos) << in_use.error;
}

}  // namespace
}  // namespace data::testing
