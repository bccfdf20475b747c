/*
 * Defines the tables for the terminals' documents and the warehouse stock, and builds the views
 * that total and compare them. The web tables are derived from the working ones by adding the firm
 * to the columns and the key, so both shapes change together. The document view is one query text
 * with a web switch, which has to match the database it runs on. Each view function builds its
 * SELECT and hands it to KreirajView, whose result it returns. The views read these tables and
 * others such as Stanje, Artikli and Partneri.
 */
#include "db/template/ReceivingTables.h"

#include "db/SirinaObjekta.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::db::templates {

// PrijemID is not generated here, so the writer must bring a number that is free. A column added
// here also reaches the web copy through saFirmom.
TableDef prijemTable()
{
    // Naslov and Opis are what the print and the export show of a document.
    return TableDef(QStringLiteral("Prijem"))
        .integer(QStringLiteral("PrijemID")).notNull()
        .text(QStringLiteral("Tip"), 1)
        .integer(QStringLiteral("Status")).defaultValue(0)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Partner"), 8)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("BrFakture"), 20)
        .date(QStringLiteral("DatumFakture"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .text(QStringLiteral("Kalkulacija"), 20)
        .text(QStringLiteral("Dokument"), 20)
        .integer(QStringLiteral("Broj"))
        .text(QStringLiteral("Naslov"), 50)
        .text(QStringLiteral("Opis"), 255)
        .primaryKey({QStringLiteral("PrijemID")});
}

TableDef prijemStTable()
{
    // An empty discount is allowed: the terminal may give none.
    return TableDef(QStringLiteral("PrijemSt"))
        .integer(QStringLiteral("PrijemID")).notNull()
        .integer(QStringLiteral("PrijemStID")).notNull()
        .integer(QStringLiteral("Sifra"))
        .text(QStringLiteral("Barkod"), 20)
        .text(QStringLiteral("SKU"), 30)
        .money(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("Rabat"))
        .integer(QStringLiteral("Broj"))
        .money(QStringLiteral("Stopa"))
        .primaryKey({QStringLiteral("PrijemID"), QStringLiteral("PrijemStID")});
}

TableDef lagerWmsTable()
{
    // Location and item form the key, so the comparison view finds at most one row here for each
    // pair and its join cannot multiply rows.
    return TableDef(QStringLiteral("LagerWMS"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .primaryKey({QStringLiteral("Objekat"), QStringLiteral("Sifra")});
}

QList<TableDef> receivingTables()
{
    return {prijemTable(), prijemStTable(), lagerWmsTable()};
}

namespace receiving_tables {

// A working table's shape with the firm beside its key.
TableDef saFirmom(const TableDef& izvor)
{
    // Only the name, the columns and the key columns are taken over. An index, foreign key or key
    // name added to a source table would not reach the web copy.
    TableDef t(izvor.name());
    for (const ColumnDef& c : izvor.columns())
        t.column(c);
    t.text(QStringLiteral("Firma"), 10).notNull().defaultValue(QString());
    // The firm is put first in the key: PrijemSt's key becomes Firma, PrijemID, PrijemStID.
    return t.primaryKey(QStringList{QStringLiteral("Firma")} + izvor.primaryKeyColumns());
}

} // namespace receiving_tables

QList<TableDef> webReceivingTables()
{
    return {receiving_tables::saFirmom(prijemTable()), receiving_tables::saFirmom(prijemStTable())};
}

QString prijemZaDanSelect(const ado::Connection& con, bool web)
{
    const bool pg = con.dialect() == ado::Dialect::Postgres;
    // On the web side a document number is unique only within a firm. Without this condition
    // document 15 of one firm would also pick up the totals of another firm's document 15.
    const QString firma = web ? QStringLiteral(" AND s.Firma = h.Firma") : QString();
    // Each line is rounded before the sum. Quantity 3 at price 10 with discount 15 gives 3 * 10 *
    // 85 / 100 = 25.5; a null discount counts as 0 and gives 30.
    const QString linije = QStringLiteral(
        "SELECT PrijemID%1, round_he(COALESCE(Kolicina, 0) * COALESCE(Cena, 0) * (100 - COALESCE(Rabat, 0)) / 100, 4) "
        "AS Vrednost FROM PrijemSt").arg(web ? QStringLiteral(", Firma") : QString());
    // Lines are totalled per document before the heads are joined, so the outer query meets at
    // most one totals row per head.
    const QString zbir = QStringLiteral("SELECT PrijemID%1, COUNT(*) AS Stavki, SUM(Vrednost) AS Vrednost FROM (%2) l "
                                        "GROUP BY PrijemID%1")
                             .arg(web ? QStringLiteral(", Firma") : QString(), linije);
    // Both forms drop the time of day; the second keeps a date-time value, with 14:20 becoming
    // 00:00:00.
    const QString dan = pg ? QStringLiteral("CAST(h.Datum AS DATE)") : QStringLiteral("DATETIME(DATE(h.Datum))");
    const QString dodatak = web ? QStringLiteral(", h.Status, h.Firma") : QString();
    // MAX merely carries the single total through the grouping, and unlike SUM it would not grow
    // if the partner join matched several rows. The left joins keep a document without lines, with
    // 0 amounts, or without a known partner. The extra web columns fill %2 in both the select list
    // and GROUP BY, which must agree.
    return QStringLiteral(
               "SELECT p.NazivFirme, h.Partner, h.PrijemID, h.Objekat AS Putnik, %1 AS Datum, "
               "COALESCE(MAX(s.Stavki), 0) AS Stavki, round_he(COALESCE(MAX(s.Vrednost), 0), 4) AS Iznos, "
               "round_he(COALESCE(MAX(s.Vrednost), 0), 4) AS IznosBez, 0 AS Porez%2 "
               "FROM Prijem h LEFT JOIN (%3) s ON s.PrijemID = h.PrijemID%4 LEFT JOIN Partneri p ON p.Partner = h.Partner "
               "GROUP BY p.NazivFirme, h.Partner, h.PrijemID, h.Objekat, h.Datum%2")
        .arg(dan, dodatak, zbir, firma);
}

bool kreirajPrijemZaDan(ado::Connection& con, bool web)
{
    // The flag picks the view's name and its columns together; with web set, the tables must have
    // Firma.
    return ModSQLBuild::KreirajView(web ? QStringLiteral("PrijemZaDan") : QStringLiteral("KupciZaDanPoruceno"),
                                    prijemZaDanSelect(con, web), &con);
}

bool kreirajNajaveZaDan(ado::Connection& con)
{
    const bool pg = con.dialect() == ado::Dialect::Postgres;
    const QString dan = pg ? QStringLiteral("CAST(h.Datum AS DATE)") : QStringLiteral("DATETIME(DATE(h.Datum))");
    // Rounding comes after the sum here: three lines worth 0.333 each total 0.999 and show as
    // 1.00, where rounding each line first would give 0.99. An announcement without lines stays,
    // with both amounts 0.
    const QString sql = QStringLiteral(
        "SELECT h.Broj, h.Dokument, h.Objekat, h.Partner, %1 AS Datum, h.Status, "
        "round_he(COALESCE(SUM(COALESCE(s.Najavljeno, 0) * COALESCE(s.Cena, 0)), 0), 2) AS IznosNajavljeno, "
        "round_he(COALESCE(SUM(COALESCE(s.Kolicina, 0) * COALESCE(s.Cena, 0)), 0), 2) AS IznosPrimljeno "
        "FROM Najava0 h LEFT JOIN NajavaSt s ON s.Broj = h.Broj "
        "GROUP BY h.Broj, h.Dokument, h.Objekat, h.Partner, h.Datum, h.Status").arg(dan);
    return ModSQLBuild::KreirajView(QStringLiteral("NajaveZaDan"), sql, &con);
}

bool kreirajPresaleLagerWms(ado::Connection& con)
{
    // UNION removes duplicates, so a pair held by both tables is listed once. Stock of 12 in
    // Stanje with no LagerWMS row gives a difference of 12; 5 only in LagerWMS gives -5. An item
    // missing from Artikli still appears, with null code and name.
    const QString sql = QStringLiteral(
        "SELECT k.Objekat, a.Artikal, k.Sifra, a.NazivArtikla, COALESCE(s.Zalihe, 0) AS StanjeVRK, "
        "COALESCE(l.Kolicina, 0) AS StanjeWMS, COALESCE(s.Zalihe, 0) - COALESCE(l.Kolicina, 0) AS Razlika "
        "FROM (SELECT Objekat, Sifra FROM Stanje UNION SELECT Objekat, Sifra FROM LagerWMS) k "
        "LEFT JOIN Stanje s ON s.Objekat = k.Objekat AND s.Sifra = k.Sifra "
        "LEFT JOIN LagerWMS l ON l.Objekat = k.Objekat AND l.Sifra = k.Sifra "
        "LEFT JOIN Artikli a ON a.Sifra = k.Sifra");
    return ModSQLBuild::KreirajView(QStringLiteral("PresaleLagerWMS"), sql, &con);
}

} // namespace vrk::db::templates
