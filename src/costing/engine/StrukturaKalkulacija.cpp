/*
 * Brings older costing tables up to the columns the editor reads: the header tables KalkMP0 and
 * Kalk0, and the line tables KalkMP and Kalk. The functions compare the catalog's column list with
 * the wanted one and add only the difference, so a repeated run finds the columns in place and
 * adds nothing. Header columns that have a default also get it written into the rows already
 * there. The storno link can be added with the other header columns or alone, as an upgrade step.
 */
#include "costing/engine/StrukturaKalkulacija.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "goods/posting/VezaStorna.h"
#include "platform/ado/Connection.h"

namespace vrk::costing {

namespace {

using db::ColumnDef;

// Returns false in every case, so a caller can write "return neuspeh(...)" or "commit() ||
// neuspeh(...)" and hand over the connection's last error in the same statement.
bool neuspeh(ado::Connection& con, QString* greska)
{
    if (greska)
        *greska = con.lastErrorText();
    return false;
}

} // namespace

bool DopuniZaglavljaKalkulacija(ado::Connection& con, bool saPdv2, bool saPdv3, QString* greska)
{
    QList<ColumnDef> kolone = {ColumnDef::text(QStringLiteral("Opis"), 50), ColumnDef::integer(QStringLiteral("Operater")),
                               ColumnDef::timestamp(QStringLiteral("SysDatum"))};
    // The rate columns get no default and stay NULL on old rows; only the amounts start at 0.
    if (saPdv2)
        kolone << ColumnDef::money(QStringLiteral("StopaPDV2")) << ColumnDef::money(QStringLiteral("IznosPDV2")).byDefault(0);
    if (saPdv3)
        kolone << ColumnDef::money(QStringLiteral("StopaPDV3")) << ColumnDef::money(QStringLiteral("IznosPDV3")).byDefault(0);
    ado::Transaction t(con);
    if (!t.isActive())
        return neuspeh(con, greska);
    kolone << ColumnDef::integer(goods::kolonaVezeStorna()).byDefault(0);
    for (const char* ime : {"KalkMP0", "Kalk0"}) {
        const QString tabela = QLatin1String(ime);
        // A book may have just one of the two tables; a missing one is passed over and is no
        // failure.
        if (!MojModul::PostojiTabela(tabela, &con))
            continue;
        const QStringList postoje = db::catalogColumns(con, tabela);
        for (const ColumnDef& k : kolone) {
            if (MojModul::PostojiPolje(postoje, k.name))
                continue;
            // Only columns absent from the catalog list get this far, so the UPDATE below never
            // touches a column that was there before the run.
            if (!db::addColumnIfMissing(con, tabela, k))
                return neuspeh(con, greska);
            // Rows written before the column existed carry no amount.
            if (k.defaultValue.isValid()
                && !con.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(tabela, k.name)))
                return neuspeh(con, greska);
        }
    }
    return t.commit() || neuspeh(con, greska);
}

bool DodajVezuStorna(ado::Connection& con, QString* greska)
{
    const ColumnDef kolona = ColumnDef::integer(goods::kolonaVezeStorna()).byDefault(0);
    for (const char* ime : {"KalkMP0", "Kalk0"}) {
        const QString tabela = QLatin1String(ime);
        if (!MojModul::PostojiTabela(tabela, &con))
            continue;
        // The presence test also guards the UPDATE: once the column exists, links already stored
        // are left as they are.
        if (MojModul::PostojiPolje(db::catalogColumns(con, tabela), kolona.name))
            continue;
        if (!db::addColumnIfMissing(con, tabela, kolona)
            || !con.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(tabela, kolona.name)))
            return neuspeh(con, greska);
    }
    return true;
}

db::UpgradeStep vezaStornaStep()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("Kalkulacija.") + goods::kolonaVezeStorna();
    // The step hands its error text over by reference, while DodajVezuStorna takes a pointer that
    // may be null.
    s.run = [](ado::Connection& con, QString& why) { return DodajVezuStorna(con, &why); };
    return s;
}

bool DopuniStavkeKalkulacija(ado::Connection& con, const QString& tabela, QString* greska)
{
    // Only the two line tables: the name is put into the statements.
    if (tabela.compare(QLatin1String("KalkMP"), Qt::CaseInsensitive) != 0
        && tabela.compare(QLatin1String("Kalk"), Qt::CaseInsensitive) != 0) {
        if (greska)
            *greska = QStringLiteral("Nepoznata tabela kalkulacija: ") + tabela;
        return false;
    }
    const QString t = tabela;
    // The header table's name is the line table's plus "0": Kalk gives Kalk0, KalkMP gives
    // KalkMP0.
    const QString t0 = tabela + QLatin1Char('0');
    ado::Transaction tr(con);
    if (!tr.isActive())
        return neuspeh(con, greska);
    const QStringList postoje = db::catalogColumns(con, t);
    if (!MojModul::PostojiPolje(postoje, QStringLiteral("KKolicina"))
        && !db::addColumnIfMissing(con, t, ColumnDef::money(QStringLiteral("KKolicina")).byDefault(0)))
        return neuspeh(con, greska);
    if (!MojModul::PostojiPolje(postoje, QStringLiteral("ProdCenaMag"))) {
        // The column is filled in the same transaction that adds it, because a later run finds it
        // present and takes the other branch, which never reads Stanje.
        if (!db::addColumnIfMissing(con, t, ColumnDef::money(QStringLiteral("ProdCenaMag")).byDefault(0)))
            return neuspeh(con, greska);
        // The stock price of the article at the costing's sending location;
        // lines without a stock row there keep 0 until the next opening.
        const QString izvor = QStringLiteral("FROM %1 k0, Stanje s WHERE k0.Broj = %2.Broj AND s.Sifra = %2.Sifra "
                                             "AND s.Objekat = k0.U_Objekat")
                                  .arg(t0, t);
        // The same source text is used twice. MAX reduces several matching stock rows to one
        // value, and over no rows it would give NULL, so EXISTS leaves those lines at their
        // default 0.
        if (!con.execute(QStringLiteral("UPDATE %1 SET ProdCenaMag = (SELECT MAX(s.Cena) %2) WHERE EXISTS (SELECT 1 %2)")
                             .arg(t, izvor)))
            return neuspeh(con, greska);
    } else if (!con.execute(QStringLiteral("UPDATE %1 SET ProdCenaMag = Cena WHERE (ProdCenaMag IS NULL OR ProdCenaMag = 0) "
                                           "AND EXISTS (SELECT 1 FROM %2 k0 WHERE k0.Broj = %1.Broj)")
                                .arg(t, t0))) {
        return neuspeh(con, greska);
    }
    return tr.commit() || neuspeh(con, greska);
}

} // namespace vrk::costing
