/*
 * Turns a list of tokens into a tree of Expr nodes by recursive descent. parseBinary climbs
 * through the precedence levels and hands over to parseUnary, parsePower, parsePostfix and
 * parsePrimary, which bind tighter in that order; parentheses and arguments start again at the
 * lowest level. The methods share one TokenCursor by reference, so the cursor has to outlive the
 * parser. Errors leave through TokenCursor::fail, which reports the token the cursor stands on, so
 * a check has to run before the doubtful token is consumed.
 */
#include "reports/engine/ExprParser.h"

namespace vrk::reports {

const Token& TokenCursor::peek(int ahead) const
{
    // Looking past the end yields the last token again. The list must hold at least one token, or
    // size() - 1 wraps around.
    const size_t i = std::min(m_pos + size_t(ahead), m_tokens.size() - 1);
    return m_tokens[i];
}

const Token& TokenCursor::next()
{
    const Token& t = m_tokens[m_pos];
    // The cursor stays on the last token, so calling next() at the end is harmless. The reference
    // returned stays valid because the token list does not change while parsing.
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return t;
}

bool TokenCursor::acceptOp(const char* op)
{
    if (!peek().isOp(op))
        return false;
    next();
    return true;
}

bool TokenCursor::acceptName(const char* word)
{
    if (!peek().isName(word))
        return false;
    next();
    return true;
}

void TokenCursor::expectOp(const char* op)
{
    if (!acceptOp(op))
        fail(QStringLiteral("Očekuje se '%1'").arg(QLatin1String(op)));
}

void TokenCursor::fail(const QString& message) const
{
    const Token& t = peek();
    QString found;
    switch (t.kind) {
    case Token::End: found = QStringLiteral("kraj teksta"); break;
    case Token::Newline: found = QStringLiteral("kraj reda"); break;
    default: found = QStringLiteral("'%1'").arg(t.kind == Token::Text ? QLatin1Char('"') + t.text + QLatin1Char('"') : t.text);
    }
    // Both texts are filled in by one arg() call, so a '%1' inside the token found is not taken
    // for a placeholder.
    throw SyntaxError{QStringLiteral("%1, a nađeno je %2").arg(message, found), t.line, t.column};
}

namespace {

bool isReserved(const Token& t)
{
    // Words that cannot start a value or an assignment target. parsePostfix does not ask here, so
    // a member after '.' may still bear such a name, and In is not listed, so it can serve as a
    // plain name.
    static const char* const words[] = {"And", "Or", "Not", "Xor", "Eqv", "Imp", "Mod", "Like", "Is",
                                        "Then", "Else", "ElseIf", "End", "If", "Dim", "Set"};
    for (const char* w : words)
        if (t.isName(w))
            return true;
    return false;
}

ExprPtr node(Expr::Kind kind, const Token& at)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = at.line;
    e->column = at.column;
    return e;
}

ExprPtr binary(BinaryOp op, ExprPtr l, ExprPtr r)
{
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::Binary;
    e->binaryOp = op;
    // The position is read before l is moved away below; an operator is reported at the start of
    // its left operand.
    e->line = l->line;
    e->column = l->column;
    e->children.push_back(std::move(l));
    e->children.push_back(std::move(r));
    return e;
}

// Binary operators by level, lowest first; levels 5 (Not) and 12 (sign) are unary.
bool matchBinary(const Token& t, int level, BinaryOp& op)
{
    switch (level) {
    case 0: if (t.isName("Imp")) { op = BinaryOp::Imp; return true; } return false;
    case 1: if (t.isName("Eqv")) { op = BinaryOp::Eqv; return true; } return false;
    case 2: if (t.isName("Xor")) { op = BinaryOp::Xor; return true; } return false;
    case 3: if (t.isName("Or")) { op = BinaryOp::Or; return true; } return false;
    case 4: if (t.isName("And")) { op = BinaryOp::And; return true; } return false;
    case 6:
        if (t.isOp("=")) op = BinaryOp::Eq;
        else if (t.isOp("<>")) op = BinaryOp::Ne;
        else if (t.isOp("<")) op = BinaryOp::Lt;
        else if (t.isOp("<=")) op = BinaryOp::Le;
        else if (t.isOp(">")) op = BinaryOp::Gt;
        else if (t.isOp(">=")) op = BinaryOp::Ge;
        else if (t.isName("Like")) op = BinaryOp::Like;
        else if (t.isName("Is")) op = BinaryOp::Is;
        else return false;
        return true;
    // Concat binds looser than Add, so "a" & 1 + 2 joins "a" with 3.
    case 7: if (t.isOp("&")) { op = BinaryOp::Concat; return true; } return false;
    case 8:
        if (t.isOp("+")) { op = BinaryOp::Add; return true; }
        if (t.isOp("-")) { op = BinaryOp::Sub; return true; }
        return false;
    // Mod sits below '\', which sits below '*' and '/': 10 Mod 2 * 3 is 10 Mod 6, that is 4.
    case 9: if (t.isName("Mod")) { op = BinaryOp::Mod; return true; } return false;
    case 10: if (t.isOp("\\")) { op = BinaryOp::IntDiv; return true; } return false;
    case 11:
        if (t.isOp("*")) { op = BinaryOp::Mul; return true; }
        if (t.isOp("/")) { op = BinaryOp::Div; return true; }
        return false;
    default: return false;
    }
}

} // namespace

ExprPtr ExprParser::parseExpression()
{
    return parseBinary(0);
}

ExprPtr ExprParser::parseBinary(int level)
{
    if (level == 5) {
        if (m_in.peek().isName("Not")) {
            auto e = node(Expr::Kind::Unary, m_in.next());
            e->unaryOp = UnaryOp::Not;
            // The operand starts at level 5 again, which allows Not Not x. From there it reaches
            // the comparisons but not And: Not a = b And c is (Not (a = b)) And c.
            e->children.push_back(parseBinary(5));
            return e;
        }
        return parseBinary(6);
    }
    if (level >= 12)
        return parseUnary();
    ExprPtr left = parseBinary(level + 1);
    for (;;) {
        // In ranks with the comparisons. What was parsed so far becomes children[0] and the list
        // follows it; an empty list fails in parsePrimary, as at least one expression is read.
        if (level == 6 && m_criteria && m_in.peek().isName("In")) {
            auto e = node(Expr::Kind::In, m_in.next());
            e->children.push_back(std::move(left));
            m_in.expectOp("(");
            do {
                e->children.push_back(parseExpression());
            } while (m_in.acceptOp(","));
            m_in.expectOp(")");
            left = std::move(e);
            continue;
        }
        BinaryOp op;
        if (!matchBinary(m_in.peek(), level, op))
            return left;
        m_in.next();
        // The right operand stops one level higher, so equal operators group to the left: 10 - 4 -
        // 3 is (10 - 4) - 3 = 3.
        left = binary(op, std::move(left), parseBinary(level + 1));
    }
}

ExprPtr ExprParser::parseUnary()
{
    // The sign binds tighter than '*' but looser than '^', so -2 ^ 2 is -(2 ^ 2) = -4. t still
    // names the sign after next() has moved on.
    const Token& t = m_in.peek();
    if (t.isOp("-") || t.isOp("+")) {
        auto e = node(Expr::Kind::Unary, m_in.next());
        e->unaryOp = t.isOp("-") ? UnaryOp::Neg : UnaryOp::Plus;
        e->children.push_back(parseUnary());
        return e;
    }
    return parsePower();
}

ExprPtr ExprParser::parsePower()
{
    ExprPtr left = parsePostfix();
    while (m_in.acceptOp("^")) {
        ExprPtr right;
        // A sign directly after '^' is taken here, since parsePostfix would refuse it. It covers
        // just the next operand, and the loop groups to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64.
        if (m_in.peek().isOp("-") || m_in.peek().isOp("+")) {
            auto e = node(Expr::Kind::Unary, m_in.peek());
            e->unaryOp = m_in.next().isOp("-") ? UnaryOp::Neg : UnaryOp::Plus;
            e->children.push_back(parsePostfix());
            right = std::move(e);
        } else {
            right = parsePostfix();
        }
        left = binary(BinaryOp::Pow, std::move(left), std::move(right));
    }
    return left;
}

void ExprParser::parseArgs(Expr& e)
{
    m_in.expectOp("(");
    e.hasArgs = true;
    if (m_in.acceptOp(")"))
        return;
    // Count(*): every row counts.
    if (m_in.peek().isOp("*") && m_in.peek(1).isOp(")")) {
        auto one = node(Expr::Kind::Literal, m_in.next());
        one->value = Value(qint64(1));
        e.children.push_back(std::move(one));
        m_in.next();
        return;
    }
    do {
        e.children.push_back(parseExpression());
    } while (m_in.acceptOp(","));
    m_in.expectOp(")");
}

ExprPtr ExprParser::parsePostfix()
{
    ExprPtr e = parsePrimary();
    while (m_in.peek().isOp(".")) {
        m_in.next();
        const Token& name = m_in.peek();
        if (name.kind != Token::Name)
            m_in.fail(QStringLiteral("Očekuje se naziv osobine"));
        auto m = node(Expr::Kind::Member, m_in.next());
        m->name = name.text;
        // The object goes in before parseArgs adds the arguments, so these start at index 1. In
        // Field.Font.Bold the outer node is Bold, its child Font, and Font's child Field.
        m->children.push_back(std::move(e));
        if (m_in.peek().isOp("("))
            parseArgs(*m);
        e = std::move(m);
    }
    return e;
}

ExprPtr ExprParser::parsePrimary()
{
    const Token& t = m_in.peek();
    switch (t.kind) {
    case Token::Number:
    case Token::Text:
    case Token::Date: {
        auto e = node(Expr::Kind::Literal, t);
        e->value = m_in.next().value;
        return e;
    }
    case Token::Name: {
        if (isReserved(t))
            m_in.fail(QStringLiteral("Očekuje se vrednost"));
        auto e = node(Expr::Kind::Literal, t);
        if (t.isName("True") || t.isName("False")) {
            e->value = Value(t.isName("True"));
            m_in.next();
            return e;
        }
        if (t.isName("Null")) {
            e->value = Value::null();
            m_in.next();
            return e;
        }
        // The node keeps its default Value, which is what Empty stands for.
        if (t.isName("Empty")) {
            m_in.next();
            return e;
        }
        if (t.isName("Nothing")) {
            e->value = Value(std::shared_ptr<ScriptObject>());
            m_in.next();
            return e;
        }
        e->kind = Expr::Kind::Name;
        e->name = m_in.next().text;
        if (m_in.peek().isOp("(")) {
            e->kind = Expr::Kind::Call;
            parseArgs(*e);
        }
        return e;
    }
    case Token::Op:
        if (t.isOp("(")) {
            m_in.next();
            ExprPtr e = parseExpression();
            m_in.expectOp(")");
            return e;
        }
        break;
    default: break;
    }
    m_in.fail(QStringLiteral("Očekuje se vrednost"));
}

ExprPtr ExprParser::parseTarget()
{
    const Token& t = m_in.peek();
    if (t.kind != Token::Name || isReserved(t))
        m_in.fail(QStringLiteral("Očekuje se naziv"));
    // Reading stops before any operator, so in x = 5 the '=' is left for the caller instead of
    // becoming a comparison.
    return parsePostfix();
}

namespace {
ExprPtr parseWhole(const QString& text, bool criteria)
{
    QString src = text.trimmed();
    if (!criteria && src.startsWith(QLatin1Char('=')))
        src.remove(0, 1);
    // The lexer gets the text after trimming and removal of '=', so error positions count from
    // there.
    TokenCursor in(tokenize(src, criteria));
    if (in.atEnd() || in.peek().kind == Token::Newline)
        in.fail(QStringLiteral("Očekuje se izraz"));
    ExprParser p(in, criteria);
    ExprPtr e = p.parseExpression();
    // Line ends after the expression are skipped; anything else that follows is an error, so "1 2"
    // does not pass as 1.
    while (in.peek().kind == Token::Newline)
        in.next();
    if (!in.atEnd())
        in.fail(QStringLiteral("Višak teksta posle izraza"));
    return e;
}
} // namespace

ExprPtr ExprParser::parse(const QString& text)
{
    return parseWhole(text, false);
}

ExprPtr ExprParser::parseCriteria(const QString& text)
{
    return parseWhole(text, true);
}

} // namespace vrk::reports
