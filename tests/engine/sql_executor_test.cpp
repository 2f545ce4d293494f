/*
 * Runs queries through the whole SQL path: Parse, then Bind against the six GameFields and the
 * parameter values, then Execute over rows held in memory. Tests cover WHERE filtering, where a
 * null compares as unknown and the row is dropped, and parameters that compare as values rather
 * than as SQL text. They also cover bind errors with their line and column, and SUM's result
 * types, widening and skipping of nulls. Further tests cover CAST of a boolean to SMALLINT, the
 * order of GROUP BY and DISTINCT results, and the names and types of result columns.
 */
#include "engine/sql_executor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/sql_binder.h"
#include "engine/sql_parser.h"
#include "sql_test_util.h"

namespace engine::sql {
namespace {

using ::engine::testing::SqlErrorOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using Rows = std::vector<std::vector<Value>>;

const std::vector<FieldDef>& GameFields() {
    // Each test row lists values in this order: Year, TeamID, Hits, Innings, Won, GameDate. A
    // function-local static keeps the returned reference valid.
    static const std::vector<FieldDef> fields = {
        {.name = "Year", .type = FieldType::kText, .size = 4},
        {.name = "TeamID", .type = FieldType::kInteger},
        {.name = "Hits", .type = FieldType::kInteger},
        {.name = "Innings", .type = FieldType::kBcd, .decimals = 2},
        {.name = "Won", .type = FieldType::kBoolean},
        {.name = "GameDate", .type = FieldType::kDate},
    };
    return fields;
}

// RowSource that hands each stored row to the visitor in insertion order.
class MemorySource : public RowSource {
  public:
    explicit MemorySource(Rows rows) : rows_(std::move(rows)) {}
    const std::vector<FieldDef>& Fields() const override { return GameFields(); }
    void ForEachRow(const Visit& visit) override {
        for (const auto& row : rows_) visit(row);
    }

  private:
    Rows rows_;
};

// One query through all three stages; the source lives only for this call.
QueryResult Select(std::string_view text, Rows rows, const ParamValues& params = {}) {
    MemorySource source(std::move(rows));
    return Execute(Bind(Parse(text), source.Fields(), params), source);
}

std::vector<QueryValue> Column(const QueryResult& result, size_t column) {
    std::vector<QueryValue> values;
    for (const auto& row : result.rows) values.push_back(row[column]);
    return values;
}

QueryValue I(int64_t v) {
    return QueryValue(v);
}
QueryValue T(const char* v) {
    return QueryValue(v);
}
// For example D(200, 2) is 2.00.
QueryValue D(int units, int scale) {
    return QueryValue(Decimal(units, scale));
}
const QueryValue kNull;

Value Day(int day) {
    return Value(Date{day});
}
// Always two decimals, so Dec(233) is 2.33.
Value Dec(int units) {
    return Value(Decimal(units, 2));
}

TEST(SqlExecutor, WhereKeepsOnlyRowsItFindsTrue) {
    //   Year    TeamID  Hits     Innings  Won      GameDate
    const Rows rows = {
        {"2004", 1, 1, Dec(100), true, Day(100)},
        {"2004", 2, 2, Dec(233), false, Day(101)},
        {"2005", 3, 3, Dec(67), true, Day(102)},
        {"2006", 4, Value(), Value(), Value(), Value()},
    };
    // Nothing has a null value, so any comparison with it is unknown.
    const ParamValues params = {{"Day", Day(101)}, {"Nothing", Value()}};
    // Worked results: "Innings = 1" keeps team 1 (1.00 equals 1), and "Innings = 0.670" keeps
    // 0.67, so scale does not matter. "Hits = 1 or Hits = 3 and Won = FALSE" keeps only team 1,
    // because AND binds first and team 3 won. Team 4 has null Hits, so "Hits <> 9" is unknown for
    // it. OR with a true Year test keeps the row, while AND drops it. A null parameter drops every
    // row for both = and <>.
    struct Case {
        const char* where;
        std::vector<int64_t> teams;
    } cases[] = {
        {"Hits = 2", {2}},
        {"Hits <> 2", {1, 3}},
        {"Hits < 2", {1}},
        {"Hits <= 2", {1, 2}},
        {"Hits > 2", {3}},
        {"Hits >= 2", {2, 3}},
        {"3 > Hits", {1, 2}},
        {"Innings = 1", {1}},
        {"Innings > Hits", {2}},
        {"Innings = 0.670", {3}},
        {"Year = '2004'", {1, 2}},
        {"Year > '2004'", {3, 4}},
        {"GameDate >= :day", {2, 3}},
        {"Won = TRUE", {1, 3}},
        {"Won <> true", {2}},
        {"Hits = 1 or Year = '2006'", {1, 4}},
        {"Hits = 1 or Hits = 3 and Won = FALSE", {1}},
        {"(Hits = 1 or Hits = 3) and Won = TRUE", {1, 3}},
        {"Hits <> 9 or Year = '2006'", {1, 2, 3, 4}},
        {"Hits <> 9 and Year = '2006'", {}},
        {"Hits = :Nothing", {}},
        {"Hits <> :Nothing", {}},
    };
    for (const Case& c : cases) {
        // Each case supplies only the condition after WHERE.
        QueryResult result =
            Select(std::string("Select TeamID From Games Where ") + c.where, rows, params);
        std::vector<QueryValue> expected;
        for (int64_t team : c.teams) expected.push_back(I(team));
        EXPECT_THAT(Column(result, 0), ElementsAreArray(expected)) << c.where;
    }
}

TEST(SqlExecutor, ParameterValuesCompareAsValuesNeverAsText) {
    const Rows rows = {
        {"2004", 1, 1, Value(), Value(), Value()},
        {"x' or 'a'='a", 2, 1, Value(), Value(), Value()},
        {"1) or (1=1", 3, 1, Value(), Value(), Value()},
    };
    // The parameter stands on the left, and the text binds it as "YEAR", so parameter names ignore
    // case.
    const char* text = "Select TeamID From Games Where (:Year = Year)";
    struct Case {
        const char* year;
        std::vector<QueryValue> teams;
    } cases[] = {
        {"1) or (1=1", {I(3)}},
        {"x' or 'a'='a", {I(2)}},
        {"' or ''='", {}},
        {"2004 or 1=1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Column(Select(text, rows, {{"YEAR", c.year}}), 0), ElementsAreArray(c.teams))
            << c.year;
    }
}

TEST(SqlExecutor, BindErrorsNameTheProblem) {
    // Year is bound to text, so comparing it with the integer TeamID fails.
    const ParamValues params = {{"Year", "2004"}};
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"Select Yeer From Games", "unknown field 'Yeer' in the table Games at line 1, column 8"},
        {"Select Year From Games Group By Team",
         "unknown field 'Team' in the table Games at line 1, column 33"},
        {"Select Year From Games Where TeamID = :Team",
         "the parameter :Team has no value at line 1, column 39"},
        {"Select Year From Games Where Year = 2004",
         "cannot compare Year (text) with a literal (largeint) at line 1, column 30"},
        {"Select Year From Games Where TeamID = :Year",
         "cannot compare TeamID (integer) with :Year (text) at line 1, column 30"},
        {"Select Year From Games Where GameDate > Won",
         "cannot compare GameDate (date) with Won (boolean)"},
        {"Select Sum(Year) From Games",
         "SUM needs a number but Year (text) is not one at line 1, column 8"},
        {"Select Sum(Won) From Games", "SUM needs a number but Won (boolean) is not one"},
        {"Select Sum(Hits) From Games Where Sum(Hits) > 1",
         "SUM is allowed only as a whole column at line 1, column 35"},
        {"Select Sum(Sum(Hits)) From Games",
         "SUM is allowed only as a whole column at line 1, column 12"},
        {"Select Cast(Hits as SmallInt) From Games",
         "CAST to SMALLINT needs a boolean but Hits (integer) is not one at line 1, column 8"},
        {"Select Cast(Won as Integer) From Games",
         "CAST to Integer is not supported, only to SMALLINT at line 1, column 8"},
        {"Select Year From Games Where Hits",
         "WHERE needs a condition but Hits (integer) is not one at line 1, column 30"},
        {"Select Year From Games Where Hits = 1 and Year",
         "AND needs conditions but Year (text) is not one at line 1, column 43"},
        {"Select Year From Games Where Year or Won",
         "OR needs conditions but Year (text) is not one at line 1, column 30"},
        {"Select Hits = 1 From Games",
         "a column must be a field, SUM(...) or CAST(...), not 'Hits = 1' at line 1, column 8"},
        {"Select :Year From Games", "a column must be a field, SUM(...) or CAST(...), not ':Year'"},
        {"Select Year, Sum(Hits) as YEAR From Games", "two columns are named 'YEAR'"},
    };
    for (const Case& c : cases) {
        // Every bind error carries the "SQL error - " prefix before its message.
        EXPECT_THAT(SqlErrorOf([&] { Select(c.text, {}, params); }),
                    HasSubstr(std::string("SQL error - ") + c.message))
            << c.text;
    }
}

TEST(SqlExecutor, SumsAreWideExactAndSkipNulls) {
    const char* text =
        "Select Sum(Hits) as H, Sum(Innings) as I, Sum(Cast(Won as SmallInt)) as W, "
        "Sum(TeamID) as T From Games";
    // Two Hits of 2,000,000,000 add to 4,000,000,000, beyond a 32-bit integer, so SUM of an
    // integer gives largeint. Innings 1.33 + 0.67 gives 2.00. The cast Won values add 1 + 0.
    // TeamID is null in every row, so its sum is null.
    const Rows rows = {
        {"2004", Value(), 2'000'000'000, Dec(133), true, Value()},
        {"2004", Value(), 2'000'000'000, Dec(67), false, Value()},
        {"2004", Value(), Value(), Value(), Value(), Value()},
    };
    QueryResult result = Select(text, rows);
    std::vector<std::pair<ColumnType, int>> types;
    for (const QueryColumn& c : result.columns) types.emplace_back(c.type, c.decimals);
    EXPECT_THAT(
        types,
        ElementsAre(std::pair{ColumnType::kLargeInt, 0}, std::pair{ColumnType::kDecimal, 2},
                    std::pair{ColumnType::kSmallInt, 0}, std::pair{ColumnType::kLargeInt, 0}));
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_THAT(result.rows[0], ElementsAre(I(4'000'000'000), D(200, 2), I(1), kNull));
    // The scale is checked directly, so the sum must keep the field's two decimals, not only the
    // value 2.
    EXPECT_EQ(result.rows[0][1].AsDecimal().Scale(), 2);
    // Without GROUP BY an empty table still gives one row, of nulls.
    EXPECT_THAT(Select(text, {}).rows, ElementsAre(ElementsAre(kNull, kNull, kNull, kNull)));
}

TEST(SqlExecutor, CastOfBooleanIsOneZeroOrNull) {
    const Rows rows = {
        {"2004", 1, 1, Value(), true, Value()},
        {"2004", 2, 1, Value(), false, Value()},
        {"2004", 3, 1, Value(), Value(), Value()},
    };
    // A null boolean casts to null, not 0.
    EXPECT_THAT(Column(Select("Select Cast(Won as smallint) as W From Games", rows), 0),
                ElementsAre(I(1), I(0), kNull));
}

TEST(SqlExecutor, SumOfSmallIntsThatLeavesTheirRangeIsAnError) {
    // 32768 ones add to one more than 32767, the largest 16-bit signed value, so the SMALLINT sum
    // overflows.
    Rows rows(32768, {"2004", 1, 1, Value(), true, Value()});
    EXPECT_THAT(
        SqlErrorOf([&] { Select("Select Sum(Cast(Won as SmallInt)) as W From Games", rows); }),
        HasSubstr("the sum in the column 'W' is too large for its type"));
}

TEST(SqlExecutor, GroupsComeInKeyOrderWithUngroupedColumnsFromTheirFirstRow) {
    const Rows rows = {
        {"2004", 1, 1, Value(), Value(), Day(102)},
        {"2004", 2, 2, Value(), Value(), Day(100)},
        {"2004", 3, 3, Value(), Value(), Day(102)},
        {"2004", 4, 4, Value(), Value(), Value()},
        {"2004", 5, Value(), Value(), Value(), Day(100)},
        {"2005", 6, 6, Value(), Value(), Day(101)},
    };
    const char* text =
        "Select GameDate, TeamID, Sum(Hits) as H From Games Where Year = :Year Group By GameDate";
    // Team 6 fails the Year test. The null date forms the first group. In the day-100 group teams
    // 2 and 5 meet: TeamID comes from team 2, the first of them, and team 5's null Hits is
    // skipped, giving 2. Day 102 has teams 1 and 3: TeamID 1, Hits 1 + 3 = 4.
    QueryResult result = Select(text, rows, {{"Year", "2004"}});
    EXPECT_THAT(result.rows, ElementsAre(ElementsAre(kNull, I(4), I(4)),
                                         ElementsAre(QueryValue(Date{100}), I(2), I(2)),
                                         ElementsAre(QueryValue(Date{102}), I(1), I(4))));
    // With GROUP BY, no matching rows give no rows, unlike an ungrouped SUM.
    EXPECT_TRUE(Select(text, rows, {{"Year", "1999"}}).rows.empty());
    // Groups order by Year and then Hits, with the null Hits group first within 2004.
    EXPECT_THAT(
        Select("Select Year, Hits, Sum(TeamID) as T From Games Group By Year, Hits", rows).rows,
        ElementsAre(ElementsAre(T("2004"), kNull, I(5)), ElementsAre(T("2004"), I(1), I(1)),
                    ElementsAre(T("2004"), I(2), I(2)), ElementsAre(T("2004"), I(3), I(3)),
                    ElementsAre(T("2004"), I(4), I(4)), ElementsAre(T("2005"), I(6), I(6))));
}

TEST(SqlExecutor, DistinctRowsComeInValueOrder) {
    const Rows rows = {
        {"2005", 2, 1, Value(), Value(), Value()}, {"2004", 1, 1, Value(), Value(), Value()},
        {"2005", 2, 1, Value(), Value(), Value()}, {"2004", 3, 1, Value(), Value(), Value()},
        {"2004", 1, 1, Value(), Value(), Value()}, {"2003", Value(), 1, Value(), Value(), Value()},
    };
    // Duplicates collapse and rows sort by Year and then TeamID; 2003 with a null TeamID comes
    // first.
    EXPECT_THAT(Select("Select Distinct Year, TeamID From Games", rows).rows,
                ElementsAre(ElementsAre(T("2003"), kNull), ElementsAre(T("2004"), I(1)),
                            ElementsAre(T("2004"), I(3)), ElementsAre(T("2005"), I(2))));
    // Without DISTINCT, rows keep their input order, duplicates included.
    EXPECT_THAT(Column(Select("Select Year From Games", rows), 0),
                ElementsAre(T("2005"), T("2004"), T("2005"), T("2004"), T("2004"), T("2003")));
}

TEST(SqlExecutor, ColumnsAreNamedAndTyped) {
    // size plus decimals gives one number per column: 4 for Year, 2 for Innings.
    auto describe = [](const QueryResult& r) {
        std::vector<std::tuple<std::string, ColumnType, int>> columns;
        for (const QueryColumn& c : r.columns)
            columns.emplace_back(c.name, c.type, c.size + c.decimals);
        return columns;
    };
    // A field column takes the field's own name ("Year" for year). An alias names its column. An
    // unnamed expression is named by its text, with the CR LF and spaces shrunk to one blank.
    EXPECT_THAT(
        describe(Select(
            "select year, teamid as T, sum( hits\r\n ), cast(won as smallint) from games", {})),
        ElementsAre(std::tuple{"Year", ColumnType::kText, 4},
                    std::tuple{"T", ColumnType::kInteger, 0},
                    std::tuple{"sum( hits )", ColumnType::kLargeInt, 0},
                    std::tuple{"cast(won as smallint)", ColumnType::kSmallInt, 0}));
    EXPECT_THAT(describe(Select("Select * From Games", {})),
                ElementsAre(std::tuple{"Year", ColumnType::kText, 4},
                            std::tuple{"TeamID", ColumnType::kInteger, 0},
                            std::tuple{"Hits", ColumnType::kInteger, 0},
                            std::tuple{"Innings", ColumnType::kDecimal, 2},
                            std::tuple{"Won", ColumnType::kBoolean, 0},
                            std::tuple{"GameDate", ColumnType::kDate, 0}));
}

}  // namespace
}  // namespace engine::sql
