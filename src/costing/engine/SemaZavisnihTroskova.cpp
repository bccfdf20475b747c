// Making, filling and upgrading the template of dependent costs.
#include "costing/engine/SemaZavisnihTroskova.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

#include <algorithm>

namespace vrk::costing {

namespace {

// Both base flags are plain bools and the customs one comes first here, while the struct declares
// OsnovPDV first; arguments given in struct order would compile and swap the two bases.
RedSemeTroskova red(int redBroj, const QString& opis, const QString& konto, const QString& kontoTrosak, bool osnovCarina,
                    bool osnovPdv, bool pdv)
{
    RedSemeTroskova r;
    r.RedBroj = redBroj;
    r.Opis = opis;
    r.Konto = konto;
    r.KontoTrosak = kontoTrosak;
    r.Aktivan = true;
    r.OsnovCarina = osnovCarina;
    r.OsnovPDV = osnovPdv;
    r.PDV = pdv;
    return r;
}

// The lower-rate import VAT row, which older templates lack.
RedSemeTroskova nizaStopa(bool novi)
{
    // The default list and the upgrade of an older template both take row 3 from here, so a new
    // and an upgraded template get the same accounts and flags.
    return red(3, QStringLiteral("PDV na uvoz niža stopa"), novi ? QStringLiteral("482917") : QStringLiteral("5332081"),
               novi ? QStringLiteral("2750") : QStringLiteral("282121"), false, false, true);
}

// Returns false so that a caller can report and leave in one statement; why may be null, and the
// connection's error text is added after a colon when there is one.
bool neuspeh(ado::Connection& con, QString* why, const QString& sta)
{
    if (why)
        *why = sta + (con.lastErrorText().isEmpty() ? QString() : QStringLiteral(": ") + con.lastErrorText());
    return false;
}

bool upisiRed(ado::Connection& con, int promena, const RedSemeTroskova& r)
{
    // A row without a second account stores NULL in KontoTrosak, not empty text.
    const QVariant kontoTrosak = r.KontoTrosak.isEmpty() ? QVariant() : QVariant(r.KontoTrosak);
    return con.execute(QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis, Konto, KontoTrosak, Aktivan, "
                                      "OsnovCarina, OsnovPDV, PDV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {promena, r.RedBroj, r.Opis, r.Konto, kontoTrosak, r.Aktivan ? 1 : 0, r.OsnovCarina ? 1 : 0,
                        r.OsnovPDV ? 1 : 0, r.PDV ? 1 : 0});
}

// The result is cleared before the query, so a failed read leaves it empty. The order by RedBroj
// matters beyond display: pripremiSemu takes the first row numbered 3 or more as the lowest such
// row.
bool citaj(ado::Connection& con, int promena, QList<RedSemeTroskova>& sema)
{
    sema.clear();
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT RedBroj, Opis, Konto, KontoTrosak, Aktivan, OsnovPDV, OsnovCarina, PDV "
                                   "FROM Ztr0 WHERE Promena = ? ORDER BY RedBroj"),
                    {promena}))
        return false;
    while (q.next()) {
        RedSemeTroskova r;
        r.RedBroj = q.value(0).toInt();
        r.Opis = MojModul::NzTekst(q.value(1));
        r.Konto = MojModul::NzTekst(q.value(2));
        r.KontoTrosak = MojModul::NzTekst(q.value(3));
        // A flag never set counts as off, the row as not offered.
        r.Aktivan = MojModul::NzDaNe(q.value(4));
        // Values are taken by position, and this SELECT lists OsnovPDV before OsnovCarina, the
        // reverse of the INSERT in upisiRed.
        r.OsnovPDV = MojModul::NzDaNe(q.value(5));
        r.OsnovCarina = MojModul::NzDaNe(q.value(6));
        r.PDV = MojModul::NzDaNe(q.value(7));
        sema << r;
    }
    return true;
}

} // namespace

QList<RedSemeTroskova> podrazumevanaSema(bool novi, const QString& kontoDobavljaci)
{
    // The first account of each pair belongs to the new chart, the second to the old one:
    // k("4340", "5112") gives 4340 when novi is true.
    auto k = [novi](const char* n, const char* s) { return QString::fromLatin1(novi ? n : s); };
    QList<RedSemeTroskova> s{
        red(1, QStringLiteral("Fakturna Vrednost"), k("4340", "5112"), QString(), true, true, false),
        red(2, QStringLiteral("PDV plaćen na uvoz"), k("48291", "533208"), k("2740", "28212"), false, false, true),
        nizaStopa(novi),
        red(4, QStringLiteral("Špedicija (bez PDV)"), kontoDobavljaci, QString(), false, false, false),
        red(5, QStringLiteral("PDV plaćen na špediciju"), kontoDobavljaci, k("2700", "28211"), false, false, true),
        red(6, QStringLiteral("Prevoz"), kontoDobavljaci, QString(), true, true, false),
        red(7, QStringLiteral("Akciza"), k("4800", "53502"), QString(), true, true, false),
        red(8, QStringLiteral("Carina"), k("48221", "533201"), QString(), false, false, false),
        red(9, QStringLiteral("Carinske takse"), k("48222", "533202"), QString(), false, false, false),
        red(10, QStringLiteral("Prelevmani"), k("48223", "533203"), QString(), false, false, false),
        red(11, novi ? QStringLiteral("Ostale takse") : QStringLiteral("Ostali troškovi"), k("48224", "5332021"),
            QString(), false, false, false)};
    if (novi)
        s << red(12, QStringLiteral("Carinsko skladištenje"), QStringLiteral("48225"), QString(), false, false, false);
    return s;
}

// Each part looks in the catalogue before it changes anything, so a repeated call on a complete
// database alters nothing. That lets it run both as an upgrade step and at the start of each
// pripremiSemu.
bool napraviTabeluSeme(ado::Connection& con, QString* why)
{
    if (!db::catalogHasRelation(con, QStringLiteral("Ztr0"), db::RelationKind::TableOrView)) {
        const QList<db::TableDef> tabele = db::templates::costingTables();
        const auto def = std::find_if(tabele.begin(), tabele.end(),
                                      [](const db::TableDef& t) { return t.name() == QLatin1String("Ztr0"); });
        // The table is built from the shared definitions in costingTables; without an entry for
        // Ztr0 there is nothing to create, and the call fails.
        if (def == tabele.end())
            return neuspeh(con, why, QStringLiteral("Tabela Ztr0 nije opisana"));
        for (const QString& sql : def->createStatements(con.dialect()))
            if (!con.execute(sql))
                return neuspeh(con, why, QStringLiteral("Tabela Ztr0 nije napravljena"));
    }
    // Books whose cost rows came before the template keep neither account
    // nor flag; the posting reads both.
    if (!db::catalogHasRelation(con, QStringLiteral("KalkZtr"), db::RelationKind::Table))
        return true;
    const QStringList kolone = db::catalogColumns(con, QStringLiteral("KalkZtr"));
    const QList<db::ColumnDef> nove{db::ColumnDef::text(QStringLiteral("KontoTrosak"), 10),
                                    db::ColumnDef::yesNo(QStringLiteral("PDV"))};
    // Names are compared without regard to case, because a server may report KontoTrosak as
    // kontotrosak and a second ADD COLUMN would then fail.
    for (const db::ColumnDef& c : nove)
        if (!kolone.contains(c.name, Qt::CaseInsensitive)
            && !con.execute(db::addColumnSql(QStringLiteral("KalkZtr"), c, con.dialect())))
            return neuspeh(con, why, QStringLiteral("Tabela KalkZtr nije dopunjena"));
    return true;
}

// Reads the rows, decides whether they need work, changes them in one transaction and reads them
// again. A failed upgrade leaves sema holding the rows of the first reading, so the caller must go
// by the return value and not by whether the list is filled.
bool pripremiSemu(ado::Connection& con, int promena, bool novi, const QString& kontoDobavljaci,
                  QList<RedSemeTroskova>& sema, QString* why)
{
    sema.clear();
    if (!napraviTabeluSeme(con, why))
        return false;
    if (!citaj(con, promena, sema))
        return neuspeh(con, why, QStringLiteral("Šema troškova nije pročitana"));
    const auto upgrade = [&]() -> bool {
        ado::Transaction t(con);
        if (!t.isActive())
            return false;
        // Once one statement fails, the short-circuit on ok skips the remaining ones, and the
        // whole change is rolled back.
        bool ok = true;
        if (sema.isEmpty()) {
            for (const RedSemeTroskova& r : podrazumevanaSema(novi, kontoDobavljaci))
                ok = ok && upisiRed(con, promena, r);
        } else {
            // Highest first, so that no number meets one not yet moved.
            QList<int> brojevi;
            // Rows 1 to 10 give the numbers 10 down to 3, which become 11 down to 4. Rows 1 and 2
            // stay, and number 3 is free for the insert that follows.
            for (const RedSemeTroskova& r : sema)
                if (r.RedBroj >= 3)
                    brojevi << r.RedBroj;
            std::sort(brojevi.begin(), brojevi.end(), std::greater<int>());
            for (int b : brojevi)
                ok = ok && con.execute(QStringLiteral("UPDATE Ztr0 SET RedBroj = ? WHERE Promena = ? AND RedBroj = ?"),
                                       {b + 1, promena, b});
            ok = ok && upisiRed(con, promena, nizaStopa(novi));
        }
        // A commit that fails is handled like a failed statement: both end in the rollback, so a
        // half-renumbered template is not kept.
        if (ok && t.commit())
            return true;
        t.rollback();
        return false;
    };
    bool treba = sema.isEmpty();
    if (!treba) {
        // An older template shows itself by a row 3 without the VAT flag. Rows 1, 2, 4 find 4
        // first and are left alone, as is a template that ends at row 2. After the upgrade row 3
        // carries the flag, so the next call does not shift the rows again.
        const auto treci = std::find_if(sema.begin(), sema.end(), [](const RedSemeTroskova& r) { return r.RedBroj >= 3; });
        treba = treci != sema.end() && treci->RedBroj == 3 && !treci->PDV;
    }
    if (!treba)
        return true;
    if (!upgrade())
        return neuspeh(con, why, QStringLiteral("Šema troškova nije dopunjena"));
    // The upgrade writes to the database and not to sema, so the new numbers and the added row
    // reach the caller through this second reading.
    if (!citaj(con, promena, sema))
        return neuspeh(con, why, QStringLiteral("Šema troškova nije pročitana"));
    return true;
}

db::UpgradeStep semaTroskovaStep()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("Kalkulacija.Ztr0");
    // The step makes the table and columns but no rows; those depend on document type, chart and
    // supplier account, which pripremiSemu is given.
    s.run = [](ado::Connection& con, QString& why) { return napraviTabeluSeme(con, &why); };
    return s;
}

} // namespace vrk::costing
