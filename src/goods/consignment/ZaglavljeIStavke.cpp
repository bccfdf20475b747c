/*
 * Runs the SQL for header-and-line table pairs, with table names and the key column taken from a
 * Tabele and placed into the statement text. Creating and deleting each hold one transaction, and
 * on failure hand the connection's error text back in `why`.
 */
#include "goods/consignment/ZaglavljeIStavke.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods::zaglavlje {

bool postoje(ado::Connection& con, const Tabele& t)
{
    return MojModul::PostojiTabela(t.zaglavlje.name(), &con) && MojModul::PostojiTabela(t.stavke.name(), &con);
}

bool kreiraj(ado::Connection& con, const Tabele& t, QString& why)
{
    ado::Transaction tr(con);
    // Asked before the tables are created: afterwards the header would be found each time and
    // prviRedovi would not be inserted.
    const bool novo = tr.isActive() && !db::catalogHasRelation(con, t.zaglavlje.name(), db::RelationKind::TableOrView);
    bool ok = tr.isActive() && db::createTableIfMissing(con, t.zaglavlje) && db::createTableIfMissing(con, t.stavke);
    if (ok && novo)
        for (const db::TemplateRow& r : t.prviRedovi)
            ok = ok && con.execute(r.sql, r.params);
    if (!ok || !tr.commit()) {
        why = con.lastErrorText();
        tr.rollback();
        return false;
    }
    return true;
}

int sledeciBroj(ado::Connection& con, const Tabele& t)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.kljuc, t.zaglavlje.name())))
        return -1;
    // MAX over an empty table still yields one row holding NULL, which gives 1; a highest number
    // of 7 gives 8.
    return !q.next() || q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
}

bool obrisi(ado::Connection& con, const Tabele& t, int broj, QString& why)
{
    ado::Transaction tr(con);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?");
    // Lines go before their header, and || stops at the first failure, so the commit is reached
    // only after both deletes.
    if (!tr.isActive() || !con.execute(sql.arg(t.stavke.name(), t.kljuc), {broj})
        || !con.execute(sql.arg(t.zaglavlje.name(), t.kljuc), {broj}) || !tr.commit()) {
        why = con.lastErrorText();
        tr.rollback();
        return false;
    }
    return true;
}

bool otvori(ado::Connection& con, ado::Recordset& rs, const QString& tabela, const QString& upit, const QString& uslov,
            const QVariantList& parametri, const QString& ponovo, QString& why)
{
    rs.close();
    rs.setUniqueTable(tabela);
    // The resync query shares `upit` with the opening one, so both return the same columns and
    // only the condition differs.
    rs.setResyncCommand(upit + ponovo);
    rs.setUpdateResync(15);
    if (!rs.open(upit + uslov, con, ado::CursorType::Static, ado::LockType::Optimistic, parametri)) {
        why = rs.lastError().description;
        return false;
    }
    return true;
}

} // namespace vrk::goods::zaglavlje
