/*
 * Formats where a piece of query text lies as a message suffix, and raises every SQL failure as
 * EEngineError kSqlError carrying the message.
 */
#include "engine/sql_error.h"

#include "engine/engine_error.h"

namespace engine::sql {

std::string At(SourcePos pos) {
    return " at line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column);
}

void ThrowSqlError(const std::string& message) {
    throw EEngineError(kSqlError, {message});
}

}  // namespace engine::sql
