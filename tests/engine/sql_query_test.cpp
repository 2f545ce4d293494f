/*
 * Runs the program's two stored roster queries, and some malformed uses of them, against a
 * database built in a temporary folder. The SqlQuery fixture creates a Games and a Seasons table.
 * AddGames and AddSeason post rows to them through cursors, and AddGames fills every summed field
 * of a game from a single weight, so each expected sum follows from the kStats factors. Tests set
 * parameters by name and open the query, then compare whole results through Rows and Q or read
 * single cells by column name. Errors are checked by their message text through SqlErrorOf.
 */
#include "engine/query.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sql_test_util.h"
#include "temp_dir.h"

namespace engine {
namespace {

using ::engine::testing::SqlErrorOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds one field definition; size and decimals default to 0 for the types that take none, such
// as the integer and date fields here.
FieldDef Field(const char* name, FieldType type, int size = 0, int decimals = 0) {
    return {.name = name, .type = type, .size = size, .decimals = decimals};
}

// The summed columns of the roster query: alias, field, and the factor the fixture's games
// multiply their weight by for that field, so that a column summing the wrong field shows.
struct Stat {
    const char* alias;
    const char* field;
    int factor;
};
constexpr Stat kStats[] = {
    {"AB", "AtBats", 1},   {"H", "Hits", 2},          {"B2", "Doubles", 3}, {"B3", "Triples", 4},
    {"HR", "HR", 5},       {"K", "Strikeouts", 6},    {"R", "Runs", 7},     {"RBI", "RBI", 8},
    {"BB", "Walks", 9},    {"SB", "StolenBases", 10}, {"PH", "PHits", 11},  {"PR", "PRuns", 12},
    {"PBB", "PWalks", 13}, {"PK", "PStrikeOuts", 14},
};

// The primary key ends in GameID, an auto-increment field, so two games of one player in one
// season on one date still get distinct keys, as the first and fifth 2004 games on day 200 need.
TableDefinition GamesDefinition() {
    TableDefinition def;
    def.fields.push_back(Field("Year", FieldType::kText, 4));
    for (const char* name : {"SeasonNum", "PlayerID"})
        def.fields.push_back(Field(name, FieldType::kInteger));
    def.fields.push_back(Field("GameDate", FieldType::kDate));
    def.fields.push_back(Field("GameID", FieldType::kAutoInc));
    for (const char* name :
         {"OpponentID", "TeamID",     "TeamRuns", "OppRuns",    "TeamHits", "OppHits",
          "TeamErrs",   "OppErrs",    "AtBats",   "Hits",       "Doubles",  "Triples",
          "HR",         "Strikeouts", "RBI",      "Walks",      "Runs",     "StolenBases",
          "PHits",      "PRuns",      "PWalks",   "PStrikeOuts"}) {
        def.fields.push_back(Field(name, FieldType::kInteger));
    }
    // Innings is BCD with two decimals, matching Game::innings in hundredths: 233 is stored as
    // 2.33.
    def.fields.push_back(Field("Innings", FieldType::kBcd, 0, 2));
    def.fields.push_back(Field("Won", FieldType::kBoolean));
    def.fields.push_back(Field("Lost", FieldType::kBoolean));
    def.fields.push_back(Field("GameLength", FieldType::kInteger));
    def.indexes.push_back({.name = "",
                           .fields = {"Year", "SeasonNum", "PlayerID", "GameDate", "GameID"},
                           .primary = true,
                           .unique = true});
    return def;
}

TableDefinition SeasonsDefinition() {
    TableDefinition def;
    def.fields = {
        Field("UserNum", FieldType::kInteger),   Field("Year", FieldType::kText, 4),
        Field("TeamID", FieldType::kInteger),    Field("UsedNum", FieldType::kInteger),
        Field("SeasonNum", FieldType::kAutoInc), Field("GameLength", FieldType::kInteger)};
    // Keying on UserNum, Year and TeamID lets one team's year recur under different users, as 2004
    // does for team 7 in the year test.
    def.indexes.push_back(
        {.name = "", .fields = {"UserNum", "Year", "TeamID"}, .primary = true, .unique = true});
    return def;
}

struct Game {
    const char* year;
    int season, player, day, opponent, team;
    int weight;   // every summed integer field holds weight × its factor
    int innings;  // hundredths
    bool won, lost;
    int length;
};

class SqlQuery : public ::testing::Test {
  protected:
    // dir_ is declared before db_, so the folder is made before db_ is built in it; swapping the
    // two members would hand Database a path not yet made.
    SqlQuery() : db_("Pennantry", dir_.Path()) {
        db_.CreateTable("Games", GamesDefinition());
        db_.CreateTable("Seasons", SeasonsDefinition());
    }

    void AddGames(std::initializer_list<Game> games) {
        auto cursor = db_.OpenCursor("Games");
        for (const Game& g : games) {
            cursor->Insert();
            cursor->Set("Year", g.year);
            cursor->Set("SeasonNum", g.season);
            cursor->Set("PlayerID", g.player);
            cursor->Set("GameDate", Date{g.day});
            cursor->Set("OpponentID", g.opponent);
            cursor->Set("TeamID", g.team);
            // Each summed field gets weight × factor: a game of weight 8 stores 16 in Hits and 40
            // in HR.
            for (const Stat& s : kStats) cursor->Set(s.field, g.weight * s.factor);
            cursor->Set("Innings", Decimal(g.innings, 2));
            cursor->Set("Won", g.won);
            cursor->Set("Lost", g.lost);
            cursor->Set("GameLength", g.length);
            cursor->Post();
        }
    }

    void AddSeason(int user, const char* year, int team) {
        auto cursor = db_.OpenCursor("Seasons");
        cursor->Insert();
        cursor->Set("UserNum", user);
        cursor->Set("Year", year);
        cursor->Set("TeamID", team);
        cursor->Post();
    }

    testing::TempDir dir_;
    Database db_;
};

// Reads every cell of the open query row by row in column order, so a whole result compares with
// one EXPECT_EQ against nested Q values.
std::vector<std::vector<QueryValue>> Rows(const Query& query) {
    std::vector<std::vector<QueryValue>> rows;
    for (int64_t r = 0; r < query.RowCount(); ++r) {
        std::vector<QueryValue> row;
        for (size_t c = 0; c < query.Columns().size(); ++c)
            row.push_back(query.Get(r, static_cast<int>(c)));
        rows.push_back(std::move(row));
    }
    return rows;
}

QueryValue Q(const char* text) {
    return QueryValue(text);
}
QueryValue Q(int64_t integer) {
    return QueryValue(integer);
}

TEST_F(SqlQuery, YearQueryListsTheTeamsDistinctYears) {
    AddSeason(1, "2005", 7);
    AddSeason(1, "2004", 7);
    AddSeason(2, "2004", 7);
    AddSeason(2, "2003", 8);
    AddSeason(1, "2003", 9);
    // Team 7 has 2004 twice (users 1 and 2) and 2005 once, so its two expected rows show
    // duplicates folded and years in ascending order; team 99 has no season and yields no rows.
    Query query(db_, testing::kYearQueryText);
    struct Case {
        int team;
        std::vector<std::vector<QueryValue>> rows;
    } cases[] = {
        {7, {{Q("2004"), Q(7)}, {Q("2005"), Q(7)}}},
        {8, {{Q("2003"), Q(8)}}},
        {99, {}},
    };
    // One Query serves every case: each sets TeamID, opens, compares and closes before the next
    // value.
    for (const Case& c : cases) {
        query.SetParam("TeamID", c.team);
        query.Open();
        EXPECT_EQ(Rows(query), c.rows) << c.team;
        query.Close();
    }
}

TEST_F(SqlQuery, SelectQueryMakesOneRowPerGameDateOfTheTeamInTheYear) {
    // Only four of these six games are 2004 games of team 7; the 2005 game and the team-8 game
    // must be left out.
    AddGames({
        // year  season player day opp team weight innings won lost length
        {"2004", 1, 1, 200, 3, 7, 1, 233, true, false, 9},
        {"2005", 4, 1, 175, 3, 7, 32, 100, true, false, 9},
        {"2004", 3, 1, 175, 3, 8, 16, 100, true, false, 9},
        {"2004", 1, 1, 150, 6, 7, 8, 100, false, false, 7},
        {"2004", 1, 1, 200, 5, 7, 4, 33, true, false, 9},
        {"2004", 2, 2, 200, 4, 7, 2, 167, false, true, 9},
    });
    Query query(db_, testing::kSelectQueryText);
    query.SetParam("Year", "2004");
    query.SetParam("TeamID", 7);
    query.Open();

    std::vector<std::pair<std::string, ColumnType>> columns;
    for (const QueryColumn& c : query.Columns()) columns.emplace_back(c.name, c.type);
    std::vector<std::pair<std::string, ColumnType>> expected = {
        {"GameDate", ColumnType::kDate},
        {"TeamID", ColumnType::kInteger},
        {"OpponentID", ColumnType::kInteger},
        {"Year", ColumnType::kText}};
    // Every summed column comes back as LargeInt, whatever the field's type; W and L, which count
    // the true Won and Lost values, come back as SmallInt.
    for (const Stat& s : kStats) expected.emplace_back(s.alias, ColumnType::kLargeInt);
    expected.insert(expected.end(), {{"I", ColumnType::kDecimal},
                                     {"W", ColumnType::kSmallInt},
                                     {"L", ColumnType::kSmallInt},
                                     {"GameLength", ColumnType::kInteger}});
    EXPECT_EQ(columns, expected);
    // Column lookup ignores case: "i" finds "I", whose two decimals follow Innings.
    EXPECT_EQ(query.Columns()[query.ColumnIndex("i")].decimals, 2);

    ASSERT_EQ(query.RowCount(), 2);
    // Day 150 holds one game of weight 8; day 200 three games, by two users, of weights 1+2+4,
    // whose ungrouped columns come from the first of them in table order (opponent 3).
    struct Expected {
        int day, opponent, weight, innings, won, lost, length;
    } rows[] = {{150, 6, 8, 100, 0, 0, 7}, {200, 3, 7, 433, 2, 1, 9}};
    for (int64_t r = 0; r < 2; ++r) {
        const Expected& e = rows[r];
        EXPECT_EQ(query.Get(r, "GameDate"), QueryValue(Date{e.day}));
        EXPECT_EQ(query.Get(r, "TeamID"), Q(7));
        EXPECT_EQ(query.Get(r, "OpponentID"), Q(e.opponent));
        EXPECT_EQ(query.Get(r, "Year"), Q("2004"));
        for (const Stat& s : kStats)
            EXPECT_EQ(query.Get(r, s.alias), Q(e.weight * s.factor)) << s.alias;
        EXPECT_EQ(query.Get(r, "I"), QueryValue(Decimal(e.innings, 2)));
        // Comparing the printed decimals as well as the values checks that the sum keeps a scale
        // of 2.
        EXPECT_EQ(query.Get(r, "I").AsDecimal().ToString(), Decimal(e.innings, 2).ToString());
        EXPECT_EQ(query.Get(r, "W"), Q(e.won));
        EXPECT_EQ(query.Get(r, "L"), Q(e.lost));
        EXPECT_EQ(query.Get(r, "GameLength"), Q(e.length));
    }

    // Parameter names match without case, and the test expects a second Open without Close to
    // rerun the query; no 1999 game exists, so no rows.
    query.SetParam("year", "1999");
    query.Open();
    EXPECT_EQ(query.RowCount(), 0);
}

TEST_F(SqlQuery, ParametersAreCheckedByName) {
    Query query(db_, testing::kYearQueryText);
    // The year query's only parameter is :TeamID, so naming :Year fails at once.
    EXPECT_THAT(SqlErrorOf([&] { query.SetParam("Year", 2004); }),
                HasSubstr("SQL error - the query has no parameter :Year"));
    // Opening with TeamID unset fails with the parameter's position in the query text and leaves
    // the query closed.
    EXPECT_THAT(SqlErrorOf([&] { query.Open(); }),
                HasSubstr("SQL error - the parameter :TeamID has no value at line 3, column 8"));
    EXPECT_FALSE(query.IsOpen());
    // Text cut short after From is refused when the Query is built, before any Open.
    EXPECT_THAT(SqlErrorOf([&] { Query(db_, "Select Year From"); }),
                HasSubstr("SQL error - expected a table name but found end of text"));
}

}  // namespace
}  // namespace engine
