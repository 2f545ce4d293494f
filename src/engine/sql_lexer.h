#pragma once
// Splits query text into tokens. Blanks, tabs and line breaks separate tokens anywhere;
// keywords are not told apart here (the parser matches names against them).

#include <string>
#include <string_view>
#include <vector>

#include "engine/sql_error.h"

namespace engine::sql {

enum class TokenKind {
    kName,        // unquoted name: a keyword, field, table or type name
    kQuotedName,  // "name": a field or table name, never a keyword
    kParameter,   // :Name; text holds the name without the colon
    kNumber,      // digits with an optional fraction: 12, 3.25
    kString,      // 'text' with '' for a quote; text holds the value
    kSymbol,      // ( ) , * = <> < <= > >=
    kEnd,         // after the last token
};

struct Token {
    TokenKind kind = TokenKind::kEnd;
    std::string text;
    SourcePos pos;
    size_t offset = 0;  // where the token starts in the query text
    size_t length = 0;  // bytes of query text it covers
};

// The tokens of the text, ending with one kEnd token. Throws 11949 on a character that
// starts no token, an unterminated string or quoted name, or a lone colon.
std::vector<Token> Tokenize(std::string_view text);

// The token as written, for messages: its source text, or "end of text".
std::string Describe(const Token& token, std::string_view text);

}  // namespace engine::sql
