// The remote web database's tables and the day views of orders.
#include "db/template/WebTables.h"

#include "db/template/ReceivingTables.h"

#include "db/SirinaObjekta.h"
#include "db/Views.h"
#include "platform/ado/Connection.h"

namespace vrk::db::templates {

namespace {

// A working table's shape with the package id in front: the package's rows
// wait on the server in the form they take in the working database.
TableDef sadrzajPaketa(const QString& ime, const TableDef& izvor)
{
    TableDef t(ime);
    t.text(QStringLiteral("Paket"), 30).notNull();
    for (const ColumnDef& c : izvor.columns())
        t.column(c);
    return t.primaryKey(QStringList{QStringLiteral("Paket")} + izvor.primaryKeyColumns());
}

TableDef radnaTabela(const QString& ime)
{
    for (const TableDef& t : retailTables())
        if (t.name() == ime)
            return t;
    return TableDef(ime);
}

} // namespace

QList<TableDef> webKalkulacijeTables()
{
    QList<TableDef> out;
    for (TableDef t : costingTables()) {
        if (t.name() == u"KalkMP0")
            out << t.integer(QStringLiteral("Status")).notNull().defaultValue(0);
        else if (t.name() == u"KalkMP")
            out << t;
    }
    return out;
}

TableDef posPaketiTable()
{
    return TableDef(QStringLiteral("pos_Paketi"))
        .text(QStringLiteral("Paket"), 30).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .timestamp(QStringLiteral("Datum"))
        .timestamp(QStringLiteral("OdDatuma"))
        .timestamp(QStringLiteral("SysDatum"))
        .yesNo(QStringLiteral("Preuzet")).defaultValue(0)
        .timestamp(QStringLiteral("DatumPreuzimanja"))
        .text(QStringLiteral("Preuzeo"), 50)
        .text(QStringLiteral("Firma"), 10)
        .primaryKey({QStringLiteral("Paket")})
        .index({QStringLiteral("Firma"), QStringLiteral("Preuzet"), QStringLiteral("Datum")});
}

QList<TableDef> posPaketTables()
{
    return {posPaketiTable(), sadrzajPaketa(QStringLiteral("pos_PaketIzlaz0"), izlaz0Table()),
            sadrzajPaketa(QStringLiteral("pos_PaketIzlaz"), izlazTable()),
            sadrzajPaketa(QStringLiteral("pos_PaketZakKasa"), radnaTabela(QStringLiteral("ZakKasa")))};
}

QList<TableDef> webTables()
{
    return QList<TableDef>{porudzbe0Table(), porudzbeTable(), kupciBlokadaTable(QStringLiteral("KupciSpec")),
                           partneriTable(), putniciTable()}
           + posPaketTables() + webKalkulacijeTables() + webReceivingTables();
}

QString kupciZaDanSelect(const ado::Connection& con, bool web)
{
    const bool pg = con.dialect() == ado::Dialect::Postgres;
    const QString kolicina = web ? QStringLiteral("Kolicina") : QStringLiteral("Poruceno");
    // Each line's base to 4 decimals; then per order and rate the summed
    // base and its VAT to the cent.  The sums are rounded once more so that
    // the embedded database's doubles carry no drift.
    const QString linije = QStringLiteral(
        "SELECT OrderID, COALESCE(Stopa, 0) AS Stopa, "
        "round_he(COALESCE(%1, 0) * COALESCE(Cijena, 0) * (100 - COALESCE(Rabat, 0) - COALESCE(RabatEx, 0)) / 100, 4) "
        "AS Osnovica FROM Porudzbe").arg(kolicina);
    const QString stope = QStringLiteral(
        "SELECT OrderID, COUNT(*) AS Stavki, SUM(Osnovica) AS Osnovica, round_he(SUM(Osnovica) * Stopa / 100, 2) AS Porez "
        "FROM (%1) l GROUP BY OrderID, Stopa").arg(linije);
    // The day as each database keeps a date, so that a bound date finds it.
    const QString dan = pg ? QStringLiteral("CAST(h.Datum AS DATE)") : QStringLiteral("DATETIME(DATE(h.Datum))");
    const QString status = web ? QStringLiteral(", h.Status") : QString();
    return QStringLiteral(
               "SELECT p.NazivFirme, h.Partner, h.OrderID, h.Putnik, %1 AS Datum, COALESCE(SUM(s.Stavki), 0) AS Stavki, "
               "round_he(COALESCE(SUM(s.Osnovica), 0) + COALESCE(SUM(s.Porez), 0), 4) AS Iznos, "
               "round_he(COALESCE(SUM(s.Osnovica), 0), 4) AS IznosBez, round_he(COALESCE(SUM(s.Porez), 0), 2) AS Porez%2 "
               "FROM Porudzbe0 h LEFT JOIN (%3) s ON s.OrderID = h.OrderID LEFT JOIN Partneri p ON p.Partner = h.Partner "
               "GROUP BY p.NazivFirme, h.Partner, h.OrderID, h.Putnik, h.Datum%2")
        .arg(dan, status, stope);
}

bool kreirajKupciZaDan(ado::Connection& con, bool web)
{
    return ModSQLBuild::KreirajView(web ? QStringLiteral("KupciZaDan") : QStringLiteral("KupciZaDanPoruceno"),
                                    kupciZaDanSelect(con, web), &con);
}

} // namespace vrk::db::templates
