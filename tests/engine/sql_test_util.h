#pragma once
// Helpers shared by the SQL tests: readable query values in failure messages, and the
// message of the 11949 error an action throws.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/roster_query_texts.h"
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

// The two query texts the program stores.
using data::kSelectQueryText;
using data::kYearQueryText;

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
