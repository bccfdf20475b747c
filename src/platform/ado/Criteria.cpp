/*
 * Compiles filter text into a tree of nodes that is evaluated row by row, and reads sort text into
 * column keys. compile() cuts the text into tokens, and a recursive-descent Parser builds the
 * tree, turning names into column indexes and literals into the kind of their column, so matches()
 * parses nothing. Errors on the way are thrown as Failure and become a RecordsetError in
 * compile(). The tree keeps indexes and not the store, so matches() needs a store with the same
 * columns as the one compiled against. parseSortText() stands apart, with neither tokens nor
 * exceptions.
 */
#include "platform/ado/Criteria.h"
#include "platform/ado/RowStore.h"
#include "platform/core/Money.h"

#include <cmath>
#include <vector>

namespace vrk::ado::detail {

namespace {

enum class Tok { End, Ident, String, Number, Date, LParen, RParen, Comma, Op, And, Or, Not, Like, In, Is, Null,
                 True, False };

struct Token
{
    Tok kind = Tok::End;
    QString text;
    qsizetype pos = 0;
};

// Thrown by the tokenizer and the parser and caught in compile(), so it does not leave this code.
struct Failure
{
    int number;
    QString description;
};

// Positions count from 0 inside and from 1 in the message. For "A =" the missing value is found at
// the End token, position 3, and reported as character 4.
Failure syntaxError(const QString& text, qsizetype pos)
{
    return {ErrInvalidArgument,
            QStringLiteral("Neispravan uslov filtera ili pretrage \"%1\" (kod znaka %2).").arg(text).arg(pos + 1)};
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Throws on a character that starts no token. The list closes with an End token placed just past
// the text, so the parser can look ahead without testing for the end of the list.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    // A sign, a leading point or '$' begins a number only where a value can stand: at the start,
    // or after an operator, '(' or ','. There is no arithmetic, so the '-' in "A = 1-2" is a
    // syntax error.
    auto lastAllowsSign = [&out]() {
        return out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen ||
               out.back().kind == Tok::Comma;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'(' || c == u')' || c == u',') {
            t.kind = c == u'(' ? Tok::LParen : (c == u')' ? Tok::RParen : Tok::Comma);
            ++i;
        } else if (c == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == u'\'') {
                    // A doubled quote is one quote of the text: 'O''Brien' gives O'Brien. A single
                    // one closes the literal.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        t.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += s[i++];
            }
            // Reported at the opening quote, since the scan has already run to the end of the
            // text.
            if (!closed) throw syntaxError(s, t.pos);
            t.kind = Tok::String;
        } else if (c == u'#') {
            const qsizetype end = s.indexOf(u'#', i + 1);
            if (end < 0) throw syntaxError(s, t.pos);
            t.kind = Tok::Date;
            // Kept as raw text here; bind() reads it as a date once the column is known.
            t.text = s.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == u'[') {
            const qsizetype end = s.indexOf(u']', i + 1);
            if (end < 0) throw syntaxError(s, t.pos);
            // A bracketed name skips the keyword test below, so a field called In or Like can be
            // written as [In] or [Like], and a name may contain spaces.
            t.kind = Tok::Ident;
            t.text = s.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == u'<' || c == u'>' || c == u'=') {
            t.kind = Tok::Op;
            t.text = c;
            ++i;
            if (i < n && (s[i] == u'=' || (c == u'<' && s[i] == u'>'))) t.text += s[i++];
        } else if (c.isDigit() || ((c == u'.' || c == u'-' || c == u'+') && lastAllowsSign()) ||
                   (c == u'$' && lastAllowsSign())) {
            qsizetype j = i;
            // The '$' may stand before or after the sign and is left out of the token's text:
            // "$-5" and "-$5" both give "-5".
            if (s[j] == u'$') ++j;
            if (j < n && (s[j] == u'-' || s[j] == u'+')) t.text += s[j++];
            if (j < n && s[j] == u'$') ++j;
            const qsizetype digitsStart = j;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) t.text += s[j++];
            // The exponent is taken only when a digit follows it, with or without a sign. In
            // "1.5e-3" it is part of the number; in "12e" the 'e' stays behind and is rejected
            // below.
            if (j < n && (s[j] == u'e' || s[j] == u'E') && j > digitsStart) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'-' || s[k] == u'+')) ++k;
                if (k < n && s[k].isDigit()) {
                    while (j < k) t.text += s[j++];
                    while (j < n && s[j].isDigit()) t.text += s[j++];
                }
            }
            // A number must have digits and must not run into a name, so "12km" is an error and
            // not a number followed by a field.
            if (j == digitsStart || (j < n && isIdentChar(s[j]))) throw syntaxError(s, t.pos);
            t.kind = Tok::Number;
            i = j;
        } else if (isIdentChar(c)) {
            qsizetype j = i;
            while (j < n && isIdentChar(s[j])) ++j;
            t.text = s.mid(i, j - i);
            i = j;
            // Only this copy is in upper case; the token keeps the name as typed, for lookups and
            // messages.
            const QString w = t.text.toUpper();
            if (w == u"AND") t.kind = Tok::And;
            else if (w == u"OR") t.kind = Tok::Or;
            else if (w == u"NOT") t.kind = Tok::Not;
            else if (w == u"LIKE") t.kind = Tok::Like;
            else if (w == u"IN") t.kind = Tok::In;
            else if (w == u"IS") t.kind = Tok::Is;
            else if (w == u"NULL") t.kind = Tok::Null;
            else if (w == u"TRUE") t.kind = Tok::True;
            else if (w == u"FALSE") t.kind = Tok::False;
            else t.kind = Tok::Ident;
        } else {
            throw syntaxError(s, i);
        }
        out.push_back(t);
    }
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

Op opOf(const QString& t)
{
    if (t == u"=") return Op::Eq;
    if (t == u"<>") return Op::Ne;
    if (t == u"<") return Op::Lt;
    if (t == u">") return Op::Gt;
    if (t == u"<=") return Op::Le;
    return Op::Ge;
}

// Takes a three-way result: negative, zero or positive for a cell below, equal to or above the
// literal. Just the sign counts, so a text compare() result fits as well.
bool applyOp(Op op, int c)
{
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    case Op::Ge: return c >= 0;
    }
    return false;
}

template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A literal converted to the kind of the field it is compared with.
struct Value
{
    // Tells which member holds the literal: d for Real, s for Text, and i for the rest, as a whole
    // number, money units, milliseconds or 0/1.
    enum class As { Int, Real, Money, Ms, Text, Truth } as = As::Text;
    qint64 i = 0;
    double d = 0;
    QString s;
};

// Text form of a cell, for Like on a field that is not text.
QString cellText(const Column& col, qint32 row)
{
    if (col.kind() == ValueKind::Money) return convert::moneyText(col.intAt(row));
    return col.value(row).toString();
}

// Pattern of Like: literal pieces between wildcards.  A character in
// brackets stands for itself ("[*]" is a star), so a typed text can be
// searched as it is.
struct LikePattern
{
    // Never empty after make(), so matches() may take the first and last piece without a test.
    // "ab*cd" gives the pieces "ab" and "cd" with both ends anchored; "*ab" gives one piece with a
    // free start.
    QStringList pieces;
    bool anchoredStart = true;
    bool anchoredEnd = true;

    static LikePattern make(const QString& p)
    {
        LikePattern lp;
        QString cur;
        bool any = false;
        for (qsizetype i = 0; i < p.size(); ++i) {
            const QChar c = p[i];
            // Only one character between brackets is taken out of them. "[ab]" fits no such form
            // and is searched as those four characters.
            if (c == u'[' && i + 2 < p.size() && p[i + 2] == u']') {
                cur += p[i + 1];
                i += 2;
            } else if (c == u'*' || c == u'%') {
                // The start is free only when a wildcard comes before any literal character.
                if (!any && lp.pieces.isEmpty() && cur.isEmpty()) lp.anchoredStart = false;
                if (!cur.isEmpty()) lp.pieces << cur;
                cur.clear();
                any = true;
            } else {
                cur += c;
            }
        }
        lp.anchoredEnd = !(p.endsWith(u'*') || p.endsWith(u'%')) || p.endsWith(QLatin1String("[*]"))
                         || p.endsWith(QLatin1String("[%]"));
        // An empty pattern and a lone "*" both get one empty piece. The first, anchored at both
        // ends, matches just empty text; the second matches any.
        if (!cur.isEmpty() || lp.pieces.isEmpty()) lp.pieces << cur;
        if (!any) lp.anchoredStart = lp.anchoredEnd = true;
        return lp;
    }

    // Fixes the anchored pieces at the ends first, then looks for the others from left to right
    // between them, taking the earliest place for each. That leaves the most room for the pieces
    // still to come.
    bool matches(QStringView s) const
    {
        qsizetype from = 0;
        qsizetype limit = s.size();
        qsizetype first = 0, last = pieces.size();
        if (anchoredStart) {
            if (!s.startsWith(pieces.first(), Qt::CaseInsensitive)) return false;
            from = pieces.first().size();
            first = 1;
        }
        if (anchoredEnd && last > first) {
            const QString& tail = pieces.last();
            // Counts what is left after the first piece, so one stretch of text cannot serve both
            // ends: "a*a" does not match "a".
            if (s.size() - from < tail.size() || !s.endsWith(tail, Qt::CaseInsensitive)) return false;
            limit = s.size() - tail.size();
            --last;
        } else if (anchoredEnd && pieces.size() == 1) {
            // No wildcard at all: the whole text must equal the piece.
            return s.size() == pieces.first().size();
        }
        for (qsizetype k = first; k < last; ++k) {
            const QString& piece = pieces[k];
            if (piece.isEmpty()) continue;
            // The search stops where the tail begins. For "a*b*b" on "ab" the tail takes the only
            // 'b', the middle piece finds none, and the row fails.
            const qsizetype at = s.first(limit).indexOf(piece, from, Qt::CaseInsensitive);
            if (at < 0) return false;
            from = at + piece.size();
        }
        return from <= limit;
    }
};

} // namespace

// Which members count depends on type. And, Or and Not use children; the others use column, with
// one entry in values for Compare, at least one for In, and like for Like. negate serves IsNull,
// Like and In, while a Not before a condition is a node of its own.
struct CriteriaNode
{
    enum class Type { And, Or, Not, Compare, Like, In, IsNull } type = Type::Compare;
    std::vector<std::unique_ptr<CriteriaNode>> children;
    int column = -1;
    Op op = Op::Eq;
    bool negate = false;
    std::vector<Value> values;
    LikePattern like;

    bool eval(const RowStore& store, qint32 row) const;
    bool compareOne(const Column& col, qint32 row, const Value& v, Op o) const;
};

// Expects a cell that is not null, which eval() tests first. The way to compare comes from the
// literal's form, which bind() chose to suit the column.
bool CriteriaNode::compareOne(const Column& col, qint32 row, const Value& v, Op o) const
{
    switch (v.as) {
    case Value::As::Truth: {
        // Any cell other than zero counts as true, so 5 = True holds. The result below says equal
        // or different and gives no order.
        const bool cell = col.kind() == ValueKind::Double ? col.realAt(row) != 0 : col.intAt(row) != 0;
        return applyOp(o, cell == (v.i != 0) ? 0 : 1);
    }
    case Value::As::Int:
        return applyOp(o, threeWay(col.intAt(row), v.i));
    case Value::As::Real: {
        // Also serves a whole-number column compared with a literal such as 1.5, so the cell is
        // widened and the literal is not cut to 1.
        const double cell = col.kind() == ValueKind::Double ? col.realAt(row) : double(col.intAt(row));
        return applyOp(o, threeWay(cell, v.d));
    }
    case Value::As::Money:
        return applyOp(o, threeWay(col.intAt(row), v.i));
    case Value::As::Ms: {
        // Date cells count days and DateTime cells milliseconds; scaling the days lets one literal
        // form serve both.
        const qint64 cell = col.kind() == ValueKind::Date ? col.intAt(row) * MsPerDay : col.intAt(row);
        return applyOp(o, threeWay(cell, v.i));
    }
    case Value::As::Text: {
        if (col.kind() == ValueKind::Text) return applyOp(o, col.textAt(row).compare(v.s, Qt::CaseInsensitive));
        return applyOp(o, cellText(col, row).compare(v.s, Qt::CaseInsensitive));
    }
    }
    return false;
}

// A null cell makes Compare, Like and In false, negated or not. A Not node only turns its child's
// answer round, so on a null cell "Not A In (1)" is true while "A Not In (1)" is false.
bool CriteriaNode::eval(const RowStore& store, qint32 row) const
{
    switch (type) {
    case Type::And:
        for (const auto& c : children)
            if (!c->eval(store, row)) return false;
        return true;
    case Type::Or:
        for (const auto& c : children)
            if (c->eval(store, row)) return true;
        return false;
    case Type::Not:
        return !children.front()->eval(store, row);
    case Type::IsNull:
        // negate turns the test round, so "Is Not Null" needs no node type of its own.
        return store.columns[size_t(column)].isNull(row) != negate;
    case Type::Compare: {
        const Column& col = store.columns[size_t(column)];
        if (col.isNull(row)) return false;
        return compareOne(col, row, values.front(), op);
    }
    case Type::Like: {
        const Column& col = store.columns[size_t(column)];
        if (col.isNull(row)) return false;
        const bool m = col.kind() == ValueKind::Text ? like.matches(col.textAt(row)) : like.matches(cellText(col, row));
        return m != negate;
    }
    case Type::In: {
        const Column& col = store.columns[size_t(column)];
        if (col.isNull(row)) return false;
        bool any = false;
        for (const auto& v : values)
            if (compareOne(col, row, v, Op::Eq)) {
                any = true;
                break;
            }
        return any != negate;
    }
    }
    return false;
}

namespace {

// One method for each level of precedence: Or calls And, And calls Not, and Not calls a condition
// or goes back to Or inside parentheses. It keeps references to the text and the store, so both
// must outlive it. The constructor already tokenizes and can throw.
class Parser
{
public:
    Parser(const QString& text, const RowStore& store) : m_text(text), m_store(store), m_tokens(tokenize(text)) {}

    std::unique_ptr<CriteriaNode> parseAll()
    {
        auto node = parseOr();
        // Anything left after a complete expression is an error, such as the second ')' in "(A =
        // 1))".
        if (peek().kind != Tok::End) throw syntaxError(m_text, peek().pos);
        return node;
    }

private:
    const Token& peek() const { return m_tokens[m_at]; }
    // Steps past End as well. Callers reject an End they take before they read on, which keeps
    // m_at inside the list; a new rule must do the same.
    Token take() { return m_tokens[m_at++]; }

    // Reads operands through next for as long as sep follows. A single operand is returned as it
    // is, so a joined node has at least two children, and "A = 1 Or B = 2 Or C = 3" becomes one
    // node with three.
    std::unique_ptr<CriteriaNode> joined(CriteriaNode::Type type, Tok sep,
                                         std::unique_ptr<CriteriaNode> (Parser::*next)())
    {
        auto first = (this->*next)();
        if (peek().kind != sep) return first;
        auto node = std::make_unique<CriteriaNode>();
        node->type = type;
        node->children.push_back(std::move(first));
        while (peek().kind == sep) {
            take();
            node->children.push_back((this->*next)());
        }
        return node;
    }
    std::unique_ptr<CriteriaNode> parseOr() { return joined(CriteriaNode::Type::Or, Tok::Or, &Parser::parseAnd); }
    std::unique_ptr<CriteriaNode> parseAnd() { return joined(CriteriaNode::Type::And, Tok::And, &Parser::parseNot); }

    std::unique_ptr<CriteriaNode> parseNot()
    {
        if (peek().kind == Tok::Not) {
            take();
            auto node = std::make_unique<CriteriaNode>();
            node->type = CriteriaNode::Type::Not;
            // Calls itself and not parseOr(), so Not covers just the next condition or
            // parenthesis: "Not A = 1 And B = 2" means (Not A = 1) And B = 2.
            node->children.push_back(parseNot());
            return node;
        }
        if (peek().kind == Tok::LParen) {
            take();
            auto inner = parseOr();
            if (peek().kind != Tok::RParen) throw syntaxError(m_text, peek().pos);
            take();
            return inner;
        }
        return parseCondition();
    }

    // A token that is no name is a syntax error; a name the store lacks gets the separate "item
    // not found" number.
    int fieldOf(const Token& t) const
    {
        if (t.kind != Tok::Ident) throw syntaxError(m_text, t.pos);
        const int c = m_store.indexOf(t.text.trimmed());
        if (c < 0)
            throw Failure{ErrItemNotFound,
                          QStringLiteral("Polje \"%1\" ne postoji u skupu zapisa.").arg(t.text.trimmed())};
        return c;
    }

    // A condition always begins with a field, so "5 = A" is rejected. The token after the field
    // chooses the form: Is, Like, In or a comparison.
    std::unique_ptr<CriteriaNode> parseCondition()
    {
        auto node = std::make_unique<CriteriaNode>();
        node->column = fieldOf(take());
        const Token t = take();
        if (t.kind == Tok::Is) {
            node->type = CriteriaNode::Type::IsNull;
            if (peek().kind == Tok::Not) {
                take();
                node->negate = true;
            }
            if (take().kind != Tok::Null) throw syntaxError(m_text, t.pos);
            return node;
        }
        bool negate = false;
        Token opTok = t;
        if (t.kind == Tok::Not) {
            negate = true;
            opTok = take();
        }
        if (opTok.kind == Tok::Like) {
            const Token p = take();
            // The pattern stays text and does not pass through bind(), so Like also works on
            // number and date columns, against the cell's text form.
            if (p.kind != Tok::String && p.kind != Tok::Number && p.kind != Tok::Date) throw syntaxError(m_text, p.pos);
            node->type = CriteriaNode::Type::Like;
            node->negate = negate;
            node->like = LikePattern::make(p.text);
            return node;
        }
        if (opTok.kind == Tok::In) {
            node->type = CriteriaNode::Type::In;
            node->negate = negate;
            if (take().kind != Tok::LParen) throw syntaxError(m_text, opTok.pos);
            for (;;) {
                // Each member of the list is converted on its own, and an empty list fails here
                // because ')' is no literal.
                node->values.push_back(bind(node->column, take()));
                const Token sep = take();
                if (sep.kind == Tok::RParen) break;
                if (sep.kind != Tok::Comma) throw syntaxError(m_text, sep.pos);
            }
            return node;
        }
        // Not may follow the field only before Like or In; "A Not = 1" is a syntax error.
        if (negate || opTok.kind != Tok::Op) throw syntaxError(m_text, opTok.pos);
        node->op = opOf(opTok.text);
        const Token v = take();
        // Becomes a null test, since a Compare node is false on every null cell. An order such as
        // "< Null" has no meaning and is refused.
        if (v.kind == Tok::Null) {
            if (node->op != Op::Eq && node->op != Op::Ne) throw syntaxError(m_text, v.pos);
            node->type = CriteriaNode::Type::IsNull;
            node->negate = node->op == Op::Ne;
            return node;
        }
        node->type = CriteriaNode::Type::Compare;
        node->values.push_back(bind(node->column, v));
        return node;
    }

    Failure mismatch(int column, const Token& t) const
    {
        return {ErrInvalidArgument, QStringLiteral("Vrednost %1 nije istog tipa kao polje \"%2\".")
                                        .arg(t.text, m_store.fields[size_t(column)].name)};
    }

    // Works from the token's text, so a quoted number fits a number column: '12' binds like 12.
    // Throws a syntax error for a token that is no literal, and a mismatch when the text does not
    // convert.
    Value bind(int column, const Token& t) const
    {
        if (t.kind != Tok::String && t.kind != Tok::Number && t.kind != Tok::Date && t.kind != Tok::True &&
            t.kind != Tok::False)
            throw syntaxError(m_text, t.pos);
        const ValueKind kind = m_store.columns[size_t(column)].kind();
        Value v;
        const bool truth = t.kind == Tok::True || t.kind == Tok::False;
        // Text and Variant columns are left out here; for them True and False become the words
        // "True" and "False" further down.
        if (truth && kind != ValueKind::Text && kind != ValueKind::Variant) {
            v.as = Value::As::Truth;
            v.i = t.kind == Tok::True ? 1 : 0;
            return v;
        }
        switch (kind) {
        case ValueKind::Int:
        case ValueKind::Double: {
            if (t.kind == Tok::Date) throw mismatch(column, t);
            const QString text = t.text.trimmed();
            bool ok = false;
            const qint64 i = text.toLongLong(&ok);
            // Whole numbers stay integers on an Int column, which keeps large values exact. On a
            // Double column, or for text such as 1.5 or a number too large for 64 bits, the
            // literal is read as a double.
            if (ok && kind == ValueKind::Int) {
                v.as = Value::As::Int;
                v.i = i;
                return v;
            }
            v.d = text.toDouble(&ok);
            if (!ok) throw mismatch(column, t);
            v.as = Value::As::Real;
            return v;
        }
        case ValueKind::Money: {
            if (t.kind == Tok::Date) throw mismatch(column, t);
            // Only a point is a decimal mark in criteria: "1,5" is not a number.
            const QString text = t.text.trimmed();
            if (text.contains(u',')) throw mismatch(column, t);
            const auto m = vrk::Money::parse(text);
            if (!m) throw mismatch(column, t);
            v.as = Value::As::Money;
            v.i = m->units();
            return v;
        }
        case ValueKind::Bool: {
            bool b = false;
            if (t.kind == Tok::Date || !convert::toBool(QVariant(t.text), b)) throw mismatch(column, t);
            v.as = Value::As::Truth;
            v.i = b ? 1 : 0;
            return v;
        }
        case ValueKind::Date:
        case ValueKind::DateTime: {
            // A bare number is refused; quoted text and #...# go through the same date reader.
            if (t.kind == Tok::Number) throw mismatch(column, t);
            qint64 ms = 0;
            if (!convert::parseDateText(t.text, ms)) throw mismatch(column, t);
            v.as = Value::As::Ms;
            v.i = ms;
            return v;
        }
        case ValueKind::Text:
        case ValueKind::Bytes:
        case ValueKind::Variant:
            v.as = Value::As::Text;
            v.s = t.kind == Tok::True ? QStringLiteral("True") : (t.kind == Tok::False ? QStringLiteral("False") : t.text);
            return v;
        }
        return v;
    }

    const QString& m_text;
    const RowStore& m_store;
    std::vector<Token> m_tokens;
    size_t m_at = 0;
};

} // namespace

// Defined here because the header only declares CriteriaNode, and unique_ptr needs the complete
// type to delete it.
Criteria::~Criteria() = default;

std::unique_ptr<Criteria> Criteria::compile(const QString& text, const RowStore& store, RecordsetError& error)
{
    try {
        // Must stay inside the try: building the parser tokenizes the text, which can throw
        // Failure.
        Parser parser(text, store);
        auto root = parser.parseAll();
        // The constructor is private, so make_unique cannot reach it.
        std::unique_ptr<Criteria> c(new Criteria);
        c->m_text = text;
        c->m_root = std::move(root);
        return c;
    } catch (const Failure& f) {
        // Written on failure only; after a success the caller's error keeps what it held.
        error.number = f.number;
        error.description = f.description;
        return nullptr;
    }
}

bool Criteria::matches(const RowStore& store, qint32 row) const
{
    return m_root->eval(store, row);
}

// Keys keep the order of the text, and the direction is ascending unless DESC is given. After a
// failure keys may hold those read before the bad part, so it is of use only when the result is
// true.
bool parseSortText(const QString& text, const RowStore& store, std::vector<SortKey>& keys, RecordsetError& error)
{
    keys.clear();
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        QString part = raw.trimmed();
        if (part.isEmpty()) continue;
        SortKey key;
        QString name;
        QString rest;
        if (part.startsWith(u'[')) {
            const qsizetype end = part.indexOf(u']');
            if (end < 0) {
                error = {ErrInvalidArgument, QStringLiteral("Neispravan redosled \"%1\".").arg(text), {}};
                return false;
            }
            name = part.mid(1, end - 1).trimmed();
            rest = part.mid(end + 1).trimmed();
        } else {
            // Only the last word can be a direction, so a name with spaces works without brackets:
            // "Naziv robe DESC" sorts by "Naziv robe". A part of one word is a name, even if that
            // word is DESC.
            const qsizetype space = part.lastIndexOf(u' ');
            const QString last = space < 0 ? QString() : part.mid(space + 1);
            if (last.compare(u"ASC", Qt::CaseInsensitive) == 0 || last.compare(u"DESC", Qt::CaseInsensitive) == 0) {
                name = part.left(space).trimmed();
                rest = last;
            } else {
                name = part;
            }
        }
        // Only the bracketed form can bring another word this far, as "[A] up" does, and it is
        // refused.
        if (rest.compare(u"DESC", Qt::CaseInsensitive) == 0) key.descending = true;
        else if (!rest.isEmpty() && rest.compare(u"ASC", Qt::CaseInsensitive) != 0) {
            error = {ErrInvalidArgument, QStringLiteral("Neispravan redosled \"%1\".").arg(text), {}};
            return false;
        }
        key.column = store.indexOf(name);
        if (key.column < 0) {
            error = {ErrItemNotFound, QStringLiteral("Polje \"%1\" ne postoji u skupu zapisa.").arg(name), {}};
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

} // namespace vrk::ado::detail
