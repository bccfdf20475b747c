/*
 * Brings the invoice tables of older books up to date and builds the SQL the invoice form reads
 * its heads and lines with. The upgrade functions change the database themselves and report
 * success as a bool. The statement builders touch no database: they return text and values for the
 * caller to open. The bound list, its literal twin and the re-read of one head all come from one
 * set of conditions collected in Uslovi, so they select alike. Values are bound by position, so
 * the order in which conditions are added must stay the order of the marks.
 */
#include "invoicing/documents/FakturaTabele.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/SqlLiterals.h"
#include "db/TableColumns.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "master/partners/Partner.h"

namespace vrk::invoicing {

namespace {

// Column names of a table, compared without case.
bool imaKolonu(ado::Connection& c, const QString& tabela, const QString& kolona)
{
    return db::catalogColumns(c, tabela).contains(kolona, Qt::CaseInsensitive);
}

// Returns false so that a failed step can log and leave in one statement. Callers reach it while
// their Transaction object is still alive, so the error text is read before that object's
// destructor runs.
bool prijavi(ado::Connection& c, const char* izvor)
{
    MojModul::PrijaviGresku(QLatin1String(izvor), 0, c.lastErrorText(), true, false, &c);
    return false;
}

// Adds the columns to Racun, then runs nule in the same transaction; nule comes last because it
// names the new columns. Neither caller's nule has a WHERE, so values already in those columns are
// overwritten: check that the column is missing before calling, as frmFaktura::Prikaz does for
// NabCena and IznosRabata.
bool dodajKolone(ado::Connection& c, const QList<db::ColumnDef>& kolone, const QString& nule, const char* izvor)
{
    ado::Transaction t(c);
    if (!t.isActive())
        return prijavi(c, izvor);
    for (const db::ColumnDef& k : kolone)
        if (!db::addColumnIfMissing(c, QStringLiteral("Racun"), k))
            return prijavi(c, izvor);
    if (!c.execute(nule) || !t.commit())
        return prijavi(c, izvor);
    return true;
}

} // namespace

bool DodajNabCene(ado::Connection& c)
{
    return dodajKolone(c,
                       {db::ColumnDef::money(QStringLiteral("NabCena")).byDefault(0),
                        db::ColumnDef::integer(QStringLiteral("Kategorija")).byDefault(0)},
                       QStringLiteral("UPDATE Racun SET NabCena = 0, Kategorija = 0"), "Faktura.DodajNabCene");
}

bool DodajRabatIzn(ado::Connection& c)
{
    return dodajKolone(c, {db::ColumnDef::money(QStringLiteral("IznosRabata")).byDefault(0)},
                       QStringLiteral("UPDATE Racun SET IznosRabata = 0"), "Faktura.DodajRabatIzn");
}

// Logs nothing on failure, unlike the two above. It can be run again, because a CenaSaPdv that is
// neither empty nor 0 is left alone. With Cena 9.99 and Stopa 20 a line gets 9.99 * 1.2 = 11.988.
bool DopuniCenuSaPdv(ado::Connection& c, const QString& tabela)
{
    ado::Transaction t(c);
    if (!t.isActive()
        || !db::addColumnIfMissing(c, tabela, db::ColumnDef::money(QStringLiteral("CenaSaPdv")).byDefault(0)))
        return false;
    // The table name is the form's own (Racun), never typed.
    return c.execute(QStringLiteral("UPDATE %1 SET CenaSaPdv = round_he(Cena * (1 + Stopa / 100), 4) "
                                    "WHERE CenaSaPdv IS NULL OR CenaSaPdv = 0")
                         .arg(tabela))
           && t.commit();
}

bool PopuniPlacanje(ado::Connection& c)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT COUNT(*) AS Broj FROM Placanje"), c))
        return false;
    // A single row is enough to leave the table alone, so a kind that was deleted does not come
    // back while others remain.
    if (rs.value(0).toLongLong() > 0)
        return true;
    rs.close();
    static const char* const vrste[] = {"INTERNO", "Račun", "Gotovina", "Kompenzacija", "Kredit"};
    ado::Transaction t(c);
    if (!t.isActive())
        return false;
    // The index is the stored code: INTERNO gets 0, Gotovina 2, Kredit 4. Reordering vrste would
    // change the codes written into new books.
    for (int i = 0; i < 5; ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (?, ?)"),
                       {i, QString::fromUtf8(vrste[i])}))
            return false;
    return t.commit();
}

bool CenovnikKaoTekst(ado::Connection& c, QString& why)
{
    for (const QString& tabela : {QStringLiteral("Racun0"), QStringLiteral("RacunU0")}) {
        bool celobrojna = false;
        // The three type codes excluded here count as text already. A table without the column
        // leaves celobrojna false and is skipped as well, so the step can be run again after it
        // has succeeded.
        for (const db::TableColumn& k : db::tableColumns(c, tabela))
            if (k.name.compare(QLatin1String("CenovnikID"), Qt::CaseInsensitive) == 0)
                celobrojna = k.type != 202 && k.type != 200 && k.type != 203;
        if (!celobrojna)
            continue;
        bool ok;
        // Postgres changes the type in place, and the cast keeps the code: 12 becomes '12'. The
        // other branch rebuilds the table with the same width of 10, so the two must be changed
        // together.
        if (c.dialect() == ado::Dialect::Postgres) {
            ok = c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN CenovnikID TYPE VARCHAR(10) "
                                          "USING CAST(CenovnikID AS VARCHAR(10))")
                               .arg(tabela));
        } else {
            db::TableRebuild r;
            r.table = tabela;
            r.widenText = {{QStringLiteral("CenovnikID"), 10}};
            ok = db::rebuildTable(c, r);
        }
        if (!ok) {
            why = c.lastErrorText();
            return false;
        }
    }
    return true;
}

db::UpgradeStep cenovnikTekstKorak()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("Faktura.CenovnikID");
    s.run = [](ado::Connection& c, QString& why) { return CenovnikKaoTekst(c, why); };
    return s;
}

// An empty, non-numeric or negative stored value gives the default: "" or "-1" becomes 4, or 5
// with opcijaOmra. The size check comes last and overrules a valid choice: stored "1" with 12000
// heads and a limit of 10000 opens in mode 5.
int PocetniFilter(const QString& sacuvan, bool opcijaOmra, qint64 brojFaktura, qint64 brojFakturaPrikaz)
{
    bool broj = false;
    int f = sacuvan.trimmed().toInt(&broj);
    if (!broj || f < 0)
        f = opcijaOmra ? 5 : 4;
    if (brojFakturaPrikaz < brojFaktura || f > 5)
        f = 5;
    return f;
}

QDate PrviDatumListe(ado::Connection& c, const QString& tabela0, qint32 promena, int brojDana)
{
    ado::Recordset rs;
    QDate dan;
    if (rs.open(QStringLiteral("SELECT MAX(Datum) AS Dan FROM %1 WHERE Promena = ?").arg(tabela0 + u'0'), c,
                ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {promena})
        && !rs.eof()) {
        const QVariant v = rs.value(0);
        // MAX over no rows still returns one row, holding null, so eof alone does not tell that
        // the type has no documents.
        if (!v.isNull()) {
            dan = v.toDate();
            // The date may arrive as text; its first ten characters are then read as yyyy-MM-dd
            // and a time after them is ignored.
            if (!dan.isValid())
                dan = QDate::fromString(v.toString().left(10), Qt::ISODate);
        }
    }
    // brojDana is taken off only a date that was found; the fallback is today itself.
    return dan.isValid() ? dan.addDays(-brojDana) : QDate::currentDate();
}

namespace {

// The conditions of a list in two forms: with marks and bound values for
// the list, with quoted literals for the re-read of one row (which binds
// only the key).
struct Uslovi
{
    // Each adding method appends one entry to all three lists, which keeps the marks and the
    // values paired. Add conditions only through them, and set tipBaze before datum(), since the
    // date literal depends on it.
    QStringList sql, literal;
    QVariantList vrednosti;
    int tipBaze = 1;

    void tekst(const QString& izraz, const QString& v)
    {
        sql << izraz.arg(QStringLiteral("?"));
        literal << izraz.arg(MojModul::SqlTekst(v));
        vrednosti << v;
    }
    void datum(const QString& izraz, const QDate& d)
    {
        sql << izraz.arg(QStringLiteral("?"));
        literal << izraz.arg(MojModul::SqlDatum(d, false, tipBaze));
        vrednosti << d;
    }
    void broj(const QString& izraz, qint32 b)
    {
        sql << izraz.arg(QStringLiteral("?"));
        literal << izraz.arg(b);
        vrednosti << b;
    }
    // The two-argument arg() replaces both places in one pass, so the "%1" put in for %2 survives
    // for broj() to fill. For 225 over Racun0 the result is (Racun0.Promena = ? OR Racun0.Promena
    // IN (231, 234, 235)), with 225 bound.
    void promena(const QString& h, qint32 p)
    {
        if (p == 225)
            broj(QStringLiteral("(%1.Promena = %2 OR %1.Promena IN (231, 234, 235))").arg(h, QStringLiteral("%1")), p);
        else
            broj(QStringLiteral("%1.Promena = %2").arg(h, QStringLiteral("%1")), p);
    }
};

} // namespace

UpitListe UpitListeFaktura(int mod, const QString& tabela0, qint32 promenaForme, qint32 limit, const QDate& prviDatum,
                           const QString& objekat, const FilterFakture& filter, int tipBaze)
{
    const QString h = tabela0 + u'0';
    Uslovi u;
    u.tipBaze = tipBaze;
    bool saLimitom = false;
    switch (mod) {
    // This mode ignores promenaForme and lists type 224 whatever form asks.
    case 0:
        u.broj(h + QStringLiteral(".Promena = %1"), 224);
        break;
    case 1:
        saLimitom = true;
        u.datum(h + QStringLiteral(".Datum >= %1"), prviDatum);
        u.promena(h, promenaForme);
        break;
    case 2:
        saLimitom = true;
        u.datum(h + QStringLiteral(".Datum >= %1"), prviDatum);
        u.tekst(h + QStringLiteral(".Objekat = %1"), objekat);
        u.promena(h, promenaForme);
        break;
    case 3:
        u.tekst(h + QStringLiteral(".Objekat = %1"), objekat);
        u.promena(h, promenaForme);
        break;
    case 4:
        u.promena(h, promenaForme);
        break;
    // Mode 5 and any number outside 0 to 4 land here. Empty filter fields add no condition, while
    // the date and the type are always there.
    default:
        saLimitom = true;
        u.datum(h + QStringLiteral(".Datum >= %1"), filter.OdDatuma);
        if (!filter.Centar.isEmpty())
            u.tekst(h + QStringLiteral(".Objekat IN (SELECT Objekat FROM Objekat WHERE PrCentar = %1)"), filter.Centar);
        if (!filter.Objekat.isEmpty())
            u.tekst(h + QStringLiteral(".Objekat = %1"), filter.Objekat);
        if (!filter.Partner.isEmpty()) {
            // The typed code is a prefix: its own wildcards match literally.
            QString v = filter.Partner;
            // The backslash must be doubled first, or the escapes added for % and _ would be
            // doubled too. A typed 10_5 becomes 10\_5% and matches codes beginning with exactly
            // 10_5.
            v.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
            u.tekst(h + QStringLiteral(".Partner LIKE %1 ESCAPE '\\'"), v + u'%');
        }
        if (!filter.Putnik.isEmpty())
            u.tekst(h + QStringLiteral(".Putnik = %1"), filter.Putnik);
        u.promena(h, promenaForme);
        break;
    }
    const QString glava = QStringLiteral("SELECT %1.*, Partneri.Partner AS PPartner, Partneri.NazivFirme, Partneri.PIB, "
                                         "%2 AS RegBroj FROM %1 LEFT JOIN Partneri ON %1.Partner = Partneri.Partner "
                                         "WHERE ")
                              .arg(h, master::pdvBrojKolona(QStringLiteral("Partneri")));
    UpitListe r;
    r.sql = glava + u.sql.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY Dokument");
    if (saLimitom && limit > 0)
        r.sql += QStringLiteral(" LIMIT %1").arg(limit);
    r.parametri = u.vrednosti;
    r.tekst = glava + u.literal.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY Dokument");
    if (saLimitom && limit > 0)
        r.tekst += QStringLiteral(" LIMIT %1").arg(limit);
    // Without ORDER BY or LIMIT, since one head is wanted. The other conditions are literals, so
    // Broj is the only mark; arg() acts on the last piece alone and cannot touch a %1 inside a
    // typed value.
    r.resync = glava + u.literal.join(QStringLiteral(" AND ")) + QStringLiteral(" AND %1.Broj = ?").arg(h);
    return r;
}

namespace {

// The location test stands in the ON clause of Stanje; in the WHERE it would drop the lines that
// have no stock row.
QString stavkeFakture(const QString& tabela, const QString& objekat, const QString& uslov)
{
    // Every line is listed, with the item and stock columns empty where the
    // item has no row in Artikli or no stock row at the location.
    return QStringLiteral("SELECT Artikli.Artikal AS Artikal, Artikli.Sifra AS ASifra, Artikli.Barkod AS Barkod, "
                          "Artikli.NazivArtikla AS Naziv, Artikli.Jm AS Jm, Artikli.ISBN AS KatBroj, "
                          "Artikli.SifraKodDobavljaca AS SifraKodDobavljaca, Stanje.Objekat AS sOBJ, Stanje.Sifra AS "
                          "sSifra, Stanje.Zalihe AS Zalihe, Stanje.Rezervacija AS Rezervacija, Stanje.Cena AS SCena, "
                          "t0.* FROM %1 t0 LEFT JOIN Artikli ON t0.Sifra = Artikli.Sifra LEFT JOIN Stanje ON "
                          "Stanje.Sifra = t0.Sifra AND Stanje.Objekat = %2 WHERE %3")
        .arg(tabela, objekat, uslov);
}

} // namespace

QString UpitStavkiFakture(const QString& tabela)
{
    // The location mark stands before the Broj mark in the finished text, which fixes the binding
    // order.
    return stavkeFakture(tabela, QStringLiteral("?"), QStringLiteral("t0.Broj = ?"));
}

QString ResyncStavkiFakture(const QString& tabela, const QString& tabelaGlava)
{
    // The location comes from the line's own head, so only the key is bound.
    return stavkeFakture(tabela, QStringLiteral("(SELECT h.Objekat FROM %1 h WHERE h.Broj = t0.Broj)").arg(tabelaGlava),
                         QStringLiteral("t0.Broj = ? AND t0.RedBroj = ?"));
}

} // namespace vrk::invoicing
