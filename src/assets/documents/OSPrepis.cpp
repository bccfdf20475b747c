/*
 * Makes asset documents in bulk from data already in the database. PrepisIzKnjige groups the
 * register's assets by purchase and writes a header with one line per asset; PrepisReversa turns
 * warehouse exits into headers. Both follow the same path: open the transaction and take the
 * numbering lock, collect what exists, read the source rows, draw the starting numbers, then write
 * what is new and commit. The starting numbers are read once through Brojevi and counted on in
 * memory, so the lock has to last until the commit.
 */
#include "assets/documents/OSPrepis.h"

#include "assets/documents/OSDokumenti.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtCore/QSet>

#include <algorithm>
#include <QtSql/QSqlQuery>

namespace vrk::assets {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// 5 March 2024 gives "05032024". A missing date gives an empty text, so a row without a date still
// has a key.
QString datumKljuca(const QVariant& v)
{
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

// Numbers of one run: the internal number and the document counter go on
// from what the table held when the lock was taken.
struct Brojevi
{
    int broj = 0;
    int brojac = 0;
    int promena = 0;
    // Call it after the lock is taken, since both numbers are read here once and not again during
    // the run.
    bool pocni(ado::Connection& con, int kind)
    {
        promena = kind;
        bool ok1 = false, ok2 = false;
        broj = SledeciBrojZaglavlja(con, &ok1);
        // The proposed text is taken apart again to get the bare counter: "Os7-0012" gives 12.
        // After a failed read the text is empty and ok2 is false.
        brojac = BrojacDokumenta(SledeciBrojDokumenta(con, kind, &ok2), kind);
        return ok1 && ok2;
    }
    QString dokument() const { return FormatDokumenta(promena, brojac); }
    void dalje()
    {
        // Both counters move together, and only after a header has been written, so a skipped
        // purchase or exit uses up no number.
        ++broj;
        ++brojac;
    }
};

bool pocetak(ado::Connection& con, ado::Transaction& t, QString* why)
{
    con.clearErrors();
    // The lock is asked for once the transaction is active, and the callers read their numbers
    // after this returns true.
    if (t.isActive() && db::lockNumbering(con))
        return true;
    if (why)
        *why = con.lastErrorText();
    return false;
}

bool greska(ado::Connection& con, QString* why)
{
    if (why)
        *why = con.lastErrorText();
    return false;
}

// The order matches Grupa::vrednosti and the SELECT DISTINCT that fills it, because one index
// picks both the column name and its value.
const char* const kKoloneGrupe[] = {"Partner", "Dobavljac", "Dokument", "Objekat", "Lokacija"};

} // namespace

bool PrepisIzKnjige(ado::Connection& con, const QString& godina, IshodPrepisa* ishod, QString* why)
{
    IshodPrepisa rez;
    ado::Transaction t(con);
    if (!pocetak(con, t, why))
        return false;
    const int g = godina.toInt();
    // The upper bound is the first day of the next year and is excluded. For "2024" the range runs
    // from 1 January 2024 up to 1 January 2025, so a time of day on 31 December still falls
    // inside.
    const QDate od(g, 1, 1), doDatuma(g + 1, 1, 1);

    QSet<QString> postojeci;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, s("SELECT Datum, Partner, Opis, BrojFakture, Objekat, Lokacija FROM OsDok WHERE Promena = 1")))
            return greska(con, why);
        while (q.next()) {
            // The key starts with the kind and the date and goes on with the five texts. The loop
            // over the groups must build it in the same order, or a purchase already copied would
            // be copied again.
            QString kljuc = s("1") + datumKljuca(q.value(0));
            for (int i = 1; i < 6; ++i)
                kljuc += q.value(i).toString();
            postojeci.insert(kljuc);
        }
    }
    struct Grupa
    {
        QVariant datum;
        QVariantList vrednosti;  // Partner, Dobavljac, Dokument, Objekat, Lokacija
    };
    QList<Grupa> grupe;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, s("SELECT DISTINCT Datum, Partner, Dobavljac, Dokument, Objekat, Lokacija FROM Osn "
                             "WHERE Datum >= ? AND Datum < ?"),
                        {od, doDatuma}))
            return greska(con, why);
        while (q.next())
            grupe.append({q.value(0), {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)}});
    }
    // The same order on both databases, missing values first.
    std::stable_sort(grupe.begin(), grupe.end(), [](const Grupa& a, const Grupa& b) {
        const QDate da = MojModul::NzDatum(a.datum), db = MojModul::NzDatum(b.datum);
        if (da != db)
            return da < db;
        // The values are compared as text, so partner "10" comes before "9". This order decides
        // which purchase gets which number.
        for (int i = 0; i < 5; ++i) {
            const QString x = a.vrednosti[i].toString(), y = b.vrednosti[i].toString();
            if (x != y)
                return x < y;
        }
        return false;
    });
    Brojevi br;
    if (!br.pocni(con, 1))
        return greska(con, why);
    for (const Grupa& gr : grupe) {
        QString kljuc = s("1") + datumKljuca(gr.datum);
        for (const QVariant& v : gr.vrednosti)
            kljuc += v.toString();
        if (postojeci.contains(kljuc))
            continue;
        postojeci.insert(kljuc);
        // Dobavljac is stored in Opis and Dokument in BrojFakture, and the key of existing
        // documents is read back from those columns. A change of this mapping has to be made in
        // that SELECT too.
        if (!con.execute(s("INSERT INTO OsDok (Broj, Dokument, Datum, Promena, Partner, Opis, BrojFakture, DatumFakture, "
                           "Objekat, Lokacija, Knjizeno) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 0)"),
                         {br.broj, br.dokument(), gr.datum, gr.vrednosti[0], gr.vrednosti[1], gr.vrednosti[2], gr.datum,
                          gr.vrednosti[3], gr.vrednosti[4]}))
            return greska(con, why);
        // A missing value of the group matches only a missing value.
        QString uslov = s("Datum = ?");
        // The values are added in the order of the question marks, the date first. The date needs
        // no test for a missing value, because the year's range has already left out rows without
        // one.
        QVariantList p{gr.datum};
        for (int i = 0; i < 5; ++i) {
            const QString kolona = QLatin1String(kKoloneGrupe[i]);
            // In SQL a comparison "= NULL" is not true for any row, so binding the missing value
            // would find no assets and leave the document without lines.
            if (gr.vrednosti[i].isNull()) {
                uslov += s(" AND ") + kolona + s(" IS NULL");
            } else {
                uslov += s(" AND ") + kolona + s(" = ?");
                p << gr.vrednosti[i];
            }
        }
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, s("SELECT InvBroj, Datum, NabCena FROM Osn WHERE ") + uslov + s(" ORDER BY InvBroj"), p))
            return greska(con, why);
        // The rows are read to the end and the query finished before the inserts run on the same
        // connection.
        QList<QVariantList> redovi;
        while (q.next())
            redovi.append({q.value(0), q.value(1), q.value(2)});
        q.finish();
        // Lines are numbered from 1 in each document, in the order of InvBroj. Each has quantity 1
        // and the asset's NabCena rounded to four decimals.
        int red = 0;
        for (const QVariantList& r : redovi)
            if (!con.execute(s("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Datum, Promena, Kolicina, Iznos, OtpisanaVr, "
                               "OtpisanaVr1) VALUES (?, ?, ?, ?, 1, 1, ?, 0, 0)"),
                             {br.broj, ++red, r[0], r[1], QVariant::fromValue(MojModul::ZaokruziIznos(r[2], 4))}))
                return greska(con, why);
        rez.poslednjiBroj = br.broj;
        ++rez.dokumenata;
        br.dalje();
    }
    if (!t.commit())
        return greska(con, why);
    // Filled after the commit, so the caller's counts stay untouched when the run fails.
    if (ishod)
        *ishod = rez;
    return true;
}

bool PrepisReversa(ado::Connection& con, const QDate& odDatuma, const QString& objekat, IshodPrepisa* ishod,
                   QString* why)
{
    IshodPrepisa rez;
    ado::Transaction t(con);
    if (!pocetak(con, t, why))
        return false;
    QSet<QString> fakture;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, s("SELECT BrojFakture FROM OsDok WHERE BrojFakture IS NOT NULL")))
            return greska(con, why);
        while (q.next())
            fakture.insert(q.value(0).toString());
    }
    QList<QVariantList> izlazi;
    {
        QSqlQuery q;
        q.setForwardOnly(true);
        // The start date itself is included. The order by Dokument fixes which exit gets the lower
        // number.
        if (!con.select(q, s("SELECT Dokument, Datum, Partner, Opis, Objekat FROM Robno WHERE Objekat = ? "
                             "AND Promena = 221 AND Datum >= ? ORDER BY Dokument"),
                        {objekat, odDatuma}))
            return greska(con, why);
        while (q.next())
            izlazi.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    }
    Brojevi br;
    if (!br.pocni(con, 7))
        return greska(con, why);
    for (const QVariantList& iz : izlazi) {
        const QString dok = iz[0].toString();
        if (fakture.contains(dok))
            continue;
        // Dokument may stand on several rows of Robno; noting it at once makes the first row give
        // the header and the others fall out.
        fakture.insert(dok);
        // The exit's Dokument goes into BrojFakture, which is what the next run looks at to
        // recognise it. Its date serves both as the document's and the invoice's date, and no
        // lines are written to OSPromet.
        if (!con.execute(s("INSERT INTO OsDok (Broj, Dokument, Datum, Promena, Partner, Opis, BrojFakture, DatumFakture, "
                           "Objekat, Knjizeno) VALUES (?, ?, ?, 7, ?, ?, ?, ?, ?, 0)"),
                         {br.broj, br.dokument(), iz[1], iz[2], iz[3], iz[0], iz[1], iz[4]}))
            return greska(con, why);
        rez.poslednjiBroj = br.broj;
        ++rez.dokumenata;
        br.dalje();
    }
    // A run in which nothing was new also commits and reports 0 documents.
    if (!t.commit())
        return greska(con, why);
    if (ishod)
        *ishod = rez;
    return true;
}

} // namespace vrk::assets
