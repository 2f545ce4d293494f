// The structure upgrade at start-up, on tables laid out as older releases left them: each step
// brings its table to the current structure and version, gives the existing rows their new
// values, and a second start changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "book_fixture.h"
#include "data/profile.h"

namespace data::testing {
namespace {

using engine::UserVersion;
using engine::Value;

using Row = std::vector<std::pair<std::string, Value>>;

// Built with NotStarted so a test can lay old tables into the data folder first; each Start() then
// opens the book and runs the upgrade as a program start would.
class UpgradeTest : public RecordBookTest {
protected:
    // The folder is made here because MakeOldTable writes into it before any start.
    UpgradeTest() : RecordBookTest(NotStarted{}) { std::filesystem::create_directories(DataFolder()); }

    // Makes the table of `schema` as an older release left it: without the `missing` fields,
    // stamped `stamp`, holding `rows`.
    void MakeOldTable(const TableSchema& schema, const std::vector<std::string>& missing,
                      UserVersion stamp, const std::vector<Row>& rows) {
        // The erase runs on a copy, so the shared schema keeps its fields; it drops each field
        // named in `missing`, e.g. Seasons without "GameLength".
        engine::TableDefinition definition = schema.definition;
        std::erase_if(definition.fields, [&](const engine::FieldDef& field) {
            return std::ranges::find(missing, field.name) != missing.end();
        });
        // The upgrade reads this stamp to choose its steps: the Seasons case stamps {3, 0} and
        // expects {3, 1} afterwards.
        definition.settings.user_version = stamp;
        // A separate engine database on the same folder writes the old table; it closes at the end
        // of the call, so Start opens files no one else holds.
        engine::Database database("Old", DataFolder());
        database.CreateTable(schema.table_name, definition);
        std::unique_ptr<engine::Cursor> cursor = database.OpenCursor(schema.table_name);
        for (const Row& row : rows) {
            cursor->Insert();
            for (const auto& [field, value] : row) cursor->Set(field, value);
            // Each row is posted with only the fields it names; other fields keep whatever a new
            // engine record holds.
            cursor->Post();
        }
    }

    // Every row of an open table, every field, in the order of its primary index.
    std::vector<std::vector<Value>> RowsOf(const std::string& table) {
        // Reads through the started book's engine, so Start must have run and `records` must be
        // set.
        std::unique_ptr<engine::Cursor> cursor = records->Database().Engine().OpenCursor(table);
        std::vector<std::vector<Value>> rows;
        // HasRow guards an empty table, where First leaves no row to read.
        for (cursor->First(); cursor->HasRow() && !cursor->Eof(); cursor->Next()) {
            std::vector<Value>& row = rows.emplace_back();
            // Values are taken by position, so two results compare equal only if field order and
            // every value match; the second-start check relies on this.
            for (size_t field = 0; field < cursor->Fields().size(); ++field) {
                row.push_back(cursor->Get(static_cast<int>(field)));
            }
        }
        return rows;
    }

    std::vector<std::string> FieldNamesOf(const std::string& table) {
        std::unique_ptr<engine::Cursor> cursor = records->Database().Engine().OpenCursor(table);
        std::vector<std::string> names;
        for (const engine::FieldDef& field : cursor->Fields()) names.push_back(field.name);
        return names;
    }

    UserVersion VersionOf(const std::string& table) {
        return records->Database().Engine().ReadUserVersion(table);
    }
};

// The schema's field names in definition order; comparing them with FieldNamesOf checks that added
// fields stand where the current structure puts them.
std::vector<std::string> FieldNames(const TableSchema& schema) {
    std::vector<std::string> names;
    for (const engine::FieldDef& field : schema.definition.fields) names.push_back(field.name);
    return names;
}

// Dates offset from one fixed base, so Day(1) sorts before Day(2) in the rows' index order.
Value Day(int32_t day) { return Value(engine::Date{738000 + day}); }

struct StepCase {
    const char* what;
    const TableSchema& (*schema)();
    std::vector<std::string> missing;  // fields the older structure lacks
    UserVersion stamp;
    std::vector<Row> rows;             // as the older release wrote them
    // One entry per row of `rows`, in index order; a field listed here overrides the written
    // value, and a field named in neither is not checked.
    std::vector<Row> changed;          // per row: the fields that read otherwise afterwards
    UserVersion upgraded;
};

class UpgradeStep : public UpgradeTest, public ::testing::WithParamInterface<StepCase> {};

// Upgrades once and checks stamp, field order and each row, then starts again and requires the
// same stamp and identical rows.
TEST_P(UpgradeStep, BringsTheTableToTheCurrentStructureOnce) {
    const StepCase& c = GetParam();
    const TableSchema& schema = c.schema();
    MakeOldTable(schema, c.missing, c.stamp, c.rows);
    Start();

    EXPECT_EQ(VersionOf(schema.table_name), c.upgraded);
    EXPECT_EQ(FieldNamesOf(schema.table_name), FieldNames(schema));
    std::unique_ptr<engine::Cursor> cursor =
        records->Database().Engine().OpenCursor(schema.table_name);
    // The count is checked first because the loop below indexes c.changed by row; an extra or
    // missing row would misalign every comparison after it.
    ASSERT_EQ(cursor->RecordCount(), std::ssize(c.rows));
    for (size_t i = 0; i < c.rows.size(); ++i, cursor->Next()) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        // Each changed field is erased from the written row and added back with its new value;
        // e.g. CareerStats row 1 keeps PlayerID 1 and Wins 4 but expects PRuns9 12 and PRuns6 to
        // PRuns8 null.
        Row expected = c.rows[i];
        for (const auto& [field, value] : c.changed[i]) {
            std::erase_if(expected, [&](const auto& given) { return given.first == field; });
            expected.emplace_back(field, value);
        }
        for (const auto& [field, value] : expected) EXPECT_EQ(cursor->Get(field), value) << field;
    }
    // The cursor is released before the next Start, which closes and reopens the book.
    cursor.reset();

    // A snapshot of every field of every row after the first start, compared whole after the
    // second.
    const std::vector<std::vector<Value>> rows = RowsOf(schema.table_name);
    Start();
    EXPECT_EQ(VersionOf(schema.table_name), c.upgraded) << "second start";
    EXPECT_EQ(RowsOf(schema.table_name), rows) << "second start";
}

// A default Value, standing in the cases for a field that reads null.
const Value kNull;

INSTANTIATE_TEST_SUITE_P(
    Steps, UpgradeStep,
    ::testing::Values(
        StepCase{"Seasons",
                 &SeasonsSchema,
                 {"GameLength"},
                 {3, 0},
                 {{{"UserNum", 1}, {"Year", "2023"}, {"TeamID", 1}, {"UsedNum", 2}},
                  {{"UserNum", 1}, {"Year", "2024"}, {"TeamID", 2}, {"UsedNum", 0}}},
                 {{{"GameLength", 9}}, {{"GameLength", 9}}},
                 {3, 1}},
        StepCase{"CareerStats",
                 &CareerStatsSchema,
                 {"PRuns6", "PRuns7", "PRuns8", "PRuns9"},
                 {3, 0},
                 {{{"PlayerID", 1}, {"PRuns", 12}, {"Wins", 4}}, {{"PlayerID", 2}, {"PRuns", 0}}},
                 {{{"PRuns9", 12}, {"PRuns6", kNull}, {"PRuns7", kNull}, {"PRuns8", kNull}},
                  {{"PRuns9", 0}, {"PRuns6", kNull}, {"PRuns7", kNull}, {"PRuns8", kNull}}},
                 {3, 1}},
        StepCase{"Stats",
                 &StatsSchema,
                 {"GameLength"},
                 {3, 0},
                 {{{"SeasonID", 1}, {"PlayerID", 1}, {"PRuns", 3}},
                  {{"SeasonID", 2}, {"PlayerID", 1}, {"PRuns", 5}}},
                 {{{"GameLength", 9}}, {{"GameLength", 9}}},
                 {3, 1}},
        StepCase{"Games",
                 &GamesSchema,
                 {"GameLength"},
                 {3, 0},
                 {{{"Year", "2024"},
                   {"SeasonNum", 1},
                   {"PlayerID", 1},
                   {"GameDate", Day(1)},
                   {"PRuns", 2}},
                  {{"Year", "2024"},
                   {"SeasonNum", 1},
                   {"PlayerID", 1},
                   {"GameDate", Day(2)},
                   {"PRuns", 0}}},
                 {{{"GameLength", 9}}, {{"GameLength", 9}}},
                 {3, 1}},
        StepCase{"SprayCharts",
                 &SprayChartsSchema,
                 {},
                 {3, 0},
                 {{{"SeasonNum", 1}, {"GameID", 1}, {"Event", 1}, {"X", 40}, {"Y", 100}},
                  {{"SeasonNum", 1}, {"GameID", 1}, {"Event", 5}, {"X", 0}, {"Y", 0}},
                  {{"SeasonNum", 1}, {"GameID", 2}, {"Event", 2}}},
                 {{{"Y", 151}}, {{"Y", 51}}, {}},
                 {3, 1}},
        StepCase{"Seasons of 2.0",
                 &SeasonsSchema,
                 {"GameLength"},
                 {2, 0},
                 {{{"UserNum", 1}, {"Year", "1999"}, {"TeamID", 1}}},
                 {{{"GameLength", 9}}},
                 {3, 1}},
        StepCase{"Teams of 2.0",
                 &TeamsSchema,
                 {},
                 {2, 0},
                 {{{"Name", "Cubs"}, {"UsedNum", 3}}, {{"Name", "Sox"}, {"UsedNum", 0}}},
                 {{{"TeamID", 1}}, {{"TeamID", 2}}},
                 {3, 0}},
        StepCase{"Users of 2.0",
                 &UsersSchema,
                 {},
                 {2, 0},
                 {{{"User", "Alice"}, {"Password", "pw"}, {"WantPassword", true}}},
                 {{{"UserNum", 1}}},
                 {3, 0}},
        StepCase{"Profiles of 1.0",
                 &ProfilesSchema,
                 {"Contact"},
                 {1, 0},
                 {{{"UserNum", 1},
                   {"BirthDate", Day(3)},
                   {"Bats", "L"},
                   {"Throws", "R"},
                   {"Positions", "SS, P"},
                   {"GradYear", 2027},
                   {"School", "Rivertown High"},
                   {"Height", 70},
                   {"Weight", 160},
                   {"Notes", "Curveball since 13"}},
                  {{"UserNum", 2}, {"Bats", "S"}}},
                 {{{"Contact", kNull}}, {{"Contact", kNull}}},
                 {1, 1}}),
    [](const ::testing::TestParamInfo<StepCase>& param) {
        // Parameter names come from `what` with spaces and dots removed, e.g. "Seasons of 2.0"
        // becomes "Seasonsof20", since gtest takes only letters, digits and underscores there.
        std::string name = param.param.what;
        std::erase_if(name, [](char c) { return c == ' ' || c == '.'; });
        return name;
    });

// Three teams are written, the last one deleted, then upgraded; the next team added must get 4,
// not reuse 3.
TEST_F(UpgradeTest, TeamsOf20KeepTheirCounter) {
    MakeOldTable(TeamsSchema(), {}, {2, 0},
                 {{{"Name", "Cubs"}}, {{"Name", "Sox"}}, {{"Name", "Mets"}}});
    {
        // The delete is done on the old layout, before any start has touched the table.
        engine::Database database("Old", DataFolder());
        std::unique_ptr<engine::Cursor> teams = database.OpenCursor("Teams");
        ASSERT_TRUE(teams->Locate("Name", Value("Mets")));
        teams->Delete();  // the counter stays at 3
    }
    Start();
    EXPECT_EQ(VersionOf("Teams"), (UserVersion{3, 0}));
    // 4: the upgraded table goes on from the counter the old table left, not from its highest
    // remaining row.
    EXPECT_EQ(AddTeam("Reds"), 4);
}

// The bytes of every file of the nine tables.
std::map<std::string, std::string> NineTablesFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    // Only files directly in the folder; a file whose stem names one of the record book's tables
    // is read byte for byte, keyed by its full name, so each extension is kept apart.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        if (std::ranges::none_of(RecordBookSchemas(), [&](const TableSchema* schema) {
                return schema->table_name == stem;
            })) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(file), {}};
    }
    return files;
}

// A profile stored before the contact field existed reads whole, with no contact, before the
// upgrade (the data tool does not upgrade) and after it; the upgrade of an added table writes
// nothing to the nine.
TEST_F(UpgradeTest, AProfileOf10KeepsEveryValueAndTheNineTablesTheirBytes) {
    // A current book is started first, so Alice, a team and a season exist in the nine tables.
    Start();
    const int32_t alice = AddUser("Alice");
    AddSeason("2024", AddTeam("Cubs"));
    // The book is closed so the Profiles files can be removed and made again in the old layout.
    records.reset();
    for (const char* ending : {".DAT", ".IDX", ".BLB"}) {
        std::filesystem::remove(DataFolder() + "/Profiles" + ending);
    }
    // Profiles made as {1, 0} without Contact, holding only some of Alice's fields.
    MakeOldTable(ProfilesSchema(), {"Contact"}, {1, 0},
                 {{{"UserNum", alice},
                   {"Bats", "L"},
                   {"GradYear", 2027},
                   {"School", "Rivertown High"},
                   {"Notes", "Curveball since 13"}}});
    // Taken before any start, with the old Profiles table in place, so any write the upgrade makes
    // to the nine shows as a difference.
    const std::map<std::string, std::string> nine = NineTablesFiles(DataFolder());
    // At least one file per schema, so an empty snapshot cannot pass the final comparison.
    ASSERT_GE(nine.size(), RecordBookSchemas().size());
    // Used twice, through the read-only engine and through the upgraded book; contact must read
    // empty both times.
    const auto expect_whole = [](const std::optional<PlayerProfile>& profile) {
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->bats, "L");
        EXPECT_EQ(profile->graduation_year, 2027);
        EXPECT_EQ(profile->school, "Rivertown High");
        EXPECT_EQ(profile->notes, "Curveball since 13");
        EXPECT_EQ(profile->contact, "");
    };
    {
        SCOPED_TRACE("read as the data tool reads it, not upgraded");
        // Read-only access on the old structure, so ReadProfile must cope with a table that lacks
        // Contact.
        engine::Database tool("Tool", DataFolder(), engine::DefaultFileSystem(),
                              engine::Access::kReadOnly);
        expect_whole(ReadProfile(tool, alice));
    }

    Start();
    expect_whole(ReadProfile(*records, alice));
    // The book is closed before the comparison, so every write it made is on disk.
    records.reset();
    EXPECT_TRUE(NineTablesFiles(DataFolder()) == nine) << "the nine tables' files changed";
}

// Tables stamped at or past what the steps reach are not touched: SprayCharts at {3, 1} keeps Y
// 100, where the {3, 0} case rewrites it, and Seasons at {3, 2} keeps GameLength null.
TEST_F(UpgradeTest, CurrentTablesAreLeftAsTheyAre) {
    MakeOldTable(SprayChartsSchema(), {}, {3, 1}, {{{"SeasonNum", 1}, {"Y", 100}}});
    MakeOldTable(SeasonsSchema(), {}, {3, 2}, {{{"UserNum", 1}, {"Year", "2024"}}});
    Start();
    EXPECT_EQ(VersionOf("SprayCharts"), (UserVersion{3, 1}));
    EXPECT_EQ(VersionOf("Seasons"), (UserVersion{3, 2}));
    Spray().CancelRange();
    EXPECT_EQ(Int(Spray(), "Y"), 100);
    Seasons().CancelRange();
    EXPECT_TRUE(Seasons().FieldByName("GameLength").IsNull());
}

}  // namespace
}  // namespace data::testing
