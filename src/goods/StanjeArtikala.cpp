/*
 * Supplies the stock list and the refresh of reserved quantities, and offers both as named
 * routines. One function builds the list's statement, so the routines for all locations and for
 * one location differ only in the filter. The refresh resets and recomputes the reservations
 * inside one transaction. The sort option is read at each call, so a change of it takes effect
 * without registering again.
 */
#include "goods/StanjeArtikala.h"

#include "core/settings/Opcije.h"
#include "goods/GoodsServices.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

namespace vrk::goods {

// The inner join leaves out articles without a stock row. The caller must bind exactly one value
// when saObjektom is true and none when it is false.
QString upitStanja(bool saObjektom, bool poSifri)
{
    QString sql = QStringLiteral(
        "SELECT Artikli.Artikal, Artikli.Barkod, Artikli.Sifra, Stanje.Objekat, Artikli.ISBN, Artikli.NazivArtikla, "
        "Artikli.JM, Stanje.Cena, Stanje.Zalihe, Stanje.Rezervacija, Artikli.Tip, Artikli.Grupa, Artikli.Kategorija, "
        "Artikli.Dobavljac, Artikli.SifraKodDobavljaca FROM Artikli INNER JOIN Stanje ON Artikli.Sifra = Stanje.Sifra");
    if (saObjektom)
        sql += QStringLiteral(" WHERE Stanje.Objekat = ?");
    sql += poSifri ? QStringLiteral(" ORDER BY Stanje.Objekat, Artikli.Sifra")
                   : QStringLiteral(" ORDER BY Stanje.Objekat, Artikli.Artikal");
    return sql;
}

bool azurirajRezervacije(ado::Connection& con)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // Rows that nothing reserves any more go back to zero first; a failure
    // in the rebuild after it takes the reset back with it.
    if (!con.execute(QStringLiteral("UPDATE Stanje SET Rezervacija = 0 WHERE Rezervacija <> 0")))
        return false;
    // The EXISTS condition repeats that of the sum on purpose: without it, rows with no reserving
    // line would get NULL from SUM instead of keeping the zero just set. Two reserving lines of 3
    // and 2 for the same article and location give 5.
    const QString rebuild = QStringLiteral(
        "UPDATE Stanje SET Rezervacija = (SELECT SUM(RobnoStavke.Izlaz) FROM RobnoStavke "
        "INNER JOIN Robno ON Robno.Protokol = RobnoStavke.Protokol "
        "INNER JOIN VrstePromena ON VrstePromena.Promena = Robno.Promena "
        "WHERE VrstePromena.Zalihe = 2 AND RobnoStavke.Sifra = Stanje.Sifra AND RobnoStavke.Objekat = Stanje.Objekat) "
        "WHERE EXISTS (SELECT 1 FROM RobnoStavke INNER JOIN Robno ON Robno.Protokol = RobnoStavke.Protokol "
        "INNER JOIN VrstePromena ON VrstePromena.Promena = Robno.Promena "
        "WHERE VrstePromena.Zalihe = 2 AND RobnoStavke.Sifra = Stanje.Sifra AND RobnoStavke.Objekat = Stanje.Objekat)");
    if (!con.execute(rebuild))
        return false;
    return t.commit();
}

void registerStockRoutines()
{
    ado::ProcedureRegistry::add(QStringLiteral("StanjeUpit"), [](ado::ProcedureCall& call) {
        const QString sql = upitStanja(false, app::opcije().OpcijaPluva);
        // A caller that gives no place for rows gets success without the query being run.
        return call.rows ? call.select(sql) : true;
    });
    ado::ProcedureRegistry::add(QStringLiteral("StanjeUpitObj"), [](ado::ProcedureCall& call) {
        // The location is the routine's only parameter, whatever its name.
        QVariant objekat;
        // Without a parameter the value stays unset and is bound as an empty text, so the list is
        // still filtered by location and does not widen to all of them.
        if (!call.parameters.isEmpty())
            call.parameters.first().typedValue(objekat);
        const QString sql = upitStanja(true, app::opcije().OpcijaPluva);
        return call.rows ? call.select(sql, {objekat.toString()}) : true;
    });
    ado::ProcedureRegistry::add(QStringLiteral("AzurirajRezervacije"),
                                [](ado::ProcedureCall& call) { return azurirajRezervacije(call.connection); });
}

} // namespace vrk::goods
