#pragma once
// Helpers shared by the SQL tests: readable query values in failure messages, and the
// message of the 11949 error an action throws.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine_error.h"
#include "engine/sql_value.h"

namespace engine {

inline void PrintTo(const QueryValue& v, std::ostream* out) {
    if (v.IsNull())
        *out << "null";
    else if (v.IsText())
        *out << "'" << v.Text() << "'";
    else if (v.IsInteger())
        *out << v.Integer();
    else if (v.IsBoolean())
        *out << (v.Boolean() ? "true" : "false");
    else if (v.IsDate())
        *out << "day " << v.AsDate().day;
    else
        *out << v.AsDecimal().ToString() << " (scale " << v.AsDecimal().Scale() << ")";
}

namespace testing {

// The two query texts the program stores, line for line, joined by line breaks.
inline constexpr const char* kYearQueryText =
    "Select Distinct Year, TeamID\r\n"
    "From Seasons\r\n"
    "Where (:TeamID = TeamID)";
inline constexpr const char* kSelectQueryText =
    "Select GameDate, TeamID, OpponentID, Year, \r\n"
    "           Sum(AtBats) as AB,\r\n"
    "           Sum(Hits) as H, \r\n"
    "           Sum(Doubles) as B2, \r\n"
    "           Sum(Triples) as B3,\r\n"
    "           Sum(HR) as HR, \r\n"
    "           Sum(Strikeouts) as K, \r\n"
    "           Sum(Runs) as R,\r\n"
    "           Sum(RBI) as RBI, \r\n"
    "           Sum(Walks) as BB, \r\n"
    "           Sum(StolenBases) as SB,\r\n"
    "           Sum(PHits) as PH, \r\n"
    "           Sum(PRuns) as PR, \r\n"
    "           Sum(PWalks) as PBB,\r\n"
    "           Sum(PStrikeouts) as PK, \r\n"
    "           Sum(Innings) as I,\r\n"
    "           Sum(Cast(Won as SmallInt)) as W, \r\n"
    "           Sum(Cast(Lost as SmallInt)) as L,\r\n"
    "           GameLength\r\n"
    "From Games\r\n"
    "Where (:Year = Year) and (:TeamID = TeamID)\r\n"
    "Group By GameDate";

// What the action's SQL error says; fails the test when it throws nothing or another error.
template <typename Action>
std::string SqlErrorOf(Action action) {
    try {
        action();
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.Code(), kSqlError) << error.what();
        return error.what();
    }
    ADD_FAILURE() << "no error";
    return {};
}

}  // namespace testing
}  // namespace engine
