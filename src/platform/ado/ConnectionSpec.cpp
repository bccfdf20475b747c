/*
 * Turns connection text into a ConnectionSpec and back. parse() cuts the text at semicolons
 * outside quotes, takes one pair of quotes off each value and stores it in the field its key
 * selects. The dialect is settled after the last pair, so Provider may stand anywhere in the text.
 * render(), isValid() and displayName() then go by that dialect to decide which fields count.
 */
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QStringList>

namespace vrk::ado {

namespace {

// An empty name and an unknown one both give None, which makes parse() judge by the other keys.
// The prefix tests let a name with a version behind it match, as SQLNCLI11 does.
Dialect dialectOfProvider(const QString& provider)
{
    const QString p = provider.trimmed().toUpper();
    if (p.isEmpty())
        return Dialect::None;
    if (p == u"SQLITE" || p.startsWith(u"MICROSOFT.JET") || p == u"JET" || p.startsWith(u"MICROSOFT.ACE"))
        return Dialect::Sqlite;
    if (p == u"ODBC" || p.startsWith(u"MSDASQL"))
        return Dialect::Odbc;
    if (p == u"PG" || p == u"POSTGRES" || p == u"POSTGRESQL" || p == u"QPSQL" || p.startsWith(u"SQLOLEDB")
        || p.startsWith(u"SQLNCLI") || p == u"SQL" || p.startsWith(u"MSOLEDBSQL"))
        return Dialect::Postgres;
    return Dialect::None;
}

// Outer spaces go first, then one matching pair of quotes, so spaces inside the quotes survive.
// The size test keeps a lone quote from counting as both ends.
QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        v = v.mid(1, v.size() - 2);
    return v;
}

// Guards what parse() would otherwise change: a bare ';' would end the pair, and outer spaces
// would be trimmed by unquote().
QString quoteIfNeeded(const QString& v)
{
    if (v.contains(u';') || v.contains(u'=') || v != v.trimmed())
        return u'"' + v + u'"';
    return v;
}

// Splits on ';' outside quotes.
QStringList splitPairs(const QString& text)
{
    QStringList out;
    QString cur;
    // Null while outside quotes, otherwise the mark that opened them, so the other kind of mark
    // inside is plain text. The marks stay in the piece for unquote() to remove.
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last pair needs no ';' behind it. Empty text gives one empty piece, which parse() skips.
    out << cur;
    return out;
}

} // namespace

ConnectionSpec ConnectionSpec::parse(const QString& text)
{
    ConnectionSpec s;
    Dialect fromProvider = Dialect::None;
    bool sawHost = false;
    for (const QString& pair : splitPairs(text)) {
        // The first '=' divides the pair, so a value may hold more of them. A piece without '=' or
        // with nothing before it is dropped.
        const int eq = pair.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = pair.left(eq).trimmed().toLower();
        const QString value = unquote(pair.mid(eq + 1));
        if (key == u"provider" || key == u"driver")
            fromProvider = dialectOfProvider(value);
        else if (key == u"data source" || key == u"server" || key == u"host") {
            s.host = value;
            // "Data Source" may name a file or a server, so it does not count as a host seen:
            // alone it leads to SQLite, while "Host=srv" alone leads to PostgreSQL.
            sawHost = key == u"host" || key == u"server";
        } else if (key == u"port")
            s.port = value.toInt();
        else if (key == u"initial catalog" || key == u"database" || key == u"dbname")
            s.database = value;
        else if (key == u"user id" || key == u"uid" || key == u"user")
            s.user = value;
        else if (key == u"password" || key == u"pwd")
            s.password = value;
        else if (key == u"dsn")
            s.dsn = value;
        else if (key == u"create")
            s.createIfMissing = value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
        else
            s.extra.insert(pair.left(eq).trimmed(), value);
    }
    s.dialect = fromProvider;
    // Reached with no provider or an unknown one. The order matters: a DSN wins over a host or a
    // database name, and a lone Data Source comes last.
    if (s.dialect == Dialect::None) {
        if (!s.dsn.isEmpty())
            s.dialect = Dialect::Odbc;
        else if (sawHost || !s.database.isEmpty())
            s.dialect = Dialect::Postgres;
        else if (!s.host.isEmpty())
            s.dialect = Dialect::Sqlite;
    }
    // For the file database "Data Source" names the file.
    if (s.dialect == Dialect::Sqlite && s.database.isEmpty()) {
        // isValid(), render() and displayName() look for the file in database, so the name moves
        // there.
        s.database = s.host;
        s.host.clear();
    }
    return s;
}

// Writes Provider for every dialect but None, even where parse() had deduced it.
QString ConnectionSpec::render(bool withPassword) const
{
    QStringList parts;
    switch (dialect) {
    case Dialect::Sqlite:
        parts << u"Provider=SQLITE"_qs << u"Data Source="_qs + quoteIfNeeded(database);
        if (createIfMissing) parts << u"Create=1"_qs;
        break;
    case Dialect::Postgres:
        parts << u"Provider=PG"_qs;
        if (!host.isEmpty()) parts << u"Host="_qs + quoteIfNeeded(host);
        if (port) parts << u"Port="_qs + QString::number(port);
        if (!database.isEmpty()) parts << u"Database="_qs + quoteIfNeeded(database);
        if (!user.isEmpty()) parts << u"User="_qs + quoteIfNeeded(user);
        break;
    case Dialect::Odbc:
        parts << u"Provider=ODBC"_qs;
        if (!dsn.isEmpty()) parts << u"DSN="_qs + quoteIfNeeded(dsn);
        if (!database.isEmpty()) parts << u"Database="_qs + quoteIfNeeded(database);
        if (!user.isEmpty()) parts << u"User="_qs + quoteIfNeeded(user);
        break;
    case Dialect::None:
        break;
    }
    // QMap iterates in key order, so these come out sorted and not as they were typed.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        parts << it.key() + u'=' + quoteIfNeeded(it.value());
    if (withPassword && !password.isEmpty())
        parts << u"Password="_qs + quoteIfNeeded(password);
    return parts.join(u';');
}

// A PostgreSQL spec needs no host to be valid, and an ODBC one may have either a DSN or a
// database.
bool ConnectionSpec::isValid() const
{
    switch (dialect) {
    case Dialect::Sqlite: return !database.isEmpty();
    case Dialect::Postgres: return !database.isEmpty();
    case Dialect::Odbc: return !dsn.isEmpty() || !database.isEmpty();
    case Dialect::None: return false;
    }
    return false;
}

QString ConnectionSpec::displayName() const
{
    if (dialect == Dialect::Postgres && !host.isEmpty())
        return database + u" @ "_qs + host;
    return dialect == Dialect::Odbc && !dsn.isEmpty() ? dsn : database;
}

} // namespace vrk::ado
