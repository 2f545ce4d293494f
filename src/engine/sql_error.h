#pragma once
// Where a piece of query text starts, and the one way the SQL code fails: EEngineError 11949
// "SQL error - %s" with a message that names the problem and, when it has one, its place.

#include <string>

namespace engine::sql {

struct SourcePos {
    int line = 1;    // 1-based; "\r\n", "\n" and "\r" each end a line
    int column = 1;  // 1-based, in bytes
};

// " at line L, column C", to follow a message about the text at pos.
std::string At(SourcePos pos);

[[noreturn]] void ThrowSqlError(const std::string& message);

}  // namespace engine::sql
