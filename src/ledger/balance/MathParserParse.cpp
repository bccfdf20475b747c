/*
 * Scans the expression once and builds a table of operations in text order, each with a level of
 * 10 times the bracket depth plus the rank of the operator. An operand waits in pending until an
 * operator takes it as first argument; finish then copies it into the entry before, so that
 * neighbours share it. After that SortByPriority fixes the order of computing, LinkArguments sends
 * each result to a neighbour, and MarkConditions turns relations into guards. The steps have to
 * run in that order, as the links rest on the sorted order and the guards on the links.
 */
#include "ledger/balance/MathParserParse.h"

#include "ledger/balance/MathParserFunctions.h"
#include "ledger/balance/MathParserOperand.h"

#include <algorithm>
#include <vector>

namespace vrk::ledger::mathparser {

namespace {

// Counts just the two-argument functions whose ";" has not come yet; nested one-argument functions
// do not add to it.
constexpr int kMaxOpenFunctions = 20;

// A number whose power of ten is being written: its sign follows the "E".
bool isNumberBeforeExponentSign(const QString& operand)
{
    // In 2E-3 the minus continues the number. The name e alone leaves empty text before it, which
    // is no number, so e-1 is a subtraction.
    return (operand.endsWith(QLatin1Char('E')) || operand.endsWith(QLatin1Char('e')))
           && IsNumber(operand.chopped(1));
}

// One pass over the text, character by character.
class Scanner
{
public:
    Scanner(Tables& t, const QString& text) : t(t), text(text) {}

    bool run()
    {
        if (text.count(QLatin1Char('|')) % 2 != 0)
            return fail(QStringLiteral("abs symbols |.| mismatch"));
        for (i = 1; i <= text.size(); ++i) {
            const QChar c = text.at(i - 1);
            // The flag holds for one character; afterCharacter tells by it whether this character
            // was an operator.
            operatorFlag = false;
            if (!handle(c))
                return false;
            if (!afterCharacter(c))
                return false;
        }
        return finish();
    }

private:
    struct OpenFunction
    {
        QString name;
        qint16 sign = 1;
    };

    Tables& t;
    const QString& text;
    qsizetype i = 0;         // 1-based position of the current character
    QString pending;         // the operand being read
    int depth = 0;           // open brackets and bars
    std::vector<OpenFunction> open;  // two-argument functions awaiting their ";"
    QString relational;      // the relational operator being read
    // Set by a closing bracket or "!" and kept across spaces until an operator clears it.
    bool afterClose = false;
    bool operatorFlag = false;

    bool fail(const QString& message)
    {
        t.ErrorDescription = message;
        return false;
    }

    QString pos() const { return QString::number(i); }

    // Entries count from 1 and position 0 is spare. The returned reference is good just until the
    // next call, since the resize may move the table.
    EtEntry& addEntry(const QString& fun, qint32 level, qint32 argTop)
    {
        ++t.count;
        t.ET.resize(size_t(t.count) + 1);
        EtEntry& e = t.entry(t.count);
        e = EtEntry{};
        e.PosInExpr = qint32(i);
        e.Fun = fun;
        e.FunCode = FunctionCode(fun);
        e.PriLvl = level;
        e.ArgTop = argTop;
        return e;
    }

    // An operator entry that takes the pending operand as its first argument.
    bool addOperator(const QString& fun, qint32 level, qint32 argTop = 2, qint16 sign = 0)
    {
        addEntry(fun, level, argTop).Sign = sign;
        operatorFlag = true;
        const QString operand = pending;
        pending.clear();
        // With nothing pending, as at the * of 2+*3, StoreOperand reports the missing argument.
        return StoreOperand(t, operand, 1);
    }

    // The first argument of a postfix operator that stays pending, so that it
    // is also the first argument of the operator that follows.
    bool addPostfix(const QString& fun, qint32 level)
    {
        addEntry(fun, level, 1);
        return StoreOperand(t, pending, 1);
    }

    // Text directly before a bracket has to be a function name. A one-argument function gets its
    // entry at once, at level 10 * depth: below the operators inside its bracket and above those
    // outside. In f(x+1) the function stands at 10 and the + at 12, so the sum comes first.
    bool openBracket()
    {
        ++depth;
        if (pending.isEmpty())
            return true;
        QString name = pending;
        qint16 sign = 1;
        if (name.startsWith(QLatin1Char('+')) || name.startsWith(QLatin1Char('-'))) {
            sign = name.startsWith(QLatin1Char('-')) ? -1 : 1;
            name.remove(0, 1);
        }
        // -(x+1) has just a minus before the bracket and becomes the function Neg, while -f(x)
        // keeps the minus as the sign of the entry of f.
        if (name.isEmpty() && sign == -1) {
            name = QStringLiteral("Neg");
            sign = 1;
        }
        if (IsOneArgFunction(name)) {
            addEntry(name, 10 * depth, 1).Sign = sign;
        } else if (IsTwoArgFunction(name)) {
            if (int(open.size()) >= kMaxOpenFunctions)
                return fail(QStringLiteral("Too many nested functions"));
            // The entry waits for the ";", because the operators of the first argument have to
            // stand before the function: f(1+2;3) gives the + first and then f.
            open.push_back({name, sign});
        } else if (IsNumber(name)) {
            return fail(QStringLiteral("Syntax error at pos :") + pos());
        } else {
            return fail(QStringLiteral("Function <") + name + QStringLiteral("> unknown at pos: ")
                        + QString::number(i - name.size()));
        }
        pending.clear();
        return true;
    }

    // pending stays as it is. In (2+3)*4 the 3 becomes the last argument of + and for now also the
    // first of *, where the result of + later takes its place.
    bool closeOne()
    {
        --depth;
        if (depth < 0)
            return fail(QStringLiteral("Too many closing brackets at pos: ") + pos());
        return true;
    }

    // Opening and closing bars look the same, so the pending text decides: an operand before the
    // bar closes, nothing or a lone minus opens. In 2*|x| the * has emptied pending, so the first
    // bar opens and the second, after x, closes.
    bool bar()
    {
        if (!pending.isEmpty() && pending != QLatin1String("-"))
            return closeOne();
        ++depth;
        EtEntry& e = addEntry(QStringLiteral("abs"), 10 * depth, 1);
        if (pending == QLatin1String("-")) {
            e.Sign = -1;
            pending.clear();
        }
        return true;
    }

    bool relationalCharacter(QChar c)
    {
        // Just the first character of a relation adds an entry; a second one, as in <=, rewrites
        // it. A space between the two clears relational, so "< =" counts as two relations and
        // fails for want of an operand.
        if (relational.isEmpty()) {
            // A relation that follows another one directly: 1<x<3 is
            // (1<x)*(x<3), the product ranking one bracket depth further out.
            if (t.count > 0 && IsRelational(t.entry(t.count).Fun)) {
                // At depth 0 the product gets level -7, so both relations at level 1 are computed
                // before it. addPostfix leaves x pending, which makes it the first argument of the
                // second relation too.
                if (!addPostfix(QStringLiteral("*"), 10 * (depth - 1) + 3))
                    return false;
                // With two arguments the result of the second relation goes to slot 2 instead of
                // over the first one.
                t.entry(t.count).ArgTop = 2;
            }
            if (!addOperator(QString(c), 10 * depth + 1))
                return false;
        }
        relational += c;
        EtEntry& e = t.entry(t.count);
        e.Fun = relational;
        e.FunCode = FunctionCode(relational);
        e.PriLvl = 10 * depth + 1;
        e.ArgTop = 2;
        e.PosInExpr = qint32(i);
        return true;
    }

    bool handle(QChar c)
    {
        switch (c.unicode()) {
        case ' ':
            return true;
        case '(':
        case '[':
        case '{':
            return openBracket();
        case ')':
        case ']':
        case '}':
            afterClose = true;
            return closeOne();
        case '+':
        case '-':
            // After an operand the sign is an operator; with nothing pending, or after the E of a
            // number, it joins the operand. So 2*-3 takes -3 as its second argument.
            if (!pending.isEmpty() && !isNumberBeforeExponentSign(pending))
                return addOperator(QString(c), 10 * depth + 2);
            pending += c;
            return true;
        case '*':
        case '/':
        case '\\':
            return addOperator(QString(c), 10 * depth + 3);
        case '^':
            // Equal levels are computed from left to right, so 2^3^2 is (2^3)^2 = 64.
            return addOperator(QString(c), 10 * depth + 4);
        case '!':
            afterClose = true;
            return addPostfix(QStringLiteral("!"), 10 * depth + 9);
        case '%':
            operatorFlag = true;
            return addPostfix(QStringLiteral("%"), 10 * depth + 9);
        case ';': {
            if (open.empty())
                return fail(QStringLiteral("syntax error at pos: ") + pos());
            // The function opened last takes the ";". Its level of 10 * depth lies below the
            // operators of both arguments: in f(1+2;3*4) they stand at 12 and 13 and f at 10.
            const OpenFunction f = open.back();
            open.pop_back();
            return addOperator(f.name, 10 * depth, 2, f.sign);
        }
        case '|':
            return bar();
        case '=':
        case '<':
        case '>':
            return relationalCharacter(c);
        case 'x':
        case 'y':
        case 'z':
        case 'X':
        case 'Y':
        case 'Z':
            // Only these letters imply a multiplication after a number: 2x.
            if (IsNumber(pending) && !addOperator(QStringLiteral("*"), 10 * depth + 3))
                return false;
            // 2xy is 2 times the variable xy, since after the x pending is no longer a number.
            // 2x^2 squares just the x, as ^ ranks above *.
            pending += c;
            return true;
        default:
            pending += c;
            return true;
        }
    }

    bool afterCharacter(QChar c)
    {
        // After a closing bracket or "!" comes an operator, another closing
        // bracket or ";": (2)3 and |(x)| are refused.
        if (afterClose
            && (IsAsciiLetter(c) || c == QLatin1Char('_') || IsAsciiDigit(c) || c == QLatin1Char('.')
                || c == QLatin1Char('|')))
            return fail(QStringLiteral("Syntax error at pos: ") + pos());
        // An operator character keeps relational alive for one more character, so that a second
        // one can join it, and it ends the state after a closing bracket.
        if (!operatorFlag)
            relational.clear();
        else
            afterClose = false;
        if (t.count > MaxEntries)
            return fail(QStringLiteral("Too many operations"));
        return true;
    }

    bool finish()
    {
        if (depth >= 1)
            return fail(QStringLiteral("Not enough closing brackets"));
        if (t.count == 0) {
            // A lone operand is evaluated as 0 + operand.
            i = 1;
            addEntry(QStringLiteral("+"), 1, 2);
        }
        // Every operand between two entries now stands in both.
        for (qint32 j = 1; j < t.count; ++j) {
            // 2*3+4 was stored as * with first argument 2 and + with first argument 3; here the *
            // gets the 3 as its second.
            EtEntry& e = t.entry(j);
            e.arg(e.ArgTop) = t.entry(j + 1).arg(1);
        }
        EtEntry& last = t.entry(t.count);
        // For a number StoreOperand sets just the value, so the slot is emptied first; after a
        // postfix operator, as in x!, it already holds the operand.
        last.arg(last.ArgTop) = ArgSlot{};
        if (pending.isEmpty())
            return fail(QStringLiteral("missing argument"));
        if (!StoreOperand(t, pending, last.ArgTop))
            return false;
        pending.clear();
        // A two-argument function written with one argument, f(3), ends here with its name still
        // waiting for the ";".
        if (!open.empty())
            return fail(QStringLiteral("missing argument"));

        t.ET.resize(size_t(t.count) + 1);
        t.Vars.resize(size_t(t.VarTop) + 1);
        SortByPriority(t);
        LinkArguments(t);
        // Marking raises levels, so the order is sorted again. The links are not made anew,
        // because the raised levels could send results to other neighbours.
        if (MarkConditions(t) > 0)
            SortByPriority(t);
        // A slot that takes another entry's result never takes a variable's value.
        for (qint32 j = 1; j <= t.count; ++j) {
            const EtEntry& e = t.entry(j);
            if (e.ArgOf > 0) {
                // In f(x)+1 the + took x as first argument during the scan. The result of f goes
                // there, so the slot has to be unbound from the variable.
                ArgSlot& a = t.entry(e.ArgOf).arg(e.ArgIdx);
                a.Idx = 0;
                a.Name.clear();
            }
        }
        return true;
    }
};

} // namespace

// The scan adds to t.count and t.VarTop without resetting them, so both have to be 0 on entry.
bool ParseExpression(Tables& t, const QString& text)
{
    Scanner scanner(t, text);
    return scanner.run();
}

// The entries stay in text order, which LinkArguments needs to find neighbours; just a list of
// their numbers is sorted. PriIdx of entry k is the number of the entry computed k-th, not the
// rank of entry k.
void SortByPriority(Tables& t)
{
    // An odd-even transposition sort: it swaps neighbours only when the
    // left one ranks strictly lower, so equal levels keep their text order.
    std::vector<qint32> order(size_t(t.count) + 1);
    for (qint32 k = 0; k <= t.count; ++k)
        order[size_t(k)] = k;
    auto level = [&](qint32 k) { return t.entry(order[size_t(k)]).PriLvl; };
    int start = 1;
    for (;;) {
        bool swapped = false;
        for (qint32 k = start; k + 1 <= t.count; k += 2) {
            if (level(k) < level(k + 1)) {
                std::swap(order[size_t(k)], order[size_t(k + 1)]);
                swapped = true;
            }
        }
        // An even pass follows an odd one that has put its own pairs in order. If it swaps
        // nothing, both kinds of pairs are in order, and with them the whole list.
        if (start == 2 && !swapped)
            break;
        start = start == 1 ? 2 : 1;
    }
    for (qint32 k = 1; k <= t.count; ++k)
        t.entry(k).PriIdx = order[size_t(k)];
}

// Walks the entries in the order of computing. An entry with a target is used up, so the nearest
// ones without ArgOf on either side are the candidates for the result. This needs ArgOf to be 0 in
// every entry at the start.
void LinkArguments(Tables& t)
{
    for (qint32 i = 1; i <= t.count; ++i) {
        const qint32 e = t.entry(i).PriIdx;
        qint32 left = 0, right = 0;
        for (qint32 j = e - 1; j >= 1 && left == 0; --j)
            if (t.entry(j).ArgOf == 0)
                left = j;
        for (qint32 j = e + 1; j <= t.count && right == 0; ++j)
            if (t.entry(j).ArgOf == 0)
                right = j;
        EtEntry& en = t.entry(e);
        if (left == 0 && right == 0)
            return;  // the final entry
        // The neighbour of higher level takes the result, the left one on a tie. In 1-2*3-4 the *
        // lies between two equal levels and feeds the first minus, which gives (1-6)-4 = -9.
        const bool toRight = left == 0 || (right != 0 && t.entry(left).PriLvl < t.entry(right).PriLvl);
        if (toRight) {
            en.ArgOf = right;
            en.ArgIdx = 1;
        } else {
            en.ArgOf = left;
            en.ArgIdx = t.entry(left).ArgTop;
        }
    }
}

// In (x>0)*(1/x) the division at level 13 would come before the relation at 11. As the relation
// feeds the *, it rises to 111 and is computed first, and the division gets it as Cond.
int MarkConditions(Tables& t)
{
    struct Group
    {
        qint32 top;
        qint32 parent;
    };
    std::vector<bool> marked(size_t(t.count) + 1, false);
    std::vector<Group> groups;
    for (qint32 j = 1; j <= t.count; ++j) {
        if (!IsRelational(t.entry(j).Fun))
            continue;
        marked[size_t(j)] = true;
        const qint32 parent = t.entry(j).ArgOf;
        // Two relations feeding one entry (the sides of 1<x<3, or two
        // conditions multiplied together) make one condition.
        auto g = std::find_if(groups.begin(), groups.end(),
                              [parent](const Group& g) { return g.parent != 0 && g.parent == parent; });
        if (g != groups.end()) {
            // In 1<x<3 the product becomes the top of the group, and the parent moves on to the
            // entry that the product feeds.
            g->top = g->parent;
            marked[size_t(g->top)] = true;
            g->parent = t.entry(g->top).ArgOf;
        } else {
            groups.push_back({j, parent});
        }
    }

    enum Place : char { Unknown, NotUnder, Guarded };
    for (const Group& g : groups) {
        // A relation that is the final entry or feeds something other than a product, such as
        // (x>0)+1, guards nothing.
        if (g.parent == 0 || t.entry(g.parent).Fun != QLatin1String("*"))
            continue;
        std::vector<Place> known(size_t(t.count) + 1, Unknown);
        for (qint32 j = 1; j <= t.count; ++j) {
            // Follows the results from entry j towards the final one. Meeting a marked entry first
            // makes j part of a condition; feeding the group's parent without meeting one makes it
            // part of the guarded factor. known shortens later walks over the same path.
            qint32 m = j;
            for (qint32 step = 0; step < t.count && m != 0; ++step) {
                const EtEntry& met = t.entry(m);
                if (known[size_t(m)] == NotUnder || met.ArgOf == 0) {
                    known[size_t(j)] = NotUnder;
                    break;
                }
                if (marked[size_t(m)]) {
                    // Conditions are computed before the factors they guard.
                    t.entry(j).PriLvl += 100;
                    break;
                }
                if (known[size_t(m)] == Guarded || met.ArgOf == g.parent) {
                    known[size_t(j)] = Guarded;
                    t.entry(j).Cond = g.top;
                    break;
                }
                m = met.ArgOf;
            }
        }
    }
    return int(groups.size());
}

} // namespace vrk::ledger::mathparser
