/*
 * Turns query text into a token vector in one left-to-right pass, tracking byte offset, line and
 * column together so every token and error can point back at the text. Run skips separators, lets
 * Scan choose a token kind from the first character, and stops after appending the kEnd token.
 * Peek returns '\0' past the end, and every scanning loop treats that as a stop.
 */
#include "engine/sql_lexer.h"

#include <cctype>

namespace engine::sql {
namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        for (;;) {
            SkipSpace();
            // The kEnd token also gets the position where the text ends, so errors about it can
            // name a place.
            Token token{
                .kind = TokenKind::kEnd, .text = {}, .pos = pos_, .offset = i_, .length = 0};
            if (i_ < text_.size()) Scan(token);
            // Length counts source bytes, so a quoted token's length includes its quotes and any
            // doubled quotes.
            token.length = i_ - token.offset;
            bool end = token.kind == TokenKind::kEnd;
            tokens.push_back(std::move(token));
            if (end) return tokens;
        }
    }

  private:
    char Peek(size_t ahead = 0) const {
        return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0';
    }

    // Moves past one character, keeping line and column; "\r\n" is one line break.
    void Advance() {
        char c = text_[i_++];
        if (c == '\n' || (c == '\r' && Peek() != '\n')) {
            ++pos_.line;
            pos_.column = 1;
        } else if (c != '\r') {
            ++pos_.column;
        }
    }

    void SkipSpace() {
        while (i_ < text_.size() && (IsBlank(Peek()) || Peek() == '\r' || Peek() == '\n')) {
            Advance();
        }
    }

    void Scan(Token& token) {
        char c = Peek();
        if (IsNameStart(c)) {
            token.kind = TokenKind::kName;
            while (IsNameChar(Peek())) token.text += TakeChar();
        } else if (IsDigit(c)) {
            token.kind = TokenKind::kNumber;
            while (IsDigit(Peek())) token.text += TakeChar();
            // A point joins the number only when a digit follows, so "3." yields the number 3 and
            // then fails on '.'.
            if (Peek() == '.' && IsDigit(Peek(1))) {
                token.text += TakeChar();
                while (IsDigit(Peek())) token.text += TakeChar();
            }
        } else if (c == ':') {
            Advance();
            // A colon followed by a space or a digit is an error, reported at the colon's
            // position.
            if (!IsNameStart(Peek()))
                ThrowSqlError("a parameter name must follow ':'" + At(token.pos));
            token.kind = TokenKind::kParameter;
            while (IsNameChar(Peek())) token.text += TakeChar();
        } else if (c == '\'' || c == '"') {
            token.kind = c == '\'' ? TokenKind::kString : TokenKind::kQuotedName;
            token.text = TakeQuoted(c, token.pos);
        } else {
            token.kind = TokenKind::kSymbol;
            token.text = TakeSymbol(token.pos);
        }
    }

    char TakeChar() {
        char c = Peek();
        Advance();
        return c;
    }

    // A quoted run; a doubled quote stands for one quote character.
    std::string TakeQuoted(char quote, SourcePos start) {
        std::string value;
        // Steps over the opening quote; the token's position still points at it.
        Advance();
        for (;;) {
            if (i_ >= text_.size()) {
                ThrowSqlError(std::string(quote == '\'' ? "string" : "quoted name") +
                              " is not closed" + At(start));
            }
            char c = TakeChar();
            if (c != quote) {
                value += c;
            } else if (Peek() == quote) {
                value += TakeChar();
            } else {
                return value;
            }
        }
    }

    std::string TakeSymbol(SourcePos start) {
        char c = Peek();
        // Two-character operators are checked before single characters, so "<=" is one token
        // rather than '<' then '='.
        if (c == '<' && (Peek(1) == '>' || Peek(1) == '=')) return {TakeChar(), TakeChar()};
        if (c == '>' && Peek(1) == '=') return {TakeChar(), TakeChar()};
        if (std::string_view("(),*=<>").find(c) != std::string_view::npos) return {TakeChar()};
        ThrowSqlError("unexpected character '" + std::string(1, c) + "'" + At(start));
    }

    std::string_view text_;
    size_t i_ = 0;
    SourcePos pos_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view text) {
    return Lexer(text).Run();
}

std::string Describe(const Token& token, std::string_view text) {
    if (token.kind == TokenKind::kEnd) return "end of text";
    // Shows the source text, quotes and all, rather than the unquoted value.
    return "'" + std::string(text.substr(token.offset, token.length)) + "'";
}

}  // namespace engine::sql
