/*
 * Picks the production tables out of the working template by name, creates them in a book that
 * lacks them, and adds the columns and views built on them. Two routes lead to the work-order
 * tables: KreirajRNaloge makes them together with a seed order in one transaction, while an
 * upgrade step adds the absent ones to a book that already has RNalog. Both ask the catalogue
 * table by table, so a table that exists is left as it is. The norm prices are filled at the
 * moment their columns are added, which keeps a repeated run from writing over prices changed
 * since.
 */
#include "production/engine/ProizvodnjaTabele.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/TemplateUpgrade.h"
#include "db/Views.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::production {

namespace {

// The result follows the order of the names asked for, not the template's, and callers create the
// tables in that order. A name the template does not declare adds nothing and raises no error, so
// a misspelt name shows up as a shorter list.
QList<db::TableDef> poImenu(const QStringList& imena)
{
    QList<db::TableDef> out;
    const QList<db::TableDef> sve = db::templates::productionTables();
    for (const QString& ime : imena)
        for (const db::TableDef& t : sve)
            if (t.name().compare(ime, Qt::CaseInsensitive) == 0)
                out << t;
    return out;
}

// The price columns of the norms: the planned price from the product's
// purchase price, the selling price with VAT from its price and the one
// without VAT from that through the product's tariff.
bool ceneNormativa(ado::Connection& con, QString& why)
{
    const QString normativ = QStringLiteral("Normativ");
    // A book without norms has nothing to fill, which counts as success and lets the upgrade go
    // on.
    if (!db::catalogHasRelation(con, normativ, db::RelationKind::Table))
        return true;
    // The column list is read once, before anything is added, so both tests below judge the table
    // as it stood at the start.
    const QStringList ima = db::catalogColumns(con, normativ);
    const auto nema = [&ima](const char* k) { return !ima.contains(QLatin1String(k), Qt::CaseInsensitive); };
    bool ok = true;
    // The fill runs just when the column was absent. Products that have no item in Artikli are not
    // matched by the UPDATE and keep the default 0.
    if (nema("PlCena"))
        ok = db::addColumnIfMissing(con, normativ, db::ColumnDef::money(QStringLiteral("PlCena")).byDefault(0))
             && con.execute(QStringLiteral("UPDATE Normativ SET PlCena = round_he(a.NabCena, 4) FROM Artikli a "
                                           "WHERE Normativ.SifraProizvoda = a.Sifra"));
    // The order of the two updates matters, because Cena is worked out from the CenaSaPdv written
    // just before it. An item priced 120.00 with a rate of 20 gives CenaSaPdv 120.00 and Cena 120
    // / 1.20 = 100.0000. The divisor 100.0 keeps a whole-number rate from being cut to 0 in the
    // division. An item whose tariff is not in Tarife falls out of the join, so its Cena is not
    // set here.
    if (ok && nema("CenaSaPdv"))
        ok = db::addColumnIfMissing(con, normativ, db::ColumnDef::money(QStringLiteral("CenaSaPdv")).byDefault(0))
             && db::addColumnIfMissing(con, normativ, db::ColumnDef::money(QStringLiteral("Cena")).byDefault(0))
             && con.execute(QStringLiteral("UPDATE Normativ SET CenaSaPdv = round_he(a.Cena, 2) FROM Artikli a "
                                           "WHERE Normativ.SifraProizvoda = a.Sifra"))
             && con.execute(QStringLiteral("UPDATE Normativ SET Cena = round_he(Normativ.CenaSaPdv / "
                                           "(1 + t.ZbirnaStopa / 100.0), 4) FROM Artikli a JOIN Tarife t "
                                           "ON a.Tarifa = t.Tarifa WHERE Normativ.SifraProizvoda = a.Sifra"));
    if (!ok)
        why = con.lastErrorText();
    return ok;
}

} // namespace

QList<db::TableDef> tabeleNormativa()
{
    return poImenu({QStringLiteral("Normativ"), QStringLiteral("NormativMatSpec"), QStringLiteral("NormativRezSpec"),
                    QStringLiteral("RezTrosak"), QStringLiteral("Sastav"), QStringLiteral("SastavSt")});
}

QList<db::TableDef> tabeleRadnihNaloga()
{
    return poImenu({QStringLiteral("RNalog"), QStringLiteral("RNalog1"), QStringLiteral("RNalogR"),
                    QStringLiteral("RNalogProizvod"), QStringLiteral("RNalogDan")});
}

QString porukaKreiranihNaloga()
{
    return QStringLiteral("Tabele za obradu radnih naloga kreirane. Ponovo udjite u ovu opciju");
}

// The flag ok carries the state through the whole method: once it is false, no further table, seed
// order or commit is tried, and the closing branch rolls back.
bool KreirajRNaloge(ado::Connection& con)
{
    con.clearErrors();
    ado::Transaction t(con);
    bool ok = t.isActive();
    for (const db::TableDef& tabela : tabeleRadnihNaloga()) {
        if (!ok)
            break;
        // A book that has the older tables gets only the later ones.
        if (db::catalogHasRelation(con, tabela.name(), db::RelationKind::Table))
            continue;
        // The assignment inside the condition is intended. The break leaves just the loop over one
        // table's statements; the test of ok at the top of the outer loop then stops the rest.
        for (const QString& sql : tabela.createStatements(con.dialect()))
            if (!(ok = con.execute(sql)))
                break;
    }
    // The seed order: its finished goods go to "02", unlike a new order's.
    ok = ok
         && con.execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Magacin, Objekat, Sifra) "
                                       "VALUES (1, '0000', '001', '03', '02', 0)"))
         && t.commit();
    if (!ok) {
        // The text is taken before the rollback, which runs on the same connection and could
        // replace the last error.
        const QString opis = con.lastErrorText();
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("KreirajRNaloge"), -1, opis, true, false, nullptr);
        con.clearErrors();
    }
    return ok;
}

bool napraviPogledeNaloga(ado::Connection& con)
{
    // The product of an order's line: its own, or that of a collective
    // order's product row; the ordered quantity likewise.
    const QString dan = QStringLiteral(
        "SELECT r.Broj, r.RNalog, r.Datum, r.Sifra, a.NazivArtikla, a.Jm AS JM, r.Naruceno, r.Kolicina, r.Status, "
        "r.Magacin, r.Objekat FROM RNalog r LEFT JOIN Artikli a ON a.Sifra = r.Sifra");
    // Orders without material lines do not appear, owing to the inner join, while a material
    // missing from Artikli still shows, with an empty name and unit.
    const QString materijal = QStringLiteral(
        "SELECT r.Broj, r.RNalog, r.Datum, r.Status, r.Sifra AS Proizvod, m.Sifra, a.Artikal, a.NazivArtikla, "
        "a.Jm AS JM, m.Magacin, m.Norma, m.Kolicina, m.Cena FROM RNalog r INNER JOIN RNalog1 m ON m.Broj = r.Broj "
        "LEFT JOIN Artikli a ON a.Sifra = m.Sifra");
    // What the order asks of each material at the requisition's warehouse.
    const QString trebovanja = QStringLiteral(
        "SELECT s.Protokol AS Broj, s.RedBroj, s.Sifra, a.NazivArtikla AS Naziv, a.Jm, "
        "(SELECT COALESCE(SUM(m.Kolicina), 0) FROM RNalog1 m INNER JOIN RNalog n ON n.Broj = m.Broj "
        "WHERE n.RNalog = r.RNalog AND m.Sifra = s.Sifra AND m.Magacin = r.Objekat) AS Norma, s.Izlaz "
        "FROM RobnoStavke s INNER JOIN Robno r ON r.Protokol = s.Protokol LEFT JOIN Artikli a ON a.Sifra = s.Sifra "
        "WHERE r.Promena = 241");
    // COALESCE takes the first sum that is not null. Product rows of 30 and 20 for the item give
    // 50; without such rows that sum is null and the order's own Naruceno counts, say 40; with
    // neither the result is 0.
    const QString primke = QStringLiteral(
        "SELECT s.Protokol AS Broj, s.RedBroj, s.Sifra, a.NazivArtikla AS Naziv, a.Jm, "
        "COALESCE((SELECT SUM(p.Naruceno) FROM RNalogProizvod p INNER JOIN RNalog n ON n.Broj = p.RNalogId "
        "WHERE n.RNalog = r.RNalog AND p.Sifra = s.Sifra), (SELECT SUM(n.Naruceno) FROM RNalog n "
        "WHERE n.RNalog = r.RNalog AND n.Sifra = s.Sifra), 0) AS Naruceno, s.Ulaz "
        "FROM RobnoStavke s INNER JOIN Robno r ON r.Protokol = s.Protokol LEFT JOIN Artikli a ON a.Sifra = s.Sifra "
        "WHERE r.Promena = 122");
    // The chain stops at the first view that fails, so the ones after it are not attempted.
    return ModSQLBuild::KreirajView(QStringLiteral("RNaloziDan"), dan, &con)
           && ModSQLBuild::KreirajView(QStringLiteral("RNaloziMaterijal"), materijal, &con)
           && ModSQLBuild::KreirajView(QStringLiteral("RNalogTrebovanja"), trebovanja, &con)
           && ModSQLBuild::KreirajView(QStringLiteral("RNalogPrimke"), primke, &con);
}

bool dodajKoeficijent(ado::Connection& con)
{
    const QString st = QStringLiteral("SastavSt");
    if (db::catalogColumns(con, st).contains(QStringLiteral("Koeficijent"), Qt::CaseInsensitive))
        return true;
    return db::addColumnIfMissing(con, st, db::ColumnDef::money(QStringLiteral("Koeficijent")).byDefault(0));
}

QList<db::UpgradeStep> proizvodnjaUpgradeSteps()
{
    db::UpgradeStep cene;
    cene.name = QStringLiteral("Proizvodnja.CeneNormativa");
    cene.run = ceneNormativa;
    // The collective and daily orders' tables come to a book that has the
    // work orders; one without them gets all five when the orders open.
    db::UpgradeStep zbirni;
    zbirni.name = QStringLiteral("Proizvodnja.ZbirniNalozi");
    zbirni.run = [](ado::Connection& con, QString& why) {
        if (!db::catalogHasRelation(con, QStringLiteral("RNalog"), db::RelationKind::Table))
            return true;
        for (const db::TableDef& t : tabeleRadnihNaloga()) {
            // Skipping what exists lets a repeated run carry on with the tables still absent.
            if (db::catalogHasRelation(con, t.name(), db::RelationKind::Table))
                continue;
            for (const QString& sql : t.createStatements(con.dialect()))
                if (!con.execute(sql)) {
                    // The reason is kept at the first failing statement, before anything else can
                    // run on the connection and change it.
                    why = con.lastErrorText();
                    return false;
                }
        }
        return true;
    };
    // The step for missing tables stands ahead of the price step, which passes over a book that
    // has no Normativ.
    return {db::missingTablesStep(QStringLiteral("Proizvodnja.Normativi"), tabeleNormativa()), cene, zbirni};
}

} // namespace vrk::production
