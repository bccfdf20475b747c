/*
 * Cuts expression, script or filter text into tokens in one pass from left to right. The branches
 * of the main loop are tried in order, and the first that fits consumes its characters and starts
 * the loop again, so their order is part of the grammar. The position, line number and line start
 * are shared with small helpers that stamp tokens and errors with a line and column. Statement
 * breaks are merged as they are added, and the list ends with an End token.
 */
#include "reports/engine/Lexer.h"

#include <QtCore/QLocale>

namespace vrk::reports {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Tries the formats in order and takes the first that fits, so "3/4/2020" is March 4 while
// "3.4.2020" is April 3. Returns an invalid QDateTime when none fits, which tokenize turns into a
// syntax error.
QDateTime parseDateLiteral(const QString& text)
{
    const QString s = text.trimmed();
    for (const char* f : {"yyyy-MM-dd", "M/d/yyyy", "d.M.yyyy", "yyyy-MM-dd HH:mm:ss", "M/d/yyyy H:mm:ss",
                          "d.M.yyyy H:mm:ss", "H:mm:ss", "H:mm"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            // A time alone is put on 30 December 1899, day zero of Variant dates, instead of the
            // default date Qt would supply.
            if (QLatin1String(f).startsWith(QLatin1Char('H')))
                return QDateTime(QDate(1899, 12, 30), d.time());
            return d;
        }
    }
    return QDateTime();
}

} // namespace

std::vector<Token> tokenize(const QString& src, bool criteria)
{
    std::vector<Token> out;
    int line = 1;
    qsizetype lineStart = 0;
    qsizetype i = 0;
    const qsizetype n = src.size();
    // Builds the error for the caller to throw. Columns count from 1 and are measured from the
    // start of the current line.
    auto fail = [&](const QString& msg, qsizetype at) -> SyntaxError {
        return SyntaxError{msg, line, int(at - lineStart) + 1};
    };
    auto push = [&](Token::Kind k, const QString& text, qsizetype at, Value v = Value()) {
        Token t;
        t.kind = k;
        t.text = text;
        t.value = std::move(v);
        t.line = line;
        t.column = int(at - lineStart) + 1;
        out.push_back(std::move(t));
    };
    // Adds a break only after a real token, so the list never starts with a Newline or holds two
    // in a row. "a::" followed by blank lines and "b" gives a, Newline, b, Newline, End.
    auto newline = [&](qsizetype at) {
        if (!out.empty() && out.back().kind != Token::Newline)
            push(Token::Newline, QString(), at);
    };

    while (i < n) {
        const QChar c = src[i];
        // Has to come before the blank test, since line ends count as spaces too. CR LF is taken
        // as one line end, which keeps the line numbers right.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            newline(i);
            if (c == QLatin1Char('\r') && i + 1 < n && src[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            ++line;
            lineStart = i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Skips up to the line end but not past it, so the branch above still adds the statement
        // break. In criteria the apostrophe opens a text instead.
        if (c == QLatin1Char('\'') && !criteria) {
            while (i < n && src[i] != QLatin1Char('\n') && src[i] != QLatin1Char('\r'))
                ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            newline(i);
            ++i;
            continue;
        }
        // Line continuation: a lone "_" followed only by blanks up to the line end.
        if (c == QLatin1Char('_') && (i + 1 >= n || src[i + 1].isSpace())) {
            qsizetype j = i + 1;
            while (j < n && (src[j] == QLatin1Char(' ') || src[j] == QLatin1Char('\t')))
                ++j;
            if (j >= n || src[j] == QLatin1Char('\r') || src[j] == QLatin1Char('\n')) {
                if (j < n && src[j] == QLatin1Char('\r') && j + 1 < n && src[j + 1] == QLatin1Char('\n'))
                    ++j;
                // Moves past the line end without calling newline, which is what joins the two
                // lines. The line count still advances.
                i = j + 1;
                ++line;
                lineStart = i;
                continue;
            }
        }
        if (c == QLatin1Char('"') || (criteria && c == QLatin1Char('\''))) {
            const qsizetype at = i;
            const QChar quote = c;
            QString s;
            ++i;
            for (;;) {
                if (i >= n || src[i] == QLatin1Char('\n') || src[i] == QLatin1Char('\r'))
                    throw fail(QStringLiteral("Tekst nije zatvoren navodnikom"), at);
                if (src[i] == quote) {
                    // A doubled quote stands for one quote character, so "a""b" holds a"b. Only
                    // the kind that opened the text counts; the other is ordinary content.
                    if (i + 1 < n && src[i + 1] == quote) {
                        s += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += src[i++];
            }
            push(Token::Text, s, at, Value(s));
            continue;
        }
        if (c == QLatin1Char('#')) {
            const qsizetype at = i;
            const qsizetype end = src.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                throw fail(QStringLiteral("Datum nije zatvoren znakom #"), at);
            const QDateTime d = parseDateLiteral(src.mid(i + 1, end - i - 1));
            if (!d.isValid())
                throw fail(QStringLiteral("Neispravan datum #%1#").arg(src.mid(i + 1, end - i - 1)), at);
            // The token's text keeps the # signs, while its value holds the parsed date.
            push(Token::Date, src.mid(i, end - i + 1), at, Value(d));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype at = i;
            const qsizetype end = src.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                throw fail(QStringLiteral("Naziv nije zatvoren znakom ]"), at);
            push(Token::Name, src.mid(i + 1, end - i - 1), at);
            // Marks the name so that isName never matches it: [And] is a name and not the keyword.
            out.back().bracketed = true;
            i = end + 1;
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && src[i + 1].isDigit())) {
            const qsizetype at = i;
            while (i < n && src[i].isDigit())
                ++i;
            bool isDouble = false;
            // The point belongs to the number only if a digit follows, so "1." leaves the point to
            // be read as an operator. For ".5" the digit loop above has consumed nothing.
            if (i < n && src[i] == QLatin1Char('.') && i + 1 < n && src[i + 1].isDigit()) {
                isDouble = true;
                ++i;
                while (i < n && src[i].isDigit())
                    ++i;
            }
            if (i < n && (src[i] == QLatin1Char('e') || src[i] == QLatin1Char('E'))) {
                // Looks ahead before consuming anything. "1e3" is a double, but in "2e" the number
                // ends at 2 and the e becomes a name.
                qsizetype j = i + 1;
                if (j < n && (src[j] == QLatin1Char('+') || src[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && src[j].isDigit()) {
                    isDouble = true;
                    i = j;
                    while (i < n && src[i].isDigit())
                        ++i;
                }
            }
            const QString text = src.mid(at, i - at);
            bool ok = false;
            Value v;
            if (!isDouble) {
                // A whole number too large for 64 bits becomes a double: 9223372036854775808 is
                // one past the limit.
                const qint64 l = text.toLongLong(&ok);
                v = ok ? Value(l) : Value(QLocale::c().toDouble(text));
            } else {
                v = Value(QLocale::c().toDouble(text));
            }
            // Type suffixes of whole numbers (&, %, @, !, #) are accepted and ignored.
            if (i < n && QStringLiteral("&%@!").contains(src[i]))
                ++i;
            push(Token::Number, text, at, v);
            continue;
        }
        if (c == QLatin1Char('&') && i + 1 < n && (src[i + 1] == QLatin1Char('H') || src[i + 1] == QLatin1Char('h'))) {
            const qsizetype at = i;
            qsizetype j = i + 2;
            while (j < n && (src[j].isDigit() || QStringLiteral("abcdefABCDEF").contains(src[j])))
                ++j;
            // "&H1F&" gives 31, the closing & being optional. Without a hex digit nothing is
            // consumed, and the & is read below as an operator.
            if (j > i + 2) {
                bool ok = false;
                const qint64 v = src.mid(i + 2, j - i - 2).toLongLong(&ok, 16);
                i = j;
                if (i < n && src[i] == QLatin1Char('&'))
                    ++i;
                push(Token::Number, src.mid(at, i - at), at, Value(v));
                continue;
            }
        }
        if (isNameStart(c)) {
            const qsizetype at = i;
            while (i < n && isNameChar(src[i]))
                ++i;
            const QString word = src.mid(at, i - at);
            // Rem counts as a comment only at the start of a statement; elsewhere it is an
            // ordinary name. The whole word is compared, so "Remark" is not affected.
            if (word.compare(QLatin1String("Rem"), Qt::CaseInsensitive) == 0
                && (out.empty() || out.back().kind == Token::Newline)) {
                while (i < n && src[i] != QLatin1Char('\n') && src[i] != QLatin1Char('\r'))
                    ++i;
                continue;
            }
            // A type suffix ($) of the string functions: Left$, Trim$.
            if (i < n && src[i] == QLatin1Char('$'))
                ++i;
            push(Token::Name, word, at);
            continue;
        }
        const qsizetype at = i;
        // Pairs are tried before single characters, otherwise "<=" would split into two operators.
        static const char* const twoChar[] = {"<>", "<=", ">=", "=<", "=>"};
        QString op;
        for (const char* t : twoChar) {
            if (src.mid(i, 2) == QLatin1String(t)) {
                op = QLatin1String(t);
                break;
            }
        }
        if (op.isEmpty()) {
            if (!QStringLiteral("+-*/\\^&=<>(),.").contains(c))
                throw fail(QStringLiteral("Neočekivan znak '%1'").arg(c), at);
            op = c;
        }
        i = at + op.size();
        // The reversed spellings are stored in the usual form, so users of the tokens need to test
        // for only one.
        if (op == QLatin1String("=<"))
            op = QStringLiteral("<=");
        else if (op == QLatin1String("=>"))
            op = QStringLiteral(">=");
        push(Token::Op, op, at);
    }
    // Closes the last statement even if the source has no final line end. Empty source gives End
    // alone.
    newline(n);
    push(Token::End, QString(), n);
    return out;
}

} // namespace vrk::reports
