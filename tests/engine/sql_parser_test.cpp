/*
 * Checks Parse on its own. It covers the SelectStatement built: DISTINCT, items with their aliases
 * and text, the table name, the WHERE tree, parameter names, and GROUP BY fields with their
 * positions. It also covers keywords in any case, line breaks of any kind, AND binding tighter
 * than OR, and literal values. Errors must name the expected token, what was found and where.
 */
#include "engine/sql_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "sql_test_util.h"

namespace engine::sql {
namespace {

using ::engine::testing::SqlErrorOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(SqlParser, YearQueryText) {
    // The parameter stands on the left of the comparison and the field on the right.
    SelectStatement s = Parse(testing::kYearQueryText);
    EXPECT_TRUE(s.distinct);
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0].expr->name, "Year");
    EXPECT_EQ(s.items[1].expr->name, "TeamID");
    EXPECT_EQ(s.table.name, "Seasons");
    ASSERT_TRUE(s.where);
    EXPECT_EQ(s.where->kind, Expr::Kind::kCompare);
    EXPECT_EQ(s.where->operands[0]->kind, Expr::Kind::kParameter);
    EXPECT_EQ(s.where->operands[1]->kind, Expr::Kind::kField);
    EXPECT_THAT(s.parameters, ElementsAre("TeamID"));
    EXPECT_TRUE(s.group_by.empty());
}

TEST(SqlParser, SelectQueryText) {
    SelectStatement s = Parse(testing::kSelectQueryText);
    EXPECT_FALSE(s.distinct);
    // Item 19 is a Sum of a Cast of Won, and item 21 is the bare GameLength field.
    ASSERT_EQ(s.items.size(), 22u);
    std::vector<std::string> aliases;
    for (const auto& item : s.items) aliases.push_back(item.alias);
    EXPECT_THAT(aliases, ElementsAre("", "", "", "", "AB", "H", "B2", "B3", "HR", "K", "R", "RBI",
                                     "BB", "SB", "PH", "PR", "PBB", "PK", "I", "W", "L", ""));
    const Expr& w = *s.items[19].expr;
    EXPECT_EQ(w.kind, Expr::Kind::kSum);
    const Expr& cast = *w.operands[0];
    EXPECT_EQ(cast.kind, Expr::Kind::kCast);
    // The cast keeps the type name as written, not in one fixed case.
    EXPECT_EQ(cast.name, "SmallInt");
    EXPECT_EQ(cast.operands[0]->name, "Won");
    EXPECT_EQ(s.items[21].expr->name, "GameLength");
    EXPECT_EQ(s.where->kind, Expr::Kind::kAnd);
    EXPECT_THAT(s.parameters, ElementsAre("Year", "TeamID"));
    ASSERT_EQ(s.group_by.size(), 1u);
    EXPECT_EQ(s.group_by[0].name, "GameDate");
    // Positions are 1-based, so GameDate sits on the text's 22nd line.
    EXPECT_EQ(s.group_by[0].pos.line, 22);
}

TEST(SqlParser, KeywordsIgnoreCaseAndWhiteSpaceMayBreakLinesAnywhere) {
    SelectStatement s = Parse(
        "sElEcT dIsTiNcT\r\nYear\n,\rTeamID FROM\tSeasons wHeRe\r\n\r\nTeamID=:team "
        "gRoUp\n\nbY Year ,TeamID");
    EXPECT_TRUE(s.distinct);
    EXPECT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.where->operands[1]->kind, Expr::Kind::kParameter);
    EXPECT_EQ(s.where->operands[1]->pos.line, 6);
    EXPECT_EQ(s.group_by.size(), 2u);
}

TEST(SqlParser, AndBindsTighterThanOrAndParenthesesGroup) {
    SelectStatement s =
        Parse("Select A From T Where A = 1 or B = 2 and (C = 3 or D = 4) and E = 5 or F = 6");
    const Expr& w = *s.where;
    ASSERT_EQ(w.kind, Expr::Kind::kOr);
    ASSERT_EQ(w.operands.size(), 3u);
    EXPECT_EQ(w.operands[0]->kind, Expr::Kind::kCompare);
    const Expr& conjunction = *w.operands[1];
    ASSERT_EQ(conjunction.kind, Expr::Kind::kAnd);
    ASSERT_EQ(conjunction.operands.size(), 3u);
    EXPECT_EQ(conjunction.operands[1]->kind, Expr::Kind::kOr);
    EXPECT_EQ(w.operands[2]->kind, Expr::Kind::kCompare);
}

TEST(SqlParser, LiteralsQuotedNamesAndColumnText) {
    SelectStatement s = Parse(
        "Select \"From\", Sum( Hits\r\n   ) From \"My Table\" "
        "Where Year = 'O''Brien' and Hits >= 12 and Innings < 3.25 and Won = TRUE");
    EXPECT_EQ(s.items[0].expr->kind, Expr::Kind::kField);
    // A double-quoted name is a field even when it spells a keyword.
    EXPECT_EQ(s.items[0].expr->name, "From");
    // The item's text shrinks line breaks and runs of spaces to one blank.
    EXPECT_EQ(s.items[1].text, "Sum( Hits )");
    EXPECT_EQ(s.table.name, "My Table");
    std::vector<QueryValue> literals;
    // Walks operands depth-first in order, so literals come out in the order the text gives them.
    std::function<void(const Expr&)> collect = [&](const Expr& e) {
        if (e.kind == Expr::Kind::kLiteral) literals.push_back(e.literal);
        for (const auto& operand : e.operands) collect(*operand);
    };
    collect(*s.where);
    // A doubled quote stands for one quote, 12 is an integer, 3.25 a decimal of scale 2, and TRUE
    // a boolean.
    EXPECT_THAT(literals, ElementsAre(QueryValue("O'Brien"), QueryValue(int64_t{12}),
                                      QueryValue(Decimal(325, 2)), QueryValue(true)));
}

TEST(SqlParser, ErrorsNameTheTokenAndItsPlace) {
    // 100 levels of parentheses must still parse.
    std::string nested_100 = std::string(100, '(') + "A = 1" + std::string(100, ')');
    EXPECT_NO_THROW(Parse("Select A From T Where " + nested_100));
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "expected SELECT but found end of text at line 1, column 1"},
        {"Select From Games",
         "expected a field, value or parameter but found 'From' at line 1, column 8"},
        {"Select Year Form Seasons", "expected FROM but found 'Form' at line 1, column 13"},
        {"Select Year,\r\n  TeamID\r\nFrom",
         "expected a table name but found end of text at line 3, column 5"},
        {"Select Year From Seasons Where (Year = '1'",
         "expected ')' but found end of text at line 1, column 43"},
        {"Select Year From Seasons Where Year = = 1",
         "expected a field, value or parameter but found '=' at line 1, column 39"},
        {"Select Sum(Hits From Games", "expected ')' but found 'From' at line 1, column 17"},
        {"Select Cast(Won SmallInt) From Games",
         "expected AS but found 'SmallInt' at line 1, column 17"},
        {"Select Year From Seasons Group Year",
         "expected BY but found 'Year' at line 1, column 32"},
        {"Select Year as From Seasons",
         "expected a column name but found 'From' at line 1, column 16"},
        {"Select Year From Seasons\n Where Year <> '1'\n  Order By Year",
         "expected the end of the statement but found 'Order' at line 3, column 3"},
        {"Select Year From Seasons Where A = 1 = 2",
         "expected the end of the statement but found '=' at line 1, column 38"},
        {"Select Year From Seasons Where : Year = 1",
         "a parameter name must follow ':' at line 1, column 32"},
        {"Select Year From Seasons Where Year = 'abc", "string is not closed at line 1, column 39"},
        {"Select Year From \"Seasons", "quoted name is not closed at line 1, column 18"},
        {"Select Year From Seasons;", "unexpected character ';' at line 1, column 25"},
        {"Select Year From Seasons Where Hits = 99999999999999999999",
         "number 99999999999999999999 is too large at line 1, column 39"},
        {"Select A From T Where (" + nested_100 + ")",
         "parentheses nest more than 100 deep at line 1, column 124"},
    };
    for (const Case& c : cases) {
        // Parse errors share the "SQL error - " prefix with bind errors.
        EXPECT_THAT(SqlErrorOf([&] { Parse(c.text); }),
                    HasSubstr(std::string("SQL error - ") + c.message))
            << c.text;
    }
}

}  // namespace
}  // namespace engine::sql
