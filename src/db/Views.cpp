/*
 * Replaces views and builds the column list for copying rows between two tables. KreirajView drops
 * and creates inside one transaction, on the caller's connection or the run state's.
 * ZajednickeKolone reads the columns of both tables, on the run state's connection alone, and
 * matches them by name.
 */
#include "db/Views.h"
#include "db/RunState.h"
#include "db/Savepoint.h"
#include "db/SqlNames.h"
#include "db/TableColumns.h"
#include "platform/ado/Connection.h"

#include <QtCore/QCoreApplication>

namespace ModSQLBuild {

bool KreirajView(const QString& ime, const QString& selectTekst, vrk::ado::Connection* konekcija)
{
    vrk::ado::Connection* c = konekcija ? konekcija : vrk::db::runState().conBaza;
    if (!c || !c->ensureOpen())
        return false;
    const QString name = vrk::db::quoteName(ime, c->dialect());
    if (name.isEmpty())
        return false;
    // After a failed statement PostgreSQL refuses the rest of the transaction until a rollback to
    // a savepoint, so each step has its own and releases it only on success.
    vrk::ado::Transaction t(*c);
    if (!t.isActive())
        return false;
    {
        // A failure here (the name is a table, another view depends on it)
        // is passed over; the CREATE then tells.
        vrk::db::Savepoint drop(*c);
        if (c->execute(QStringLiteral("DROP VIEW IF EXISTS ") + name))
            drop.release();
    }
    bool created;
    {
        vrk::db::Savepoint create(*c);
        created = c->execute(QStringLiteral("CREATE VIEW %1 AS\n%2\n").arg(name, selectTekst));
        if (created)
            create.release();
    }
    // The commit runs even when the CREATE failed, so a successful DROP stands and the old view
    // does not come back.
    return t.commit() && created;
}

QString ZajednickeKolone(const QString& prvaTabela, const QString& drugaTabela)
{
    vrk::ado::Connection* c = vrk::db::runState().conBaza;
    if (!c)
        return QString();
    const QList<vrk::db::TableColumn> first = vrk::db::tableColumns(*c, prvaTabela);
    const QList<vrk::db::TableColumn> second = vrk::db::tableColumns(*c, drugaTabela);
    QCoreApplication::processEvents();
    QString list;
    for (const vrk::db::TableColumn& col : second) {
        for (const vrk::db::TableColumn& other : first) {
            if (other.name != col.name)
                continue;
            const QString quoted = vrk::db::quoteName(col.name, c->dialect());
            // The type and the counter flag tested are those of the first table's column; the
            // second table gives only the order.
            if (other.type != 128 && !other.autoIncrement && !quoted.isEmpty()
                && other.name.compare(QLatin1String("upsize_ts"), Qt::CaseInsensitive) != 0)
                list += QStringLiteral(", ") + quoted;
            break;
        }
    }
    return list.mid(1);
}

} // namespace ModSQLBuild
