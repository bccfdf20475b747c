#pragma once
// Parses the expression language: VB operators and precedence, calls,
// members ("Field.Font.Bold"), literals ("text", 12.5, #2024-03-05#, True,
// Null).  Filter criteria additionally accept "x In (a, b)".

#include "reports/engine/Expr.h"
#include "reports/engine/Lexer.h"

namespace vrk::reports {

class TokenCursor
{
public:
    explicit TokenCursor(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}
    const Token& peek(int ahead = 0) const;
    const Token& next();
    bool atEnd() const { return peek().kind == Token::End; }
    bool acceptOp(const char* op);
    bool acceptName(const char* word);
    void expectOp(const char* op);
    [[noreturn]] void fail(const QString& message) const;

private:
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

class ExprParser
{
public:
    explicit ExprParser(TokenCursor& cursor, bool criteria = false) : m_in(cursor), m_criteria(criteria) {}
    ExprPtr parseExpression();
    // A name or member chain that a value may be assigned to (x, Field.Text).
    ExprPtr parseTarget();

    // Parses a whole text as one expression; a leading '=' is allowed.
    // Throws SyntaxError.
    static ExprPtr parse(const QString& text);
    static ExprPtr parseCriteria(const QString& text);

private:
    ExprPtr parseBinary(int level);
    ExprPtr parseUnary();
    ExprPtr parsePower();
    ExprPtr parsePostfix();
    ExprPtr parsePrimary();
    void parseArgs(Expr& node);

    TokenCursor& m_in;
    bool m_criteria;
};

} // namespace vrk::reports
