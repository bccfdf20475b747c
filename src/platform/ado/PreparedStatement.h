#pragma once
// One statement sent many times with other values (a loop writing a row
// per line).  On the embedded database it is compiled once and run again
// with each row's values; on the server each run is one round trip of the
// text with its values, as Connection::execute sends it.  Every run takes
// the connection's own path: a bounded wait, the lost-connection rules, the
// lost-lock check for a change outside a transaction, errors in
// Connection::errors().

#include <QtCore/QVariant>
#include <memory>

class QSqlQuery;

namespace vrk::ado {

class Connection;

class PreparedStatement
{
public:
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    PreparedStatement(PreparedStatement&&) noexcept;

    // Values are bound in order to '?' placeholders (Connection::toDbValue).
    // rowsAffected: rows an INSERT, UPDATE or DELETE changed.  A failure
    // inside a transaction makes it fail, unless failsAlone (below).
    [[nodiscard]] bool run(const QVariantList& values, qint64* rowsAffected = nullptr);
    // The same for a row the database may refuse on purpose (a key it holds
    // already) while the caller goes on with the next: the embedded
    // database undoes a refused statement alone and its transaction goes
    // on as it was; on the server the caller runs it under a Savepoint.
    [[nodiscard]] bool runFailingAlone(const QVariantList& values, qint64* rowsAffected = nullptr);
    // The rows of the last run (forward only).
    QSqlQuery& rows();
    const QString& sql() const;

private:
    bool runOnce(const QVariantList& values, qint64* rowsAffected, bool failsAlone);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::ado
