/*
 * Opens and prepares the rows of table Objekat for editing. Otvori is the entry: it opens the
 * rows, calls DodajRucF when RucF is lacking and then opens them again. The remaining functions
 * work on a recordset the caller has opened and positioned; they change field values but do not
 * save the row.
 */
#include "master/locations/SifarnikObjekata.h"

#include "core/schema/Konta.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/Nadogradnja.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::master::SifarnikObjekata {

namespace {

const QString kRedovi = QStringLiteral("SELECT * FROM Objekat ORDER BY Objekat");

bool imaRucF(const ado::Recordset& rs)
{
    return MojModul::PostojiPolje(&rs, QStringLiteral("RucF"));
}

// Adds whichever of the two columns is missing, then fills both. The UPDATE overwrites the
// accounts in each row with a type below 3, so running it again would replace accounts entered by
// users; Otvori calls for it only while RucF is missing.
bool dodajKolone(ado::Connection& con, QString& why)
{
    const QStringList ima = db::catalogColumns(con, QStringLiteral("Objekat"));
    for (const char* ime : {"RucF", "RealizacF"}) {
        if (MojModul::PostojiPolje(ima, QLatin1String(ime)))
            continue;
        if (!con.execute(db::addColumnSql(QStringLiteral("Objekat"), db::ColumnDef::text(QLatin1String(ime), 10),
                                          con.dialect()))) {
            why = con.lastErrorText();
            return false;
        }
    }
    const app::Konta& k = app::konta();
    if (!con.execute(QStringLiteral("UPDATE Objekat SET RucF = ?, RealizacF = ? WHERE Tip < 3"),
                     {k.KontoMarzaVPF, k.KontoRealizacijaF})) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

} // namespace

bool DodajRucF()
{
    ado::Connection con;
    QString why;
    bool ok = con.open(db::runState().KonekcijaBaze);
    if (!ok)
        why = con.lastErrorText();
    else
        ok = izvrsiNadogradnju(con, dodajKolone, why);
    if (!ok) {
        // The number reported is the first native error of the connection, or 0 when it recorded
        // none.
        const auto& e = con.errors();
        const int broj = e.isEmpty() ? 0 : e.first().nativeCode.toInt();
        MojModul::PrijaviGresku(QStringLiteral("Objekat.ModiStruObj"), broj, why, true, true);
    }
    return ok;
}

bool Otvori(ado::Connection& con, ado::Recordset& rs, int& broj, QString& tekst)
{
    // The columns are added at most once: a table that cannot take them
    // opens without them.
    for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
        rs.close();
        if (!rs.open(kRedovi, con, ado::CursorType::Static, ado::LockType::Optimistic)) {
            broj = rs.lastError().number;
            tekst = rs.lastError().description;
            return false;
        }
        // Every kind of re-reading after a save: automatic values, conflicts,
        // updated and inserted rows.
        rs.setUpdateResync(15);
        // The order of the tests matters: DodajRucF is reached only on the first pass and only
        // without RucF. When it succeeds, the second pass reopens the rows so that SELECT * brings
        // in the new columns.
        if (imaRucF(rs) || pokusaj > 0 || !DodajRucF())
            return true;
    }
    return true;
}

bool ProfitniCentri(ado::Connection& con, ado::Recordset& rs)
{
    rs.close();
    return rs.open(QStringLiteral("SELECT Objekat AS PrCentar, Naziv FROM Objekat WHERE Tip = 11 ORDER BY Objekat"),
                   con, ado::CursorType::Static, ado::LockType::ReadOnly);
}

QString SifraCentra(const QString& stavka)
{
    return Objekat::sifraStavke(stavka);
}

// A null type counts as no profit centre. Type 2 with a blank centre gets "000", type 2 with
// centre "005" keeps it, and type 11 with "005" has it emptied.
void PraviloPrCentra(ado::Recordset& rs)
{
    if (!MojModul::PostojiPolje(&rs, QStringLiteral("PrCentar")))
        return;
    const QVariant tip = rs.value(QStringLiteral("Tip"));
    const bool centar = !tip.isNull() && tip.toInt() == 11;
    const QString pc = rs.value(QStringLiteral("PrCentar")).toString().trimmed();
    if (!centar && pc.isEmpty())
        rs.setValue(QStringLiteral("PrCentar"), QStringLiteral("000"));
    else if (centar && !pc.isEmpty())
        rs.setValue(QStringLiteral("PrCentar"), QString());
}

QVariantList ZapamtiRed(const ado::Recordset& rs)
{
    QVariantList red;
    // With no current row the list stays empty, and KopirajRed then copies nothing.
    if (rs.bof() || rs.eof())
        return red;
    for (int i = 0; i < rs.fieldCount(); ++i)
        red << rs.value(i);
    return red;
}

void KopirajRed(ado::Recordset& rs, const QVariantList& red)
{
    // Values are matched by position, so both rows must come from the same column order; the
    // shorter of the two ends the copy.
    for (int i = 0; i < rs.fieldCount() && i < red.size(); ++i) {
        const int tip = rs.field(i).type();
        // Binary columns (pictures, packed data) are not copied.
        if (tip == 128 || tip == 204 || tip == 205)
            continue;
        rs.setValue(i, red.at(i));
    }
}

} // namespace vrk::master::SifarnikObjekata
