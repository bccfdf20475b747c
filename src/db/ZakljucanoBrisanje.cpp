/*
 * Guards the deletion of a document by reading its header again inside the deleting transaction
 * and comparing it with what the user saw. The constructor opens the transaction and calls
 * procitaj; a refusal leaves its reason in m_razlog and rolls back at once. Otherwise the
 * transaction stays open for the caller's deletes, to be ended with commit or rollback.
 */
#include "db/ZakljucanoBrisanje.h"

#include "db/ExistenceTests.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

namespace {

std::function<void()>& pauza()
{
    static std::function<void()> p;
    return p;
}

bool da(const QVariant& v)
{
    return !v.isNull() && v.isValid() && v.toInt() != 0;
}

} // namespace

// On PostgreSQL the suffix locks the row read until the transaction ends, so its state cannot
// change between check and delete.
QString zakljucavanjeReda(const ado::Connection& con)
{
    return con.dialect() == ado::Dialect::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

void ZakljucanoBrisanje::setPauza(std::function<void()> p)
{
    pauza() = std::move(p);
}

ZakljucanoBrisanje::ZakljucanoBrisanje(ado::Connection& con, const VidjenaGlava& glava)
{
    // Runs before the transaction begins, so that a change committed during the pause is seen by
    // the check.
    if (pauza())
        pauza()();
    m_tr.emplace(con);
    if (!m_tr->isActive()) {
        m_razlog = QStringLiteral("Dokument nije obrisan: ") + con.lastErrorText();
        return;
    }
    procitaj(con, glava);
    if (!m_razlog.isEmpty())
        m_tr->rollback();
}

void ZakljucanoBrisanje::procitaj(ado::Connection& con, const VidjenaGlava& g)
{
    // A column that the table lacks counts as not fiscalised; naming it would make the SELECT
    // fail.
    const bool fiskal = !g.uslovFiskalizovan.isEmpty() && !g.kolonaFiskal.isEmpty()
                        && MojModul::PostojiPolje(catalogColumns(con, g.tabela), g.kolonaFiskal);
    QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                      .arg(g.kolonaKnjizeno, g.kolonaProtokol.isEmpty() ? QStringLiteral("NULL") : g.kolonaProtokol,
                           fiskal ? QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(g.uslovFiskalizovan)
                                  : QStringLiteral("0"),
                           g.tabela, g.kljuc);
    sql += zakljucavanjeReda(con);
    QSqlQuery q;
    if (!con.select(q, sql, {g.vrednost})) {
        m_razlog = QStringLiteral("Dokument nije obrisan: ") + con.lastErrorText();
        return;
    }
    if (!q.next()) {
        m_razlog = QStringLiteral("Dokument je u međuvremenu obrisan.");
        return;
    }
    const bool knjizen = da(q.value(0));
    const QVariant protokol = q.value(1);
    const bool fiskalizovan = da(q.value(2));
    // Seen unposted and now posted is refused, and so is seen with key 12 and now 15; without a
    // key column only the posted flag is compared.
    if (fiskalizovan)
        m_razlog = QStringLiteral("Dokument nije moguće brisati jer je već FISKALIZOVAN.");
    else if (knjizen && !g.knjizen)
        m_razlog = QStringLiteral("Dokument nije moguće brisati jer je u međuvremenu proknjižen.");
    else if (g.knjizen
             && (!knjizen || (!g.kolonaProtokol.isEmpty() && protokol.toLongLong() != g.protokol.toLongLong())))
        m_razlog = QStringLiteral("Dokument nije obrisan jer mu je knjiženje u međuvremenu promijenjeno.");
}

bool ZakljucanoBrisanje::commit()
{
    return dozvoljeno() && m_tr && m_tr->commit();
}

void ZakljucanoBrisanje::rollback()
{
    if (m_tr)
        m_tr->rollback();
}

} // namespace vrk::db
