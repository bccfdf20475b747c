// The books' own first use in a database that lacks them.
#include "vat/PDVPr.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace PDVPr {

namespace {

using vrk::db::ColumnDef;

// Adds the columns a header table lacks and sets them to 0 in its rows; a
// table without the table or with the columns keeps what it has.
bool dodajKolone(vrk::ado::Connection& con, const QString& tabela, const QList<ColumnDef>& kolone)
{
    if (!MojModul::PostojiTabela(tabela, &con))
        return true;
    const QStringList ima = vrk::db::catalogColumns(con, tabela);
    // The new columns and their zeros are committed together. A column left without its zeros
    // would be listed in ima on the next run and passed over.
    vrk::ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // Collects assignments for the columns added here only, so values in older columns are
    // untouched. If Racun0 has TipkPDV but lacks TipuPDV, the statement is "UPDATE Racun0 SET
    // TipuPDV = 0".
    QStringList nove;
    for (const ColumnDef& k : kolone) {
        if (MojModul::PostojiPolje(ima, k.name))
            continue;
        if (!vrk::db::addColumnIfMissing(con, tabela, k))
            return false;
        nove << k.name + QStringLiteral(" = 0");
    }
    if (!nove.isEmpty()
        && !con.execute(QStringLiteral("UPDATE %1 SET %2").arg(tabela, nove.join(QStringLiteral(", ")))))
        return false;
    return t.commit();
}

} // namespace

bool BazaPdvAcces(vrk::ado::Connection& con)
{
    bool ok = true;
    // The call stands left of && here and below: with ok first, one failure would short-circuit
    // all the later steps.
    for (const vrk::db::TableDef& t : vrk::db::templates::vatTables())
        ok = vrk::db::createTableIfMissing(con, t) && ok;
    const ColumnDef tipK = ColumnDef::integer(QStringLiteral("TipkPDV")).byDefault(0);
    const ColumnDef tipU = ColumnDef::integer(QStringLiteral("TipuPDV")).byDefault(0);
    const ColumnDef iznos = ColumnDef::money(QStringLiteral("IznosPDV")).byDefault(0);
    ok = dodajKolone(con, QStringLiteral("KalkMP0"), {tipK, tipU, iznos}) && ok;
    ok = dodajKolone(con, QStringLiteral("Kalk0"), {tipK, tipU, iznos}) && ok;
    ok = dodajKolone(con, QStringLiteral("Racun0"), {tipK, tipU}) && ok;
    ok = dodajKolone(con, QStringLiteral("Robno"), {tipK, tipU, iznos}) && ok;
    ok = dodajKolone(con, QStringLiteral("Izlaz0"), {tipK, tipU}) && ok;
    if (MojModul::PostojiTabela(QStringLiteral("Partneri"), &con)) {
        const QStringList p = vrk::db::catalogColumns(con, QStringLiteral("Partneri"));
        // The UPDATE names both columns, so both must exist. It fills only a NULL PIB, with at
        // most the first 13 characters of MaticniBroj; an empty text counts as present and stays.
        if (MojModul::PostojiPolje(p, QStringLiteral("PIB")) && MojModul::PostojiPolje(p, QStringLiteral("MaticniBroj")))
            ok = con.execute(QStringLiteral("UPDATE Partneri SET PIB = SUBSTR(MaticniBroj, 1, 13) "
                                            "WHERE PIB IS NULL AND MaticniBroj IS NOT NULL"))
                 && ok;
    }
    return ok;
}

bool ModiStruUraDatumi(vrk::ado::Connection& con)
{
    // Unlike the header tables above, an absent ura is reported as a failure.
    if (!MojModul::PostojiTabela(QStringLiteral("ura"), &con))
        return false;
    // DatumFakture is the later of the two columns to be added, so its presence marks the change
    // as done and keeps dates corrected since from being overwritten.
    if (MojModul::PostojiPolje(vrk::db::catalogColumns(con, QStringLiteral("ura")), QStringLiteral("DatumFakture")))
        return true;
    vrk::ado::Transaction t(con);
    if (!t.isActive()
        || !vrk::db::addColumnIfMissing(con, QStringLiteral("ura"), ColumnDef::date(QStringLiteral("DatumPrijema")))
        || !vrk::db::addColumnIfMissing(con, QStringLiteral("ura"), ColumnDef::date(QStringLiteral("DatumFakture")))
        || !con.execute(QStringLiteral("UPDATE ura SET DatumPrijema = Datum, DatumFakture = Datum")))
        return false;
    // Runs after every row has its book date and overwrites only rows with a dated goods document;
    // without the EXISTS the others would get NULL. Several documents under one Protokol give the
    // latest date: 5 March and 7 March yield 7 March.
    if (MojModul::PostojiTabela(QStringLiteral("Robno"), &con)
        && MojModul::PostojiPolje(vrk::db::catalogColumns(con, QStringLiteral("Robno")), QStringLiteral("DatumFakture"))
        && !con.execute(QStringLiteral("UPDATE ura SET DatumFakture = (SELECT MAX(r.DatumFakture) FROM Robno r "
                                       "WHERE r.Protokol = ura.Protokol) WHERE EXISTS (SELECT 1 FROM Robno r "
                                       "WHERE r.Protokol = ura.Protokol AND r.DatumFakture IS NOT NULL)")))
        return false;
    return t.commit();
}

} // namespace PDVPr
