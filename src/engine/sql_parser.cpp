/*
 * Parses one SELECT statement by recursive descent over a token vector produced up front, filling
 * a SelectStatement as it goes. Each grammar rule is a method. Current and Take move through the
 * tokens. Accept methods consume a token only when it matches, and Expect methods fail, naming the
 * expected token, the found token and its position. Precedence comes from the call chain: OR over
 * AND over one comparison over a primary. Along the way, the parser records each select item's
 * source text and the statement's parameter names.
 */
#include "engine/sql_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/sql_lexer.h"
#include "engine/sql_names.h"

namespace engine::sql {
namespace {

constexpr std::array<std::string_view, 13> kKeywords{"SELECT", "DISTINCT", "FROM", "WHERE", "GROUP",
                                                     "BY",     "AS",       "AND",  "OR",    "SUM",
                                                     "CAST",   "TRUE",     "FALSE"};

// Only unquoted names can be keywords; "FROM" in double quotes stays a name.
bool IsKeyword(const Token& token) {
    return token.kind == TokenKind::kName &&
           std::ranges::any_of(kKeywords,
                               [&](std::string_view k) { return SameName(k, token.text); });
}

// Joins whitespace runs into one space and drops leading and trailing whitespace: "SUM( x\n   )"
// becomes "SUM( x )".
std::string CollapseSpace(std::string_view text) {
    std::string out;
    bool in_space = false;
    for (char c : text) {
        bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!space) {
            if (in_space && !out.empty()) out += ' ';
            out += c;
        }
        in_space = space;
    }
    return out;
}

class Parser {
  public:
    // Tokenizing the whole text first means a lexical error anywhere is thrown before any parsing.
    explicit Parser(std::string_view text) : text_(text), tokens_(Tokenize(text)) {}

    SelectStatement Run() {
        ExpectKeyword("SELECT");
        statement_.distinct = AcceptKeyword("DISTINCT");
        if (AcceptSymbol("*")) {
            statement_.all_fields = true;
        } else {
            do {
                statement_.items.push_back(ParseItem());
            } while (AcceptSymbol(","));
        }
        ExpectKeyword("FROM");
        statement_.table = ExpectName("table name");
        if (AcceptKeyword("WHERE")) statement_.where = ParseOr();
        if (AcceptKeyword("GROUP")) {
            ExpectKeyword("BY");
            do {
                statement_.group_by.push_back(ExpectName("field name"));
            } while (AcceptSymbol(","));
        }
        // Any token left over, such as a stray word after the table name, fails here.
        if (Current().kind != TokenKind::kEnd) Fail("the end of the statement");
        return std::move(statement_);
    }

  private:
    const Token& Current() const { return tokens_[next_]; }

    // The kEnd token is never passed, so Current stays valid however often the parser reads past
    // the end.
    const Token& Take() {
        const Token& token = tokens_[next_];
        // Records where the taken token ends, so ParseItem can cut an item's text up to its last
        // token.
        consumed_end_ = token.offset + token.length;
        if (token.kind != TokenKind::kEnd) ++next_;
        return token;
    }

    [[noreturn]] void Fail(const std::string& expected) const {
        ThrowSqlError("expected " + expected + " but found " + Describe(Current(), text_) +
                      At(Current().pos));
    }

    bool AtKeyword(std::string_view keyword) const {
        // Quoted names never match a keyword because their kind is kQuotedName.
        return Current().kind == TokenKind::kName && SameName(Current().text, keyword);
    }

    bool AcceptKeyword(std::string_view keyword) {
        if (!AtKeyword(keyword)) return false;
        Take();
        return true;
    }

    void ExpectKeyword(std::string_view keyword) {
        if (!AcceptKeyword(keyword)) Fail(std::string(keyword));
    }

    bool AcceptSymbol(std::string_view symbol) {
        if (Current().kind != TokenKind::kSymbol || Current().text != symbol) return false;
        Take();
        return true;
    }

    void ExpectSymbol(std::string_view symbol) {
        if (!AcceptSymbol(symbol)) Fail("'" + std::string(symbol) + "'");
    }

    // Quoted names and unquoted non-keywords are accepted: FROM from fails, while FROM "from"
    // names a table called from.
    NamePos ExpectName(const std::string& what) {
        bool name = Current().kind == TokenKind::kQuotedName ||
                    (Current().kind == TokenKind::kName && !IsKeyword(Current()));
        if (!name) Fail("a " + what);
        const Token& token = Take();
        return {token.text, token.pos};
    }

    SelectItem ParseItem() {
        size_t start = Current().offset;
        SelectItem item;
        item.expr = ParseOr();
        // The item's text runs from its first token to the end of its last one, with spacing
        // collapsed and without any AS alias.
        item.text = CollapseSpace(text_.substr(start, consumed_end_ - start));
        if (AcceptKeyword("AS")) item.alias = ExpectName("column name").name;
        return item;
    }

    static std::unique_ptr<Expr> Node(Expr::Kind kind, SourcePos pos) {
        auto expr = std::make_unique<Expr>();
        expr->kind = kind;
        expr->pos = pos;
        return expr;
    }

    // operand {keyword operand}, as one node when the keyword occurs.
    std::unique_ptr<Expr> ParseChain(Expr::Kind kind, std::string_view keyword,
                                     std::unique_ptr<Expr> (Parser::*operand)()) {
        // Parses "a OR b OR c" into one kOr node with three operands rather than nested pairs; a
        // lone operand comes back as is.
        auto first = (this->*operand)();
        if (!AtKeyword(keyword)) return first;
        // The chain takes the position of its first operand.
        auto chain = Node(kind, first->pos);
        chain->operands.push_back(std::move(first));
        while (AcceptKeyword(keyword)) chain->operands.push_back((this->*operand)());
        return chain;
    }

    std::unique_ptr<Expr> ParseOr() { return ParseChain(Expr::Kind::kOr, "OR", &Parser::ParseAnd); }

    std::unique_ptr<Expr> ParseAnd() {
        return ParseChain(Expr::Kind::kAnd, "AND", &Parser::ParseCompare);
    }

    std::unique_ptr<Expr> ParseCompare() {
        static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
            {"=", CompareOp::kEqual},   {"<>", CompareOp::kNotEqual},
            {"<", CompareOp::kLess},    {"<=", CompareOp::kLessEqual},
            {">", CompareOp::kGreater}, {">=", CompareOp::kGreaterEqual}};
        // At most one operator is taken: in a = b = c, the second '=' is left for the caller.
        auto expr = ParsePrimary();
        for (const auto& [symbol, op] : kOps) {
            // Symbols match whole tokens, so "<" here never takes a "<=" token.
            if (AcceptSymbol(symbol)) {
                auto compare = Node(Expr::Kind::kCompare, expr->pos);
                compare->op = op;
                compare->operands.push_back(std::move(expr));
                compare->operands.push_back(ParsePrimary());
                return compare;
            }
        }
        return expr;
    }

    std::unique_ptr<Expr> ParsePrimary() {
        // The position is captured before any token is consumed, so a SUM or CAST node points at
        // its keyword.
        SourcePos pos = Current().pos;
        if (AcceptSymbol("(")) {
            // Parentheses, SUM and CAST all pass through ParseNested, so each counts toward the
            // depth limit.
            auto expr = ParseNested();
            ExpectSymbol(")");
            return expr;
        }
        if (AcceptKeyword("SUM")) {
            auto expr = Node(Expr::Kind::kSum, pos);
            ExpectSymbol("(");
            expr->operands.push_back(ParseNested());
            ExpectSymbol(")");
            return expr;
        }
        if (AcceptKeyword("CAST")) {
            auto expr = Node(Expr::Kind::kCast, pos);
            ExpectSymbol("(");
            expr->operands.push_back(ParseNested());
            ExpectKeyword("AS");
            expr->name = ExpectName("type name").name;
            ExpectSymbol(")");
            return expr;
        }
        // TRUE and FALSE are checked as keywords before the switch, since their tokens are plain
        // names.
        if (AcceptKeyword("TRUE")) return Literal(QueryValue(true), pos);
        if (AcceptKeyword("FALSE")) return Literal(QueryValue(false), pos);
        switch (Current().kind) {
            case TokenKind::kNumber:
                return Literal(Number(Take()), pos);
            case TokenKind::kString:
                return Literal(QueryValue(Take().text), pos);
            case TokenKind::kParameter: {
                auto expr = Node(Expr::Kind::kParameter, pos);
                expr->name = Take().text;
                NoteParameter(expr->name);
                return expr;
            }
            // Anything else must be a field name; ExpectName's failure names what was expected
            // here.
            default: {
                auto expr = Node(Expr::Kind::kField, pos);
                expr->name = ExpectName("field, value or parameter").name;
                return expr;
            }
        }
    }

    // A condition inside parentheses. Nesting is limited so that no text, however
    // long, can exhaust the stack of the parser or of the code that walks the tree.
    std::unique_ptr<Expr> ParseNested() {
        // depth_ counts the enclosing groups; with kMaxDepth 100, a hundredth nested group still
        // parses and the one inside it is refused.
        if (depth_ == kMaxDepth) {
            ThrowSqlError("parentheses nest more than " + std::to_string(kMaxDepth) + " deep" +
                          At(Current().pos));
        }
        ++depth_;
        auto expr = ParseOr();
        --depth_;
        return expr;
    }

    static std::unique_ptr<Expr> Literal(QueryValue value, SourcePos pos) {
        auto expr = Node(Expr::Kind::kLiteral, pos);
        expr->literal = std::move(value);
        return expr;
    }

    // Whole numbers are 64-bit integers; numbers with a fraction are exact decimals.
    static QueryValue Number(const Token& token) {
        const std::string& digits = token.text;
        // Without a point the number is an integer; from_chars fails on values past the 64-bit
        // range, such as 9223372036854775808.
        if (digits.find('.') == std::string::npos) {
            int64_t value = 0;
            auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error == std::errc() && end == digits.data() + digits.size())
                return QueryValue(value);
        } else if (auto value = Decimal::Parse(digits)) {
            return QueryValue(*value);
        }
        ThrowSqlError("number " + digits + " is too large" + At(token.pos));
    }

    void NoteParameter(const std::string& name) {
        auto& names = statement_.parameters;
        // Each parameter is listed once, in order of first use and under its first spelling: :Id
        // and :ID give one entry, Id.
        if (std::ranges::none_of(names, [&](const std::string& n) { return SameName(n, name); })) {
            names.push_back(name);
        }
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    // next_ indexes tokens_ and never moves past the kEnd token's index.
    size_t next_ = 0;
    size_t consumed_end_ = 0;  // where the last token taken ends in the text
    static constexpr int kMaxDepth = 100;
    int depth_ = 0;  // parentheses open around the current token
    SelectStatement statement_;
};

}  // namespace

// Each call builds a fresh parser, so no state carries over between statements.
SelectStatement Parse(std::string_view text) {
    return Parser(text).Run();
}

}  // namespace engine::sql
