#include "platform/ado/PreparedStatement.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::ado {

struct PreparedStatement::Private
{
    Connection& connection;
    QString sql;
    QSqlQuery query;
    // The session the statement was compiled on: a session opened anew
    // compiles it again.
    QString compiledOn;
};

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : d(std::make_unique<Private>(Private{connection, sql, QSqlQuery(), QString()}))
{
}

PreparedStatement::~PreparedStatement() = default;
PreparedStatement::PreparedStatement(PreparedStatement&&) noexcept = default;

bool PreparedStatement::run(const QVariantList& values, qint64* rowsAffected)
{
    return runOnce(values, rowsAffected, false);
}

bool PreparedStatement::runFailingAlone(const QVariantList& values, qint64* rowsAffected)
{
    return runOnce(values, rowsAffected, true);
}

bool PreparedStatement::runOnce(const QVariantList& values, qint64* rowsAffected, bool failsAlone)
{
    Connection& c = d->connection;
    if (rowsAffected)
        *rowsAffected = 0;
    // The server is sent the text with its values in one round trip each
    // time: as fast as running a statement it keeps, and never a plan made
    // before a table changed.
    if (c.dialect() == Dialect::Postgres) {
        if (!c.select(d->query, d->sql, values))
            return false;
        if (rowsAffected)
            *rowsAffected = d->query.numRowsAffected();
        return true;
    }
    // A connection closed or opened anew since has another session name
    // (none while closed).
    if (d->compiledOn.isEmpty() || d->compiledOn != c.sessionName()) {
        d->compiledOn.clear();
        c.clearErrors();
        if (!c.ensureOpen()) {
            if (c.errors().isEmpty())
                c.addStatementError(
                    AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena.")));
            return false;
        }
        if (!c.prepareStatement(d->query, d->sql))
            return false;
        d->compiledOn = c.sessionName();
    }
    return c.runPrepared(d->query, d->sql, values, failsAlone, rowsAffected);
}

QSqlQuery& PreparedStatement::rows()
{
    return d->query;
}

const QString& PreparedStatement::sql() const
{
    return d->sql;
}

} // namespace vrk::ado
