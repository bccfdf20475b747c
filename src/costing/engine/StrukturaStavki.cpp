/*
 * Completes the line tables KalkMP and Kalk for the costing editor: one function adds the NCena
 * column, the other fills empty article data on the lines of one costing. Both put the table name
 * straight into the SQL text, so both first pass it through poznataTabela and refuse any other
 * name. Both also look in the catalog before they change anything.
 */
#include "costing/engine/StrukturaStavki.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

namespace vrk::costing {

namespace {

bool poznataTabela(const QString& t)
{
    return t.compare(QLatin1String("KalkMP"), Qt::CaseInsensitive) == 0
           || t.compare(QLatin1String("Kalk"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool DodajPoljeNCena(ado::Connection& con, const QString& tabela)
{
    if (!poznataTabela(tabela))
        return false;
    const QStringList kolone = db::catalogColumns(con, tabela);
    // Leaving here matters because the UPDATE further down has no WHERE: on a table that already
    // has NCena it would wipe every stored purchase price.
    if (kolone.contains(QStringLiteral("NCena"), Qt::CaseInsensitive))
        return true;
    ado::Transaction tr(con);
    if (!tr.isActive())
        return false;
    if (!db::addColumnIfMissing(con, tabela, db::ColumnDef::money(QStringLiteral("NCena")).byDefault(0))
        || !con.execute(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET NCena = 0"))) {
        tr.rollback();
        return false;
    }
    return tr.commit();
}

bool DopuniNaziveStavki(ado::Connection& con, const QString& tabela, qint32 broj)
{
    if (!poznataTabela(tabela))
        return false;
    // Naziv stands for the whole group of article columns; without it there is nothing to fill,
    // which counts as success.
    if (!db::catalogColumns(con, tabela).contains(QStringLiteral("Naziv"), Qt::CaseInsensitive))
        return true;
    // Each column keeps what it holds and is cut to the width the lines
    // table gives it.
    auto izArtikla = [&tabela](const char* kolona, const char* izvor, int duzina) {
        // For Jm on Kalk this gives "Jm = COALESCE(NULLIF(Jm, ''), (SELECT SUBSTR(a.Jm, 1, 3) FROM
        // Artikli a WHERE a.Sifra = Kalk.Sifra))". A line whose article is not in Artikli ends up
        // with NULL there.
        return QStringLiteral("%1 = COALESCE(NULLIF(%1, ''), (SELECT SUBSTR(a.%2, 1, %3) FROM Artikli a "
                              "WHERE a.Sifra = %4.Sifra))")
            .arg(QLatin1String(kolona), QLatin1String(izvor))
            .arg(duzina)
            .arg(tabela);
    };
    const QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ")
                        + izArtikla("Naziv", "NazivArtikla", 100) + QStringLiteral(", ")
                        + izArtikla("Jm", "Jm", 3) + QStringLiteral(", ") + izArtikla("Artikal", "Artikal", 13)
                        + QStringLiteral(", ") + izArtikla("Barkod", "Barkod", 13)
                        + QStringLiteral(" WHERE Broj = ? AND (COALESCE(Naziv, '') = '' OR COALESCE(Jm, '') = '' "
                                         "OR COALESCE(Artikal, '') = '')");
    return con.execute(sql, {broj});
}

} // namespace vrk::costing
