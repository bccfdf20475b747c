/*
 * Keeps table ira for the book's window: it builds the row condition, upgrades older tables, sums
 * columns, renumbers rows and copies partner data. NadogradiIra records the column groups it finds
 * or adds in IraKolone, and KoloneZbira picks the columns to sum from those flags. ZbirKnjige then
 * sums them under the condition and values made by NapraviFilter. Each upgrade step commits by
 * itself, so after a failure the earlier steps stay and the next opening continues from there.
 */
#include "vat/KnjigaIra.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Dialect.h"

#include <QtSql/QSqlQuery>

#include <algorithm>
#include <functional>

namespace vrk::vat {

namespace {

const char* const kNS[] = {"OsnovicaNS", "OsnObvezNS", "PorObvezNS", "OsnPotrNS", "PorPotrNS"};
const char* const kSS[] = {"OsnovicaSS", "OsnObvezSS", "PorObvezSS", "OsnPotrSS", "PorPotrSS"};

bool ima(const QStringList& kolone, const char* ime)
{
    return MojModul::PostojiPolje(kolone, QLatin1String(ime));
}

void postaviGresku(ado::Connection& con, QString* greska)
{
    if (greska)
        *greska = con.lastErrorText();
}

// One upgrade step: its statements in one transaction, all or nothing.
bool korak(ado::Connection& con, const std::function<bool()>& f)
{
    ado::Transaction t(con);
    if (!t.isActive() || !f())
        return false;
    return t.commit();
}

// Adds a rate group (five amounts at 0 and the group's revenue account).
bool dodajGrupu(ado::Connection& con, const char* const (&iznosi)[5], const char* konto)
{
    // Call this just when the group is absent: the UPDATE has no WHERE and would wipe amounts
    // already entered. The columns and their zeros share one transaction, so a failure does not
    // leave half a group that later passes for a whole one.
    return korak(con, [&] {
        QStringList dodele;
        for (const char* k : iznosi) {
            if (!db::addColumnIfMissing(con, QStringLiteral("ira"),
                                        db::ColumnDef::money(QLatin1String(k)).byDefault(0)))
                return false;
            dodele << QLatin1String(k) + QStringLiteral(" = 0");
        }
        return db::addColumnIfMissing(con, QStringLiteral("ira"), db::ColumnDef::text(QLatin1String(konto), 10))
               && con.execute(QStringLiteral("UPDATE ira SET ") + dodele.join(QStringLiteral(", ")));
    });
}

// The embedded database keeps what an older program left: nulls in amounts.
bool nuleUmestoNull(ado::Connection& con, const char* const (&iznosi)[5])
{
    if (con.dialect() != ado::Dialect::Sqlite)
        return true;
    return korak(con, [&] {
        for (const char* k : iznosi)
            if (!con.execute(QStringLiteral("UPDATE ira SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(k))))
                return false;
        return true;
    });
}

// Customer names as wide as the partner list keeps them; the embedded
// database enforces no width, so only the server's column is widened.
bool prosiriNaziv(ado::Connection& con)
{
    if (con.dialect() != ado::Dialect::Postgres)
        return true;
    const int n = db::sirinaTeksta(con, QStringLiteral("Partneri"), QStringLiteral("NazivFirme"));
    const int sada = db::sirinaTeksta(con, QStringLiteral("ira"), QStringLiteral("Naziv"));
    // Widths that are not positive, or a Naziv already wide enough, count as success, so the
    // column is never narrowed. Widths of 80 for the partners and 50 here give VARCHAR(80).
    if (n <= 0 || sada <= 0 || sada >= n)
        return true;
    return korak(con, [&] {
        return con.execute(QStringLiteral("ALTER TABLE ira ALTER COLUMN Naziv TYPE VARCHAR(%1)").arg(n));
    });
}

} // namespace

FilterKnjige NapraviFilter(int tip, const IraFilterPolja& p, bool pdv06)
{
    FilterKnjige f;
    QStringList c;
    QVariantList v;
    if (p.odDatuma.isValid() && p.doDatuma.isValid()) {
        c << QStringLiteral("Datum BETWEEN ? AND ?");
        v << p.odDatuma << p.doDatuma;
    } else if (p.odDatuma.isValid()) {
        c << QStringLiteral("Datum >= ?");
        v << p.odDatuma;
    } else if (p.doDatuma.isValid()) {
        c << QStringLiteral("Datum <= ?");
        v << p.doDatuma;
    }
    if (!p.kupac.isEmpty()) {
        c << QStringLiteral("Partner = ?");
        v << p.kupac;
    }
    if (!p.objektiPC.isEmpty()) {
        QStringList mesta;
        for (const QString& o : p.objektiPC) {
            mesta << QStringLiteral("?");
            v << o;
        }
        c << QStringLiteral("Objekat IN (%1)").arg(mesta.join(QLatin1Char(',')));
    } else if (!p.objekat.isEmpty()) {
        c << QStringLiteral("Objekat = ?");
        v << p.objekat;
    }
    if (p.pdv == 1)
        c << QStringLiteral("(PorObvez + PorPotr) <> 0");
    else if (p.pdv == 2)
        c << QStringLiteral("(PorObvez + PorPotr) = 0");
    // The rate filter adds to the pdv filter instead of replacing it. View 1 tests the tax
    // amounts, view 2 the reduced-rate base, and view 0 adds nothing.
    if (pdv06 && p.filterStope) {
        if (p.stope == 1)
            c << QStringLiteral("(PorObvez + PorPotr) <> 0");
        else if (p.stope == 2)
            c << QStringLiteral("OsnovicaNS <> 0");
    }
    // The values must follow the order of the question marks, so tip comes first and v after it.
    // Kind 1 with a start date and a customer gives Tip = ? AND Datum >= ? AND Partner = ? with 1,
    // the date and the customer.
    f.uslov = QStringLiteral("Tip = ?");
    f.vrednosti << tip;
    for (const QString& u : c)
        f.uslov += QStringLiteral(" AND ") + u;
    f.vrednosti << v;
    return f;
}

QString SufiksStope(const IraFilterPolja& p)
{
    if (!p.filterStope)
        return {};
    if (p.stope == 1)
        return QStringLiteral(" - opšta stopa");
    if (p.stope == 2)
        return QStringLiteral(" - niža stopa");
    return QStringLiteral(" - sve stope");
}

IraOtvaranje NadogradiIra(ado::Connection& con, const QString& godina, IraKolone& k, QString* greska)
{
    if (!MojModul::PostojiTabela(QStringLiteral("ira"), &con))
        return IraOtvaranje::NemaTabele;
    const auto neuspeh = [&] {
        postaviGresku(con, greska);
        return IraOtvaranje::Greska;
    };
    QStringList kolone = db::catalogColumns(con, QStringLiteral("ira"));
    if (kolone.isEmpty())
        return neuspeh();
    if (!ima(kolone, "KontoKD")
        && !korak(con, [&] {
               return db::addColumnIfMissing(con, QStringLiteral("ira"), db::ColumnDef::text(QStringLiteral("KontoKD"), 10));
           }))
        return neuspeh();
    if (ima(kolone, "HK"))
        k.hk = true;
    // An existing group is kept whatever the year; the year decides just when it is missing. The
    // years compare as text, which works for four digits: "2025" is above "2024" and adds the
    // group, while "2024" itself leaves it out.
    if (ima(kolone, "OsnovicaSS")) {
        if (!nuleUmestoNull(con, kSS))
            return neuspeh();
        k.pdv25 = true;
    } else if (godina > QLatin1String("2024")) {
        if (!dodajGrupu(con, kSS, "KontoPr15"))
            return neuspeh();
        k.pdv25 = true;
    } else {
        k.pdv25 = false;
    }
    if (ima(kolone, "OsnovicaNS")) {
        if (!nuleUmestoNull(con, kNS))
            return neuspeh();
        k.pdv06 = true;
    } else if (godina > QLatin1String("2005")) {
        if (!dodajGrupu(con, kNS, "KontoPr7"))
            return neuspeh();
        k.pdv06 = true;
    } else {
        k.pdv06 = false;
    }
    // Read again because dodajGrupu may have just added KontoPr7; the test below then covers
    // tables that have the reduced-rate columns without it, or have neither.
    kolone = db::catalogColumns(con, QStringLiteral("ira"));
    if (!ima(kolone, "KontoPr7")
        && !korak(con, [&] {
               return db::addColumnIfMissing(con, QStringLiteral("ira"), db::ColumnDef::text(QStringLiteral("KontoPr7"), 10));
           }))
        return neuspeh();
    // The reduced rate's revenue account: the general one with a 7 after it.
    if (!korak(con, [&] {
            // Konto 6040 gives 60407. Accounts already filled in are kept, so running this at each
            // opening touches just the rows still without one.
            return con.execute(QStringLiteral("UPDATE ira SET KontoPr7 = Konto || '7' "
                                              "WHERE KontoPr7 IS NULL AND Konto IS NOT NULL"));
        }))
        return neuspeh();
    if (!prosiriNaziv(con))
        return neuspeh();
    return IraOtvaranje::Ok;
}

QStringList KoloneZbira(const IraKolone& k, int stope)
{
    const QStringList osnovne = {QStringLiteral("IznosRn"), QStringLiteral("NePodl"), QStringLiteral("Oslob"),
                                 QStringLiteral("Nulta")};
    QStringList l = osnovne;
    // With the 15% group present the rate view is ignored and both other rates are summed too: 4 +
    // 9 + 5 = 18 columns, or 20 with HK. Without it, view 0 gives 13 and views 1 and 2 give 9
    // each, before HK.
    if (k.pdv25 || (k.pdv06 && stope == 0)) {
        l << QStringList{QStringLiteral("OsnovicaNS"), QStringLiteral("OsnObvez"), QStringLiteral("PorObvez"),
                         QStringLiteral("OsnObvezNS"), QStringLiteral("PorObvezNS"), QStringLiteral("OsnPotr"),
                         QStringLiteral("PorPotr"), QStringLiteral("OsnPotrNS"), QStringLiteral("PorPotrNS")};
        if (k.pdv25)
            l << QStringList{QStringLiteral("OsnovicaSS"), QStringLiteral("OsnObvezSS"), QStringLiteral("PorObvezSS"),
                             QStringLiteral("OsnPotrSS"), QStringLiteral("PorPotrSS")};
    } else if (k.pdv06 && stope == 1) {
        l << QStringList{QStringLiteral("OsnovicaNS"), QStringLiteral("OsnObvez"), QStringLiteral("PorObvez"),
                         QStringLiteral("OsnPotr"), QStringLiteral("PorPotr")};
    } else if (k.pdv06) {
        l << QStringList{QStringLiteral("OsnovicaNS"), QStringLiteral("OsnObvezNS"), QStringLiteral("PorObvezNS"),
                         QStringLiteral("OsnPotrNS"), QStringLiteral("PorPotrNS")};
    } else {
        l << QStringList{QStringLiteral("OsnObvez"), QStringLiteral("PorObvez"), QStringLiteral("OsnPotr"),
                         QStringLiteral("PorPotr")};
        return l;
    }
    if (k.hk)
        l << QStringLiteral("HK") << QStringLiteral("PDVHK");
    return l;
}

QList<Money> ZbirKnjige(ado::Connection& con, const FilterKnjige& filter, const QStringList& kolone)
{
    QStringList sume;
    for (const QString& k : kolone)
        sume << QStringLiteral("SUM(%1)").arg(k);
    QSqlQuery q;
    // A SUM over no rows still returns one row, of nulls, so a missing row means failure and not
    // an empty book.
    if (!con.select(q, QStringLiteral("SELECT %1 FROM ira WHERE %2").arg(sume.join(QStringLiteral(", ")), filter.uslov),
                    filter.vrednosti)
        || !q.next())
        return {};
    QList<Money> l;
    for (int i = 0; i < kolone.size(); ++i)
        l << MojModul::ZaokruziIznos(q.value(i), 2);
    return l;
}

bool Renumeracija(ado::Connection& con, int tip, const QDate& zakljucanDo)
{
    const bool brava = zakljucanDo.isValid();
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // Under the lock the free rows continue after the highest locked number.
    qint32 poslednji = 0;
    if (brava) {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT MAX(RedBroj) FROM ira WHERE Tip = ? AND Datum < ?"), {tip, zakljucanDo})
            || !q.next())
            return false;
        // MAX over no locked rows is null, which toInt reads as 0, so numbering starts at 1; a
        // highest locked number of 41 makes it start at 42.
        poslednji = std::max(0, q.value(0).toInt());
    }
    // One statement numbers every free row: by date (a row without one
    // first), then the document as text compared by its characters' codes
    // whatever the server's language, then the row's key; rows that already
    // hold their number are not written.
    const QString poDokumentu = con.dialect() == ado::Dialect::Postgres ? QStringLiteral("COALESCE(Dokument, '') COLLATE \"C\"")
                                                                       : QStringLiteral("COALESCE(Dokument, '')");
    // The order follows the text of the statement: the offset in the inner SELECT, then the kind,
    // then the lock date.
    QVariantList v{poslednji, tip};
    QString slobodni;
    if (brava) {
        // Rows without a date count as free, and since they sort first they take the first numbers
        // after the locked ones.
        slobodni = QStringLiteral(" AND (Datum IS NULL OR Datum >= ?)");
        v << zakljucanDo;
    }
    // Record closes the sort, so rows with equal date and document keep one order and a repeated
    // run changes nothing. With numbers 1, 2, 4 and offset 0, just the third row is written, as 3.
    const QString sql = QStringLiteral(
                            "UPDATE ira SET RedBroj = n.Novi FROM (SELECT Record, ROW_NUMBER() OVER (ORDER BY "
                            "CASE WHEN Datum IS NULL THEN 0 ELSE 1 END, Datum, %1, Record) + ? AS Novi "
                            "FROM ira WHERE Tip = ?%2) n WHERE ira.Record = n.Record "
                            "AND (ira.RedBroj IS NULL OR ira.RedBroj <> n.Novi)")
                            .arg(poDokumentu, slobodni);
    return con.execute(sql, v) && t.commit();
}

bool UpisPdvBroja(ado::Connection& con, const QDate& zakljucanDo)
{
    // Used twice in each update: to fetch the value and, under EXISTS, to skip rows whose partner
    // is not listed, which would otherwise be set to null.
    const QString partner = QStringLiteral("FROM Partneri p WHERE p.Partner = ira.Partner");
    QString van;
    QVariantList v;
    if (zakljucanDo.isValid()) {
        // The comparison is not true for a null date, so with the lock on undated rows are left
        // alone here, unlike in Renumeracija.
        van = QStringLiteral(" AND ira.Datum >= ?");
        v << zakljucanDo;
    }
    const QString naziv =
        QStringLiteral("UPDATE ira SET Naziv = (SELECT TRIM(SUBSTR(TRIM(p.NazivFirme) || ' - ' || "
                       "TRIM(COALESCE(p.Mesto, '')), 1, 50)) %1) "
                       "WHERE (Naziv IS NULL OR LENGTH(Naziv) = 0) AND EXISTS (SELECT 1 %1)%2")
            .arg(partner, van);
    // A RegBroj of exactly 13 characters wins, and the next update takes the PIB for a null or
    // shorter one. A longer RegBroj matches neither, so the row keeps its PIB. Both overwrite a
    // PIB already there, whereas the name is filled just when empty.
    const QString regBroj = QStringLiteral("UPDATE ira SET PIB = (SELECT SUBSTR(p.RegBroj, 1, 13) %1) "
                                           "WHERE EXISTS (SELECT 1 %1 AND LENGTH(p.RegBroj) = 13)%2")
                                .arg(partner, van);
    const QString pib =
        QStringLiteral("UPDATE ira SET PIB = (SELECT SUBSTR(p.PIB, 1, 13) %1) "
                       "WHERE EXISTS (SELECT 1 %1 AND (p.RegBroj IS NULL OR LENGTH(p.RegBroj) < 13))%2")
            .arg(partner, van);
    bool ok = true;
    // execute stands before ok, so the later updates still run after one fails.
    for (const QString& sql : {naziv, regBroj, pib})
        ok = con.execute(sql, v) && ok;
    return ok;
}

} // namespace vrk::vat
