/*
 * Reads the additional barcodes kept in Art3x, and both functions cope with a database that lacks
 * the table. OtvoriListu creates it and opens the list again, while DrugiVlasnik, which just looks
 * for another item with the same barcode, leaves the database unchanged.
 */
#include "master/barcodes/Art3xPodaci.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::master::art3x {

bool OtvoriListu(ado::Connection& con, const QString& id, ado::Recordset& rs)
{
    static const QString sql = QStringLiteral("SELECT * FROM Art3x WHERE ID = ? ORDER BY Bar_code");
    if (rs.isOpen())
        rs.close();
    if (rs.open(sql, con, ado::CursorType::Static, ado::LockType::Optimistic, {id}))
        return true;
    // 42S02 is the SQL state for a table not found; other errors are returned to the caller, with
    // no attempt to create anything.
    if (rs.lastError().sqlState != u"42S02")
        return false;
    con.clearErrors();
    if (!db::createTableIfMissing(con, db::templates::art3xTable()))
        return false;
    return rs.open(sql, con, ado::CursorType::Static, ado::LockType::Optimistic, {id});
}

std::optional<Vlasnik> DrugiVlasnik(ado::Connection& con, const QString& barkod, const QString& id)
{
    ado::Recordset rs;
    // An older database without the table has no additional barcodes.
    if (!MojModul::PostojiTabela(QStringLiteral("Art3x"), &con))
        return std::nullopt;
    // The left join keeps a barcode whose item is missing from Artikli; its name then comes from
    // plu_naziv. With several owners the first by ID is returned.
    if (!rs.open(QStringLiteral("SELECT x.ID, a.NazivArtikla, x.plu_naziv FROM Art3x x "
                                "LEFT JOIN Artikli a ON a.Artikal = x.ID "
                                "WHERE x.Bar_code = ? AND x.ID <> ? ORDER BY x.ID"),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {barkod, id})
        || rs.eof())
        return std::nullopt;
    Vlasnik v;
    v.artikal = rs.value(0).toString();
    v.naziv = rs.isNull(QStringLiteral("NazivArtikla")) ? rs.value(2).toString() : rs.value(1).toString();
    return v;
}

} // namespace vrk::master::art3x
