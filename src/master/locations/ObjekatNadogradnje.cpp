/*
 * Two upgrades of table Objekat, for profit centres and for the third VAT rate. Both read the
 * catalog's column list once, stop with a message in why when that list is empty, and decide from
 * it what has to be done. The column that marks an upgrade as done also keeps its data from being
 * filled again.
 */
#include "master/locations/ObjekatNadogradnje.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SirinaObjekta.h"
#include "platform/ado/Connection.h"

namespace vrk::master {

namespace {

bool dodajKolonu(ado::Connection& con, const QStringList& ima, const db::ColumnDef& kolona)
{
    // A column already there counts as success, so callers can chain calls and go on after each
    // true.
    if (MojModul::PostojiPolje(ima, kolona.name))
        return true;
    return con.execute(db::addColumnSql(QStringLiteral("Objekat"), kolona, con.dialect()));
}

} // namespace

bool ObjekatPrCentar(ado::Connection& con, QString& why)
{
    const QStringList ima = db::catalogColumns(con, QStringLiteral("Objekat"));
    if (ima.isEmpty()) {
        why = QStringLiteral("Tabela Objekat ne postoji.");
        return false;
    }
    if (MojModul::PostojiPolje(ima, QStringLiteral("PrCentar")))
        return true;
    // The order matters: the column must exist before the UPDATE names it, and the head office is
    // inserted after the UPDATE, so a row added here does not name itself as its own centre.
    return dodajKolonu(con, ima, db::ColumnDef::text(QStringLiteral("PrCentar"), db::kSirinaObjekta))
           && con.execute(QStringLiteral("UPDATE Objekat SET PrCentar = '000'"))
           && con.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) "
                                         "SELECT '000', 'Centrala', 11, 0 WHERE NOT EXISTS "
                                         "(SELECT 1 FROM Objekat WHERE Objekat = '000')"));
}

bool ObjekatTrecaStopa(ado::Connection& con, QString& why)
{
    const QStringList ima = db::catalogColumns(con, QStringLiteral("Objekat"));
    if (ima.isEmpty()) {
        why = QStringLiteral("Tabela Objekat ne postoji.");
        return false;
    }
    // The accounts are made once, when the revenue column comes; later
    // changes of the users stay.
    const bool vecIma = MojModul::PostojiPolje(ima, QStringLiteral("RealizacijaSs"));
    for (const char* ime : {"RealizacijaSs", "RabatSs", "RabatExSs"})
        if (!dodajKolonu(con, ima, db::ColumnDef::text(QLatin1String(ime), 10)))
            return false;
    // Without a lower-rate revenue column there is nothing to derive from, and the new columns
    // stay as they were added.
    if (vecIma || !MojModul::PostojiPolje(ima, QStringLiteral("RealizacijaNs")))
        return true;
    // Blank accounts are no accounts: they give no third-rate account either.
    const bool imaRabatNs = MojModul::PostojiPolje(ima, QStringLiteral("RabatNs"));
    const QString rabat = imaRabatNs ? QStringLiteral(
                                           ", RabatSs = CASE WHEN RTRIM(RabatNs) <> '' THEN "
                                           "SUBSTR(RTRIM(RabatNs), 1, LENGTH(RTRIM(RabatNs)) - 1) || '15' ELSE RabatSs END")
                                     : QString();
    // The WHERE also limits the discount: a row with RabatNs but a blank or null RealizacijaNs
    // keeps its RabatSs. RabatExSs gets no value here.
    return con.execute(QStringLiteral("UPDATE Objekat SET RealizacijaSs = "
                                      "SUBSTR(RTRIM(RealizacijaNs), 1, LENGTH(RTRIM(RealizacijaNs)) - 1) || '15'%1 "
                                      "WHERE RTRIM(RealizacijaNs) <> ''")
                           .arg(rabat));
}

} // namespace vrk::master
