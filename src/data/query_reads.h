#pragma once
// Reading the rows of the record book's queries over the engine's tables: the names of the
// teams, and numbers that read as 0 when the row holds no value.

#include <cstdint>
#include <map>
#include <string>

#include "engine/database.h"
#include "engine/query.h"

namespace data {

int64_t IntegerOrZero(const engine::QueryValue& value);
engine::Decimal DecimalOrZero(const engine::QueryValue& value);

// Every team's Name by its TeamID.
std::map<int32_t, std::string> TeamNames(engine::Database& db);

}  // namespace data
