#include "platform/ado/PgCopy.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/StatementWatch.h"
#include "platform/ado/Connection.h"

#include <QtCore/QIODevice>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <libpq-fe.h>

namespace vrk::ado {

namespace {

PGconn* sessionOf(Connection& c)
{
    if (c.dialect() != Dialect::Postgres || !c.ensureOpen())
        return nullptr;
    const QVariant h = detail::DriverAccess::database(c).driver()->handle();
    // libpq's connection type, registered by the driver under its struct name.
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(h.constData());
}

QString lostCopyText()
{
    return QStringLiteral("Veza sa serverom baze podataka je prekinuta za vreme kopiranja podataka, kopiranje nije "
                          "završeno. Kada server ponovo bude dostupan, ponovite radnju.");
}

void addError(Connection& c, PGconn* pg, const QString& text, const char* sqlState = nullptr)
{
    const QString state = sqlState ? QString::fromLatin1(sqlState) : QString();
    // A copy cut with the session is a lost connection like any other
    // statement's: the user reads that in words, not the driver's code.
    const bool lost = (pg && PQstatus(pg) != CONNECTION_OK) || state.startsWith(u"08") || state == u"57P01";
    const ErrorKind kind = lost ? ErrorKind::LostConnection
                         : state == u"23505" ? ErrorKind::DuplicateKey
                                             : ErrorKind::Other;
    AdoError e = AdoError::make(kind, text.trimmed());
    if (kind == ErrorKind::Other && !state.isEmpty())
        e.sqlState = state;
    // Inside a transaction the connection says so itself, in the words of
    // a document not written.
    if (lost && !c.inTransaction() && (c.errors().isEmpty() || c.errors().first().kind != ErrorKind::LostConnection))
        c.addStatementError(AdoError::make(ErrorKind::LostConnection, lostCopyText()));
    c.addStatementError(e);
}

// Reads the results the server still has after a copy; false when one of
// them is an error (added to the connection's errors).
bool finish(Connection& c, PGconn* pg)
{
    bool ok = true;
    while (PGresult* res = PQgetResult(pg)) {
        if (PQresultStatus(res) != PGRES_COMMAND_OK) {
            if (ok)
                addError(c, pg, QString::fromUtf8(PQresultErrorMessage(res)), PQresultErrorField(res, PG_DIAG_SQLSTATE));
            ok = false;
        }
        PQclear(res);
    }
    return ok;
}

bool start(Connection& c, PGconn* pg, const QString& sql, ExecStatusType expected)
{
    PGresult* res = PQexec(pg, sql.toUtf8().constData());
    const bool ok = PQresultStatus(res) == expected;
    if (!ok)
        addError(c, pg, QString::fromUtf8(PQresultErrorMessage(res)), PQresultErrorField(res, PG_DIAG_SQLSTATE));
    PQclear(res);
    return ok;
}

} // namespace

bool copyOut(Connection& connection, const QString& copySql, QIODevice& out)
{
    connection.clearErrors();
    PGconn* pg = sessionOf(connection);
    if (!pg) {
        addError(connection, nullptr, QStringLiteral("Kopiranje je moguće samo na otvorenoj vezi sa serverom baze."));
        return false;
    }
    // Every wait of the copy for the server is bounded as a statement's.
    const auto watch = connection.watchWait();
    if (!start(connection, pg, copySql, PGRES_COPY_OUT))
        return false;
    bool written = true;
    char* buffer = nullptr;
    int n;
    while ((n = PQgetCopyData(pg, &buffer, 0)) > 0) {
        if (written && out.write(buffer, n) != n)
            written = false;
        PQfreemem(buffer);
    }
    if (n == -2)
        addError(connection, pg, QString::fromUtf8(PQerrorMessage(pg)));
    const bool ok = finish(connection, pg) && n == -1;
    if (!written)
        addError(connection, nullptr, QStringLiteral("Upis u fajl nije uspeo: %1").arg(out.errorString()));
    return ok && written;
}

bool copyIn(Connection& connection, const QString& copySql, QIODevice& in)
{
    connection.clearErrors();
    if (!connection.mayChangeOutsideTransaction(copySql))
        return false;
    PGconn* pg = sessionOf(connection);
    if (!pg) {
        addError(connection, nullptr, QStringLiteral("Kopiranje je moguće samo na otvorenoj vezi sa serverom baze."));
        return false;
    }
    const auto watch = connection.watchWait();
    if (!start(connection, pg, copySql, PGRES_COPY_IN))
        return false;
    QString readFault;
    bool sent = true;
    while (sent && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && !in.atEnd()) {
            readFault = in.errorString();
            break;
        }
        sent = PQputCopyData(pg, chunk.constData(), int(chunk.size())) == 1;
    }
    // A read fault ends the copy with an error, so that nothing is kept.
    const QByteArray reason = readFault.toUtf8();
    if (PQputCopyEnd(pg, readFault.isEmpty() && sent ? nullptr : (reason.isEmpty() ? "prekid" : reason.constData())) != 1)
        addError(connection, pg, QString::fromUtf8(PQerrorMessage(pg)));
    return finish(connection, pg) && sent && readFault.isEmpty();
}

} // namespace vrk::ado
