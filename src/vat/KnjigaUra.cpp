/*
 * Builds the conditions, upgrade statements, sums and renumbering for table ura and runs them on
 * the caller's connection. NadogradiUra comes first, because the UraKolone flags it sets decide
 * which columns KoloneZbiraUra lists and so which ones ZbirUra asks the table for.
 * NapraviFilterUra turns the window's boxes into a condition with its values, and WhereUra places
 * it behind the table name. Upgrade steps and renumbering use transactions; the refresh from the
 * partner list runs its updates one by one.
 */
#include "vat/KnjigaUra.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Dialect.h"
#include "vat/PDVPr.h"

#include <QtSql/QSqlQuery>

#include <functional>

namespace vrk::vat {

namespace {

const QString kUra = QStringLiteral("ura");

bool ima(const QStringList& kolone, const char* ime)
{
    return MojModul::PostojiPolje(kolone, QLatin1String(ime));
}

// One upgrade step: its statements in one transaction, all or nothing.
bool korak(ado::Connection& con, const std::function<bool()>& f)
{
    ado::Transaction t(con);
    if (!t.isActive() || !f())
        return false;
    return t.commit();
}

// Adds amount columns at 0, and zeroes every row: rows written before the
// columns existed had none of these amounts.
bool dodajIznose(ado::Connection& con, std::initializer_list<const char*> iznosi)
{
    return korak(con, [&] {
        QStringList dodele;
        for (const char* k : iznosi) {
            if (!db::addColumnIfMissing(con, kUra, db::ColumnDef::money(QLatin1String(k)).byDefault(0)))
                return false;
            dodele << QLatin1String(k) + QStringLiteral(" = 0");
        }
        return con.execute(QStringLiteral("UPDATE ura SET ") + dodele.join(QStringLiteral(", ")));
    });
}

// The embedded database keeps what an older program left: nulls in amounts.
bool nuleUmestoNull(ado::Connection& con, std::initializer_list<const char*> iznosi)
{
    if (con.dialect() != ado::Dialect::Sqlite)
        return true;
    return korak(con, [&] {
        for (const char* k : iznosi)
            if (!con.execute(QStringLiteral("UPDATE ura SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(k))))
                return false;
        return true;
    });
}

// Supplier names as wide as the partner list keeps them; the embedded
// database enforces no width, so only the server's column is widened.
bool prosiriNaziv(ado::Connection& con)
{
    if (con.dialect() != ado::Dialect::Postgres)
        return true;
    const int n = db::sirinaTeksta(con, QStringLiteral("Partneri"), QStringLiteral("NazivFirme"));
    const int sada = db::sirinaTeksta(con, kUra, QStringLiteral("Naziv"));
    // A width of 0 or less leaves nothing to compare and counts as success. The column only grows:
    // 60 in Partneri against 50 here gives VARCHAR(60), while 60 against 80 changes nothing.
    if (n <= 0 || sada <= 0 || sada >= n)
        return true;
    return korak(con, [&] { return con.execute(QStringLiteral("ALTER TABLE ura ALTER COLUMN Naziv TYPE VARCHAR(%1)").arg(n)); });
}

} // namespace

// Each branch adds its placeholders and values in the same order, since they are matched by
// position. Kind 2, both dates and a supplier give "Tip = ? AND Datum BETWEEN ? AND ? AND Partner
// = ?" with the values 2, odDatuma, doDatuma, dobavljac. A new condition must keep both lists in
// step.
FilterKnjige NapraviFilterUra(int tip, const UraFilterPolja& p)
{
    FilterKnjige f;
    QStringList c;
    if (tip != 0) {
        c << QStringLiteral("Tip = ?");
        f.vrednosti << tip;
    }
    if (p.odDatuma.isValid() && p.doDatuma.isValid()) {
        c << QStringLiteral("Datum BETWEEN ? AND ?");
        f.vrednosti << p.odDatuma << p.doDatuma;
    } else if (p.odDatuma.isValid()) {
        c << QStringLiteral("Datum >= ?");
        f.vrednosti << p.odDatuma;
    } else if (p.doDatuma.isValid()) {
        c << QStringLiteral("Datum <= ?");
        f.vrednosti << p.doDatuma;
    }
    if (!p.dobavljac.isEmpty()) {
        c << QStringLiteral("Partner = ?");
        f.vrednosti << p.dobavljac;
    }
    // A filled objektiPC replaces objekat, so the two are never combined. Three locations give
    // Objekat IN (?,?,?); the emptiness test also avoids IN (), a syntax error on the server.
    if (!p.objektiPC.isEmpty()) {
        QStringList mesta;
        for (const QString& o : p.objektiPC) {
            mesta << QStringLiteral("?");
            f.vrednosti << o;
        }
        c << QStringLiteral("Objekat IN (%1)").arg(mesta.join(QLatin1Char(',')));
    } else if (!p.objekat.isEmpty()) {
        c << QStringLiteral("Objekat = ?");
        f.vrednosti << p.objekat;
    }
    f.uslov = c.join(QStringLiteral(" AND "));
    return f;
}

QString WhereUra(const FilterKnjige& filter)
{
    return filter.uslov.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter.uslov;
}

// Steps commit separately, so a failure halfway keeps the finished ones, and the next call finds
// their columns in the catalog and continues from there. A flag in k is set to true only once its
// group is in place.
UraOtvaranje NadogradiUra(ado::Connection& con, const QString& godina, UraKolone& k, QString* greska)
{
    if (!MojModul::PostojiTabela(kUra, &con))
        return UraOtvaranje::NemaTabele;
    const auto neuspeh = [&](const QString& tekst = {}) {
        if (greska)
            *greska = tekst.isEmpty() ? con.lastErrorText() : tekst;
        return UraOtvaranje::Greska;
    };
    QStringList kolone = db::catalogColumns(con, kUra);
    if (kolone.isEmpty())
        return neuspeh();
    // One column stands for its whole group, because dodajIznose adds a group in one transaction.
    // Where it exists, the amounts are kept and only nulls are replaced.
    if (ima(kolone, "OsnovicaNS")) {
        if (!nuleUmestoNull(con, {"OsnovicaNS", "PdvNS", "OsnovicaOS", "PdvOS", "Osnovica0"}))
            return neuspeh();
        k.pdv06 = true;
    } else if (godina > QLatin1String("2005")) {
        if (!dodajIznose(con, {"OsnovicaOS", "OsnovicaNS", "PdvOS", "PdvNS", "Osnovica0"}))
            return neuspeh();
        k.pdv06 = true;
    } else {
        k.pdv06 = false;
    }
    if (ima(kolone, "OsnovicaSS")) {
        if (!nuleUmestoNull(con, {"OsnovicaSS", "PdvSS"}))
            return neuspeh();
        k.pdv25 = true;
    } else if (godina > QLatin1String("2024")) {
        if (!dodajIznose(con, {"OsnovicaSS", "PdvSS"}))
            return neuspeh();
        k.pdv25 = true;
    } else {
        k.pdv25 = false;
    }
    if (!ima(kolone, "KontoKD")
        && !korak(con, [&] { return db::addColumnIfMissing(con, kUra, db::ColumnDef::text(QStringLiteral("KontoKD"), 10)); }))
        return neuspeh();
    if (!ima(kolone, "DatumFakture") && !PDVPr::ModiStruUraDatumi(con))
        return neuspeh();
    // Not a book this window can show: every layout the program made has
    // more columns.
    if (db::catalogColumns(con, kUra).size() <= 16)
        return UraOtvaranje::PremaloPolja;
    if (!prosiriNaziv(con))
        return neuspeh();
    return UraOtvaranje::Ok;
}

QStringList KoloneZbiraUra(const UraKolone& k)
{
    // ZbirUra reads its results by position in this list: 5 columns with neither flag, 9 with
    // pdv06 alone, 11 with pdv25, which brings in the OS and NS columns by itself.
    QStringList l{QStringLiteral("Osnovica"), QStringLiteral("IznosRn"), QStringLiteral("PorUku"),
                  QStringLiteral("PorOdbi"), QStringLiteral("PorNeOdbi")};
    if (k.pdv06 || k.pdv25)
        l << QStringList{QStringLiteral("OsnovicaOS"), QStringLiteral("PdvOS"), QStringLiteral("OsnovicaNS"),
                         QStringLiteral("PdvNS")};
    if (k.pdv25)
        l << QStringLiteral("OsnovicaSS") << QStringLiteral("PdvSS");
    return l;
}

QList<Money> ZbirUra(ado::Connection& con, const FilterKnjige& filter, const UraKolone& k)
{
    const QStringList kolone = KoloneZbiraUra(k);
    QStringList sume;
    for (int i = 0; i < kolone.size(); ++i)
        sume << QStringLiteral("SUM(%1) AS Izn%2").arg(kolone.at(i)).arg(6 + i);
    QSqlQuery q;
    // An aggregate without GROUP BY returns one row even when nothing matches, so a missing row
    // means a failure, not an empty book.
    if (!con.select(q, QStringLiteral("SELECT %1 FROM ura%2").arg(sume.join(QStringLiteral(", ")), WhereUra(filter)),
                    filter.vrednosti)
        || !q.next())
        return {};
    QList<Money> l;
    for (int i = 0; i < kolone.size(); ++i)
        l << MojModul::ZaokruziIznos(q.value(i), 2);
    return l;
}

bool RenumeracijaUra(ado::Connection& con, int tip)
{
    ado::Transaction t(con);
    if (!t.isActive() || !con.execute(QStringLiteral("UPDATE ura SET RedBroj = 0 WHERE Tip = ?"), {tip}))
        return false;
    QSqlQuery q;
    // Record settles ties, so invoices with equal date and number keep the same order on each run.
    if (!con.select(q, QStringLiteral("SELECT Record FROM ura WHERE Tip = ? ORDER BY Datum, Dokument, Record"), {tip}))
        return false;
    QList<qint64> redovi;
    while (q.next())
        redovi << q.value(0).toLongLong();
    q.finish();
    // The new numbers go a few hundred rows to a statement.  The keys and
    // numbers are integers read or counted here, written as digits: binding
    // hundreds of values a statement costs the embedded database more than
    // the writes.
    constexpr int uNaredbi = 500;
    QString slucajevi, kljucevi;
    int uNizu = 0;
    const auto upisi = [&] {
        // Nothing is pending when the kind has no rows or their count is a multiple of 500; a CASE
        // without branches would be invalid SQL.
        if (uNizu == 0)
            return true;
        kljucevi.chop(1);
        // Keys 12, 7 and 30 give CASE Record WHEN 12 THEN 1 WHEN 7 THEN 2 WHEN 30 THEN 3 END WHERE
        // Record IN (12,7,30). The IN list is essential: a CASE with no matching branch yields
        // null, which would wipe RedBroj in rows outside the batch.
        const bool ok = con.execute(
            QStringLiteral("UPDATE ura SET RedBroj = CASE Record%1 END WHERE Record IN (%2)").arg(slucajevi, kljucevi));
        slucajevi.clear();
        kljucevi.clear();
        uNizu = 0;
        return ok;
    };
    int broj = 0;
    for (qint64 r : redovi) {
        const QString kljuc = QString::number(r);
        slucajevi += QStringLiteral(" WHEN ") + kljuc + QStringLiteral(" THEN ") + QString::number(++broj);
        kljucevi += kljuc + QLatin1Char(',');
        if (++uNizu == uNaredbi && !upisi())
            return false;
    }
    return upisi() && t.commit();
}

int TipPremestanja(const QString& odgovor)
{
    bool ok = false;
    const int tip = odgovor.trimmed().toInt(&ok);
    return ok && tip >= 1 && tip <= 4 ? tip : 0;
}

bool UpisPdvBrojaUra(ado::Connection& con)
{
    // The fragment ends inside its WHERE clause, so the EXISTS tests can extend it with AND. Those
    // tests also spare rows whose partner is not in the list; otherwise the empty subquery would
    // write null into them.
    const QString partner = QStringLiteral("FROM Partneri p WHERE p.Partner = ura.Partner");
    // COALESCE is needed because joining a null place would make the whole name null. The name
    // Alfa without a place ends as "Alfa -" after the outer TRIM.
    const QString naziv = QStringLiteral("UPDATE ura SET Naziv = (SELECT TRIM(SUBSTR(TRIM(p.NazivFirme) || ' - ' || "
                                         "TRIM(COALESCE(p.Mesto, '')), 1, 50)) %1) "
                                         "WHERE (Naziv IS NULL OR LENGTH(Naziv) = 0) AND EXISTS (SELECT 1 %1)")
                              .arg(partner);
    const QString regBroj = QStringLiteral("UPDATE ura SET PIB = (SELECT SUBSTR(p.RegBroj, 1, 13) %1) "
                                           "WHERE EXISTS (SELECT 1 %1 AND LENGTH(p.RegBroj) = 13)")
                                .arg(partner);
    const QString pib = QStringLiteral("UPDATE ura SET PIB = (SELECT SUBSTR(p.PIB, 1, 13) %1) "
                                       "WHERE EXISTS (SELECT 1 %1 AND (p.RegBroj IS NULL OR LENGTH(p.RegBroj) < 13))")
                            .arg(partner);
    bool ok = true;
    // execute stands before ok so that && cannot skip it: after a failed update the remaining ones
    // still run, and the result stays false.
    for (const QString& sql : {naziv, regBroj, pib})
        ok = con.execute(sql) && ok;
    return ok;
}

} // namespace vrk::vat
