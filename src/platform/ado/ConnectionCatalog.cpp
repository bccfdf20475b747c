// The catalog as the driver reads it, through the connection: on the
// server each read is a statement like any other, so its wait is bounded
// and a lost session is opened again before it.
#include "platform/ado/Connection.h"
#include "platform/ado/StatementWatch.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlRecord>

namespace vrk::ado {

namespace {

template <typename Read>
auto readCatalog(Connection& c, Read read) -> decltype(read())
{
    using Result = decltype(read());
    c.clearErrors();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!c.ensureOpen()) {
            if (c.errors().isEmpty())
                c.addError(AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena.")));
            return Result();
        }
        bool gaveUp = false;
        Result result;
        const quint64 generation = c.generation();
        {
            const auto watch = c.watchWait();
            result = read();
            gaveUp = watch && watch->gaveUp();
        }
        // The driver answers a read its session lost under it with nothing,
        // and no error: that is no empty catalog.
        if (!gaveUp && c.dialect() == Dialect::Postgres && c.sessionLostSince(generation))
            gaveUp = true;
        if (!gaveUp)
            return result;
        c.addStatementError(AdoError::make(ErrorKind::LostConnection,
                                           QStringLiteral("Veza sa serverom baze podataka je prekinuta: server nije "
                                                          "odgovorio na čitanje kataloga baze.")));
        // A reading changes nothing: it runs once more on a session opened
        // anew, as a statement's does.
        if (!c.mayRunAgain(QStringLiteral("SELECT 1")))
            return Result();
    }
    return Result();
}

} // namespace

QStringList Connection::tables(QSql::TableType type)
{
    return readCatalog(*this, [&] { return database().tables(type); });
}

QSqlRecord Connection::record(const QString& table)
{
    return readCatalog(*this, [&] { return database().record(table); });
}

QSqlIndex Connection::primaryIndex(const QString& table)
{
    return readCatalog(*this, [&] { return database().primaryIndex(table); });
}

} // namespace vrk::ado
