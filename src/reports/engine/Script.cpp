/*
 * Turns script text into a tree of Stmt nodes and runs that tree against the names of a host.
 * ScriptParser and its ExprParser share one TokenCursor, so statements and expressions advance the
 * same position. Runner walks the tree and is itself the EvalContext through which expressions
 * resolve names: script variables and Err come first, the host after them. Running does not change
 * the tree; variables and error state live in a Runner made for that one run.
 */
#include "reports/engine/Script.h"
#include "reports/engine/ExprParser.h"
#include "reports/engine/ScriptObject.h"

#include <QtCore/QHash>

namespace vrk::reports {

// One node type serves all statements, and kind decides which fields are filled: names for Dim,
// target and value for Assign and Set, target alone for Call, branches and elseBody for If. The On
// Error kinds need nothing more than kind.
struct Stmt
{
    enum class Kind { Dim, Assign, Set, Call, If, OnErrorResumeNext, OnErrorGoto0 };
    Kind kind = Kind::Call;
    // Where the statement starts in the source; Runner::run puts it in the error text.
    int line = 0;
    QStringList names;
    ExprPtr target;
    ExprPtr value;
    // Condition and body pairs in source order, If first and then each ElseIf; exec runs the first
    // whose condition holds.
    std::vector<std::pair<ExprPtr, std::vector<std::unique_ptr<Stmt>>>> branches;
    std::vector<std::unique_ptr<Stmt>> elseBody;
};

using StmtPtr = std::unique_ptr<Stmt>;
using Body = std::vector<StmtPtr>;

// Has to stand below the definition of Stmt: the header only declares that type, and destroying
// m_body needs it complete.
Script::~Script() = default;

namespace {

// ---- parsing -------------------------------------------------------------

class ScriptParser
{
public:
    explicit ScriptParser(TokenCursor& in) : m_in(in), m_expr(in) {}

    // Stops in front of a terminator without consuming it, or at the end of input. The caller must
    // check which of the two happened, as parseIf does by asking for End If.
    Body parseBlock(std::initializer_list<const char*> terminators)
    {
        Body body;
        for (;;) {
            skipBreaks();
            if (m_in.atEnd())
                return body;
            for (const char* t : terminators) {
                if (m_in.peek().isName(t))
                    return body;
            }
            body.push_back(parseStatement(false));
        }
    }

private:
    void skipBreaks()
    {
        while (m_in.peek().kind == Token::Newline)
            m_in.next();
    }

    // Checks for the line break but leaves it in place; skipBreaks takes it before the next
    // statement.
    void endOfStatement()
    {
        if (m_in.peek().kind != Token::Newline && !m_in.atEnd())
            m_in.fail(QStringLiteral("Očekuje se kraj naredbe"));
    }

    // In a one-line If, Else also ends the statement. Without that, in "If a Then Err.Clear Else x
    // = 1" the word Else would be read as an argument of Err.Clear.
    bool atStatementEnd(bool inlineIf) const
    {
        const Token& t = m_in.peek();
        return t.kind == Token::Newline || t.kind == Token::End || (inlineIf && t.isName("Else"));
    }

    // With inlineIf set, the closing check is left to parseIf, because an Else may still follow on
    // the same line.
    StmtPtr parseStatement(bool inlineIf)
    {
        auto s = std::make_unique<Stmt>();
        s->line = m_in.peek().line;
        const Token& t = m_in.peek();
        if (t.isName("Dim")) {
            m_in.next();
            s->kind = Stmt::Kind::Dim;
            // "Dim a As Long, b" stores the names a and b; exactly one token is dropped after As.
            do {
                const Token& n = m_in.next();
                if (n.kind != Token::Name)
                    m_in.fail(QStringLiteral("Očekuje se naziv promenljive"));
                s->names << n.text;
                if (m_in.acceptName("As"))
                    m_in.next();  // the declared type does not matter here
            } while (m_in.acceptOp(","));
        } else if (t.isName("If")) {
            // parseIf checks its own ending in both forms, so the check at the bottom is not
            // needed here.
            return parseIf();
        } else if (t.isName("On")) {
            m_in.next();
            if (!m_in.acceptName("Error"))
                m_in.fail(QStringLiteral("Očekuje se Error"));
            if (m_in.acceptName("Resume")) {
                if (!m_in.acceptName("Next"))
                    m_in.fail(QStringLiteral("Očekuje se Next"));
                s->kind = Stmt::Kind::OnErrorResumeNext;
            } else if (m_in.acceptName("GoTo")) {
                const Token& z = m_in.next();
                // Only the number 0 is accepted, so a jump to a label is a syntax error.
                if (z.kind != Token::Number || z.value.toLong() != 0)
                    m_in.fail(QStringLiteral("Podržano je samo On Error GoTo 0"));
                s->kind = Stmt::Kind::OnErrorGoto0;
            } else {
                m_in.fail(QStringLiteral("Očekuje se Resume Next ili GoTo 0"));
            }
        } else if (t.isName("Set")) {
            m_in.next();
            s->kind = Stmt::Kind::Set;
            s->target = m_expr.parseTarget();
            m_in.expectOp("=");
            s->value = m_expr.parseExpression();
        } else if (t.isName("Call")) {
            m_in.next();
            s->kind = Stmt::Kind::Call;
            s->target = m_expr.parseTarget();
        } else {
            // The kind is not known until the target has been read: a following = makes an
            // assignment, anything else a call.
            s->target = m_expr.parseTarget();
            if (m_in.acceptOp("=")) {
                s->kind = Stmt::Kind::Assign;
                s->value = m_expr.parseExpression();
            } else {
                s->kind = Stmt::Kind::Call;
                // A call without parentheses: "Err.Raise 5", "obj.Metod a, b".
                if (!atStatementEnd(inlineIf)) {
                    // Bare arguments need a member that has no parenthesised ones. For "Err.Raise
                    // 5" the children become the object Err and then 5; the object stays at index
                    // 0, where exec and assign look for it.
                    if (s->target->kind != Expr::Kind::Member || s->target->hasArgs)
                        m_in.fail(QStringLiteral("Očekuje se '='"));
                    s->target->hasArgs = true;
                    do {
                        s->target->children.push_back(m_expr.parseExpression());
                    } while (m_in.acceptOp(","));
                }
                // A lone name, such as a line holding just Total, is neither a call nor an
                // assignment and is refused.
                if (s->target->kind != Expr::Kind::Member && s->target->kind != Expr::Kind::Call)
                    m_in.fail(QStringLiteral("Očekuje se '='"));
            }
        }
        if (!inlineIf)
            endOfStatement();
        return s;
    }

    // Handles both forms. What follows Then decides: a line break opens a block closed by End If,
    // anything else is a one-line If with at most one statement on each side of Else.
    StmtPtr parseIf()
    {
        auto s = std::make_unique<Stmt>();
        s->kind = Stmt::Kind::If;
        s->line = m_in.next().line;
        ExprPtr cond = m_expr.parseExpression();
        if (!m_in.acceptName("Then"))
            m_in.fail(QStringLiteral("Očekuje se Then"));
        if (m_in.peek().kind != Token::Newline && !m_in.atEnd()) {
            // One-line form: If c Then a [Else b]
            Body then;
            then.push_back(parseStatement(true));
            s->branches.emplace_back(std::move(cond), std::move(then));
            if (m_in.acceptName("Else"))
                s->elseBody.push_back(parseStatement(true));
            endOfStatement();
            return s;
        }
        // End is a terminator by itself; that If follows it is checked after the loop.
        Body body = parseBlock({"ElseIf", "Else", "End"});
        s->branches.emplace_back(std::move(cond), std::move(body));
        for (;;) {
            if (m_in.acceptName("ElseIf")) {
                ExprPtr c = m_expr.parseExpression();
                if (!m_in.acceptName("Then"))
                    m_in.fail(QStringLiteral("Očekuje se Then"));
                endOfStatement();
                Body b = parseBlock({"ElseIf", "Else", "End"});
                s->branches.emplace_back(std::move(c), std::move(b));
                continue;
            }
            // Else leaves the loop, so it can only be the last part before End If.
            if (m_in.acceptName("Else")) {
                endOfStatement();
                s->elseBody = parseBlock({"End"});
            }
            break;
        }
        if (!m_in.acceptName("End") || !m_in.acceptName("If"))
            m_in.fail(QStringLiteral("Očekuje se End If"));
        endOfStatement();
        return s;
    }

    TokenCursor& m_in;
    ExprParser m_expr;
};

// ---- running -------------------------------------------------------------

class ErrObject : public ScriptObject
{
public:
    int number = 0;
    QString description;

    Value property(const QString& name) override
    {
        if (name.compare(QLatin1String("Number"), Qt::CaseInsensitive) == 0)
            return Value(qint64(number));
        if (name.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0)
            return Value(description);
        // Lets Err.Clear work also where an expression reads it as a property.
        if (name.compare(QLatin1String("Clear"), Qt::CaseInsensitive) == 0)
            return call(name, {});
        raise(ErrNo::NoSuchMember, QStringLiteral("Err nema osobinu %1").arg(name));
    }
    void setProperty(const QString& name, const Value& v) override
    {
        // An empty name means the default member, here the number, in line with defaultValue.
        if (name.compare(QLatin1String("Number"), Qt::CaseInsensitive) == 0 || name.isEmpty())
            number = int(v.toLong());
        else if (name.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0)
            description = v.toString();
        else
            raise(ErrNo::NoSuchMember, QStringLiteral("Err nema osobinu %1").arg(name));
    }
    Value call(const QString& name, const std::vector<Value>& args) override
    {
        if (name.compare(QLatin1String("Clear"), Qt::CaseInsensitive) == 0) {
            number = 0;
            description.clear();
            return Value();
        }
        // The first argument is the number and the third the description; the second is not read.
        // "Err.Raise 5, a, b" raises 5 with the text of b. Without arguments the call goes to the
        // base class.
        if (name.compare(QLatin1String("Raise"), Qt::CaseInsensitive) == 0 && !args.empty())
            raise(int(args[0].toLong()), args.size() > 2 ? args[2].toString() : QString());
        return ScriptObject::call(name, args);
    }
    Value defaultValue() override { return Value(qint64(number)); }
    QString typeName() const override { return QStringLiteral("Err"); }
};

// Executes a parsed body and resolves names for the expressions in it. It keeps a reference to the
// host, which must outlive it.
class Runner : public EvalContext
{
public:
    explicit Runner(EvalContext& host) : m_host(host), m_err(std::make_shared<ErrObject>()) {}

    // Variables are searched before Err and the host, so a script variable hides a host name
    // spelled the same. This never returns false, unlike lookupObject.
    bool lookup(const QString& name, Value& out) override
    {
        const auto it = m_vars.constFind(name.toLower());
        if (it != m_vars.constEnd()) {
            out = *it;
            return true;
        }
        if (name.compare(QLatin1String("Err"), Qt::CaseInsensitive) == 0) {
            out = Value(std::shared_ptr<ScriptObject>(m_err));
            return true;
        }
        if (m_host.lookup(name, out))
            return true;
        // As in any script without Option Explicit, an unknown name is an
        // empty variable: a report without FRabat still runs the script.
        out = Value();
        return true;
    }
    // Same order as lookup, but an unknown name is reported as missing. Reading an unknown x gives
    // an empty value, while x.Text = 1 must fail because there is no object to write to.
    bool lookupObject(const QString& name, Value& out) override
    {
        const auto it = m_vars.constFind(name.toLower());
        if (it != m_vars.constEnd()) {
            out = *it;
            return true;
        }
        if (name.compare(QLatin1String("Err"), Qt::CaseInsensitive) == 0) {
            out = Value(std::shared_ptr<ScriptObject>(m_err));
            return true;
        }
        return m_host.lookupObject(name, out);
    }
    bool callFunction(const QString& name, const std::vector<Value>& args, Value& out) override
    {
        return m_host.callFunction(name, args, out);
    }
    Value aggregate(AggregateKind kind, const Expr& arg) override { return m_host.aggregate(kind, arg); }

    // Runs statements in order and applies the On Error mode to each one. If bodies come back here
    // through exec, so under Resume Next an error inside a body continues with the next statement
    // of that body. An error in an If condition belongs to the If itself, and the whole If is
    // passed over.
    void run(const Body& body)
    {
        for (const StmtPtr& s : body) {
            try {
                exec(*s);
            } catch (const ScriptError& e) {
                if (!m_resumeNext) {
                    if (e.line != 0)
                        throw;
                    throw ScriptError{e.number, QStringLiteral("red %1: %2").arg(s->line).arg(e.description), s->line};
                }
                m_err->number = e.number;
                m_err->description = e.description;
            }
        }
    }

private:
    // A plain name goes through lookupObject rather than evaluate, so that an unknown one raises
    // an error instead of becoming an empty value.
    Value objectOf(const Expr& e)
    {
        if (e.kind == Expr::Kind::Name) {
            Value v;
            if (lookupObject(e.name, v))
                return v;
            raise(ErrNo::UnknownName, QStringLiteral("Nepoznat naziv: %1").arg(e.name));
        }
        return evaluate(e, *this);
    }

    // The value is already evaluated when this is called, so the right side runs before the object
    // on the left is looked up.
    void assign(const Expr& target, const Value& value, bool isSet)
    {
        if (isSet && !value.isObject())
            raise(ErrNo::ObjectRequired);
        if (target.kind == Expr::Kind::Name) {
            const QString key = target.name.toLower();
            // Plain assignment to a host object's name writes its default member through the empty
            // property name. This applies only while no script variable has that name: after a Dim
            // of it, the variable is written instead. Set always binds the variable.
            if (!m_vars.contains(key) && !isSet) {
                Value existing;
                if (m_host.lookupObject(target.name, existing) && existing.isObject() && existing.objectPointer()) {
                    existing.toObject()->setProperty(QString(), value);
                    return;
                }
            }
            m_vars.insert(key, value);
            return;
        }
        if (target.kind == Expr::Kind::Member && !target.hasArgs) {
            const Value obj = objectOf(*target.children[0]);
            obj.toObject()->setProperty(target.name, value);
            return;
        }
        raise(ErrNo::InvalidCall, QStringLiteral("Ovome se ne može dodeliti vrednost"));
    }

    void exec(const Stmt& s)
    {
        switch (s.kind) {
        case Stmt::Kind::Dim:
            for (const QString& n : s.names)
                m_vars.insert(n.toLower(), Value());
            return;
        // Assign stores a plain value, while Set below keeps the object itself; assign then
        // insists that it is one.
        case Stmt::Kind::Assign: assign(*s.target, plainValue(evaluate(*s.value, *this)), false); return;
        case Stmt::Kind::Set: assign(*s.target, evaluate(*s.value, *this), true); return;
        case Stmt::Kind::Call: {
            const Expr& t = *s.target;
            // A member without arguments, such as Err.Clear, is called directly with an empty
            // list; other calls go through evaluate.
            if (t.kind == Expr::Kind::Member && !t.hasArgs) {
                objectOf(*t.children[0]).toObject()->call(t.name, {});
                return;
            }
            evaluate(t, *this);
            return;
        }
        case Stmt::Kind::If: {
            for (const auto& [cond, body] : s.branches) {
                const Value c = plainValue(evaluate(*cond, *this));
                // A Null condition counts as false, so the search moves on to the next branch.
                if (!c.isNull() && c.toBool()) {
                    run(body);
                    return;
                }
            }
            run(s.elseBody);
            return;
        }
        case Stmt::Kind::OnErrorResumeNext:
            // Changing the mode also clears Err, so a script must read Err.Number before its next
            // On Error statement. The mode lasts beyond the If body that set it.
            m_resumeNext = true;
            m_err->number = 0;
            m_err->description.clear();
            return;
        case Stmt::Kind::OnErrorGoto0:
            m_resumeNext = false;
            m_err->number = 0;
            m_err->description.clear();
            return;
        }
    }

    EvalContext& m_host;
    // Shared, so that a variable set to Err sees the errors of later statements too.
    std::shared_ptr<ErrObject> m_err;
    // Keyed by lower-case name, which makes variable names case-insensitive.
    QHash<QString, Value> m_vars;
    bool m_resumeNext = false;
};

} // namespace

std::shared_ptr<const Script> Script::parse(const QString& source)
{
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Script> s(new Script);
    s->m_source = source;
    TokenCursor in(tokenize(source));
    ScriptParser p(in);
    // With no terminators the block extends to the end of input.
    s->m_body = p.parseBlock({});
    if (!in.atEnd())
        in.fail(QStringLiteral("Neočekivana naredba"));
    return s;
}

void Script::run(EvalContext& host) const
{
    // A fresh Runner gives each run empty variables, a zero Err and errors switched on; what the
    // script changed in host objects remains.
    Runner r(host);
    r.run(m_body);
}

} // namespace vrk::reports
