/*
 * Splits a text into the bare words of its statements and judges each statement by its first word
 * and by the data-changing words in it. This is a word test, not a parse, and unknown openings
 * count as writes. One refused statement refuses the whole text.
 */
#include "platform/ado/StatementKind.h"

#include <QtCore/QStringList>

namespace vrk::ado::detail {

namespace {

// The words of each statement of the text, upper case, outside quotes,
// identifiers in double quotes and comments; one list per statement.
QList<QStringList> statementWords(const QString& sql)
{
    // Starts with one empty list so that last() is valid; "SELECT 1;" yields two lists, the second
    // empty.
    QList<QStringList> statements(1);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            for (++i; i < n; ++i) {
                if (sql.at(i) == quote) {
                    // A doubled quote is part of the quoted text: 'it''s' is skipped as one piece.
                    if (i + 1 < n && sql.at(i + 1) == quote) { ++i; continue; }
                    break;
                }
            }
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'$') {
            // A dollar-quoted body ($$ ... $$ or $tag$ ... $tag$) may hold anything.
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_')) ++j;
            if (j < n && sql.at(j) == u'$') {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                i = end < 0 ? n : end + tag.size();
            } else {
                // Not a dollar quote but, for example, the placeholder $1: it is skipped without
                // giving a word.
                i = j;
            }
        } else if (c == u';') {
            statements.append(QStringList());
            ++i;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_')) ++j;
            statements.last() << sql.mid(i, j - i).toUpper();
            i = j;
        } else {
            ++i;
        }
    }
    return statements;
}

bool repeatable(const QStringList& words)
{
    if (words.isEmpty())
        return true;
    static const QStringList changing = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                         QStringLiteral("MERGE"), QStringLiteral("INTO"), QStringLiteral("TRUNCATE"),
                                         QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER")};
    const QString& first = words.first();
    if (first == u"BEGIN" || first == u"START" || first == u"SET" || first == u"RESET" || first == u"SHOW")
        return true;
    // EXPLAIN ANALYZE really executes the statement it explains.
    if (first == u"EXPLAIN" && words.contains(QStringLiteral("ANALYZE")))
        return false;
    if (first != u"SELECT" && first != u"WITH" && first != u"VALUES" && first != u"TABLE" && first != u"EXPLAIN")
        return false;
    // Whole words are compared, anywhere in the statement: a DELETE inside a WITH is found,
    // LAST_UPDATE does not match, and SELECT ... FOR UPDATE counts as a write.
    for (const QString& w : words)
        if (changing.contains(w))
            return false;
    return true;
}

} // namespace

bool isRepeatableStatement(const QString& sql)
{
    const QList<QStringList> statements = statementWords(sql);
    bool any = false;
    for (const QStringList& words : statements) {
        if (!repeatable(words))
            return false;
        // Empty statements pass but do not count, so a text of only comments or semicolons gives
        // false.
        any = any || !words.isEmpty();
    }
    return any;
}

} // namespace vrk::ado::detail
