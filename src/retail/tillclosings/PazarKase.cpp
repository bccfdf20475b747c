/*
 * Builds a day's takings from the till documents in Izlaz0 and Izlaz and either stores them for
 * display or posts them by store. UpitPazaraDana supplies the grouped select, PripremiPazarDan
 * writes its rows to PazarKaseDan, and KnjiziPazarDan runs knjiziObjekat for one store or for
 * those with documents that day. The last two each write the takings within a single transaction,
 * so a failure halfway is not committed. Failure travels up as false, with the reason on the
 * connection or in zasto. registrujRutineKase puts these steps and the related selects under
 * procedure names.
 */
#include "retail/tillclosings/PazarKase.h"

#include "db/ExistenceTests.h"
#include "db/SqlLiterals.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "retail/takings/Pazari.h"
#include "retail/till/KnjizenjeKase.h"

#include <QtSql/QSqlQuery>

namespace vrk::retail::zakljucenja {

namespace {

// Also fixes the order of the values: PripremiPazarDan inserts q.* by position, so this list and
// the columns of UpitPazaraDana must change together.
const QString kKolonePripreme = QStringLiteral(
    "Objekat, Partner, Dokument, VrstaPlacanja, Kartica, Placanje, IznosA, PorezA, IznosB, PorezB, IznosC, PorezC, "
    "PopustA, PopustB, PopustC, Svega, Iznos2");

struct Pogled
{
    const char* ime;
    QString tekst;
};

QList<Pogled> pogledi()
{
    return {
        // The day prepared last, by anyone: the row added last names it.
        {"RekDanKaseCent",
         QStringLiteral("SELECT Datum, %1 FROM PazarKaseDan WHERE Datum = (SELECT p.Datum FROM PazarKaseDan p WHERE p.Id = "
                        "(SELECT MAX(m.Id) FROM PazarKaseDan m))")
             .arg(kKolonePripreme)},
        {"ObjekatSaKasama",
         QStringLiteral("SELECT z.Objekat AS Objekat, MAX(o.Naziv) AS Naziv FROM ZakKasa z LEFT JOIN Objekat o ON o.Objekat "
                        "= z.Objekat GROUP BY z.Objekat")},
        {"KasaPoObjektu", QStringLiteral("SELECT DISTINCT Objekat, Kasa FROM ZakKasa")},
        {"ZakDanObjekat",
         QStringLiteral("SELECT Objekat, MIN(ZakDan) AS PrviZakDan, MAX(ZakDan) AS PosZakDan FROM ZakKasa GROUP BY "
                        "Objekat")},
        // Per store and register: register codes repeat from store to store.
        {"ZakDanKasa",
         QStringLiteral("SELECT Objekat, Kasa, MIN(ZakDan) AS PrviZakDan, MAX(ZakDan) AS PosZakDan FROM ZakKasa GROUP BY "
                        "Objekat, Kasa")},
    };
}

// The VAT groups: C 0 %, A the general rate, B the lower ones, as the copy
// into the takings register splits them.
QString grupa(const char* g)
{
    // Rate 20 falls in A, 10 and 11 in B, 0 in C. The conditions must not overlap, or
    // UpitPazaraDana would add the same amount to two groups.
    switch (*g) {
    case 'C': return QStringLiteral("d.Stopa = 0");
    case 'A': return QStringLiteral("d.Stopa > 11");
    default: return QStringLiteral("d.Stopa > 0 AND d.Stopa <= 11");
    }
}

void greska(ado::Connection& con, const QString& tekst)
{
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, tekst));
}

QDate datumIz(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    // The text is cut to the length of the format before parsing, so a time after the date is
    // ignored: 19 characters of date and time are cut to the first 10, which match yyyy-MM-dd.
    for (const char* f : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"}) {
        const QDate d = QDate::fromString(s.left(QString::fromLatin1(f).size()), QLatin1String(f));
        if (d.isValid())
            return d.year() < 100 ? d.addYears(2000) : d;
    }
    return {};
}

// A store-day whose takings key already stands in a journal order, waiting
// or posted.
bool uNalogu(ado::Connection& con, const QString& objekat, const QDate& dan, bool& ima)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT COUNT(*) FROM Pazari p WHERE p.Objekat = ? AND p.Datum = ? AND p.Protokol <> 0 "
                                      "AND (EXISTS (SELECT 1 FROM tPromet t WHERE t.Protokol = p.Protokol AND t.RJ = "
                                      "p.Objekat) OR EXISTS (SELECT 1 FROM Promet g WHERE g.Protokol = p.Protokol AND g.RJ "
                                      "= p.Objekat))"),
                    {objekat, dan}))
        return false;
    ima = q.next() && q.value(0).toLongLong() > 0;
    return true;
}

// Expects Izlaz0 under the alias h and two bound dates, the day and the next one, ahead of any
// later placeholder. The half-open range keeps a document of 23:59 in the day and leaves the next
// midnight out.
QString uslovDana()
{
    return QStringLiteral("h.Promena > %1 AND h.Datum >= ? AND h.Datum < ?").arg(kPoslednjaNeKasa);
}

bool razduzi(ado::Connection& con, const QString& objekat, const QDate& dan, QString& zasto)
{
    // The numbers are gathered first so that the query is finished before knjiziDokumente works on
    // the same connection.
    QList<qint32> brojevi;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT h.Broj FROM Izlaz0 h WHERE ") + uslovDana()
                               + QStringLiteral(" AND h.Objekat = ? AND h.Knjizeno = 0 ORDER BY h.Broj"),
                        {dan, dan.addDays(1), objekat})) {
            zasto = con.lastErrorText();
            return false;
        }
        while (q.next())
            brojevi << q.value(0).toInt();
    }
    // Nothing left unposted is success, which lets a day be posted again after its documents have
    // gone through.
    if (brojevi.isEmpty())
        return true;
    const kasa::IshodKnjizenja r = kasa::knjiziDokumente(con, brojevi);
    // Anything short of complete is a failure: with five numbers sent and four in proknjizeni the
    // store-day is refused, even if no error text came back.
    if (r.prekinuto || !r.robnoUspelo || !r.neproknjizeni.isEmpty() || r.proknjizeni.size() != brojevi.size()
        || con.isRollbackOnly()) {
        zasto = !r.greska.isEmpty() ? r.greska
                : !r.neproknjizeni.isEmpty()
                    ? QStringLiteral("Nisu proknjiženi dokumenti: ") + r.neproknjizeni.join(QStringLiteral("; "))
                    : !r.status.isEmpty() ? r.status : con.lastErrorText();
        if (zasto.isEmpty())
            zasto = QStringLiteral("Razduženje objekta %1 nije uspelo.").arg(objekat);
        return false;
    }
    return true;
}

// Works inside the transaction of KnjiziPazarDan and undoes nothing itself: after false the caller
// has to roll back, as documents may be posted and old rows deleted by then. The journal check
// comes first, so a store-day already in an order is refused before anything is written.
bool knjiziObjekat(ado::Connection& con, const QString& objekat, const QDate& dan, bool razduzenje, QString& zasto)
{
    bool proknjizen = false;
    if (!uNalogu(con, objekat, dan, proknjizen)) {
        zasto = con.lastErrorText();
        return false;
    }
    if (proknjizen) {
        zasto = porukaVecProknjizen(objekat, dan);
        return false;
    }
    if (razduzenje && !razduzi(con, objekat, dan, zasto))
        return false;
    DanIzKase d;
    if (!ProcitajDanIzKase(con, objekat, dan, d)) {
        zasto = con.lastErrorText();
        return false;
    }
    // The store-day's earlier rows go with their trade-book lines, so a day
    // posted twice leaves one set.
    struct Red
    {
        QString kasa;
        qint32 protokol;
    };
    QList<Red> stari;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Kasa, Protokol FROM Pazari WHERE Objekat = ? AND Datum = ?"), {objekat, dan})) {
            zasto = con.lastErrorText();
            return false;
        }
        while (q.next())
            stari.append({MojModul::NzTekst(q.value(0)), MojModul::NzCeo(q.value(1))});
    }
    for (const Red& r : stari)
        if (!BrisiPazar(con, objekat, r.kasa, dan, r.protokol)) {
            zasto = con.lastErrorText();
            return false;
        }
    // By now the old rows are gone. When kasa1 and kasa2 are both zero no new ones are written, so
    // a day that has come to nothing stays without them.
    if ((!d.kasa1.pazar.isZero() || !d.kasa2.pazar.isZero()) && !UpisiDanIzKase(con, objekat, dan, d, false)) {
        zasto = con.lastErrorText();
        return false;
    }
    return true;
}

bool pazarDan(ado::ProcedureCall& c)
{
    const QDate dan = datumIz(c.value(QStringLiteral("@Datum")));
    if (!dan.isValid()) {
        greska(c.connection, QStringLiteral("Neispravan datum pazara."));
        return false;
    }
    return PripremiPazarDan(c.connection, dan);
}

// Only selects; nothing is prepared here. dvaDatuma has to match the placeholders in sql: false
// binds the day for an equality test, true binds the day and the next one for the range of
// uslovDana.
bool sPripremom(ado::ProcedureCall& c, const QString& sql, bool dvaDatuma)
{
    const QDate dan = datumIz(c.value(QStringLiteral("@Datum")));
    if (!dan.isValid()) {
        greska(c.connection, QStringLiteral("Neispravan datum pazara."));
        return false;
    }
    return c.select(sql, dvaDatuma ? QVariantList{dan, dan.addDays(1)} : QVariantList{dan});
}

} // namespace

bool KreirajPogledeKase(ado::Connection& con)
{
    for (const Pogled& p : pogledi()) {
        const QString ime = QLatin1String(p.ime);
        // A view already there is kept as it is, so a changed text in pogledi does not reach a
        // database that has the old one.
        if (db::catalogHasRelation(con, ime, db::RelationKind::View))
            continue;
        // Emptied so that the check below sees only errors of this view; if KreirajView failed
        // without one, a general message is added.
        con.clearErrors();
        if (!ModSQLBuild::KreirajView(ime, p.tekst, &con)) {
            if (con.errors().isEmpty())
                greska(con, QStringLiteral("Pogled %1 nije napravljen.").arg(ime));
            return false;
        }
    }
    return true;
}

// Nests three levels: sums by document and VAT rate, then one row per document with the rates
// spread over A, B and C, then sums by Objekat, Placanje, Partner, Dokument and Kartica. The
// placeholders of uslovDana sit in the innermost select, so the caller binds the day and the next
// day.
QString UpitPazaraDana()
{
    // The embedded database casts a whole percentage to an integer: the
    // divisor carries the decimal point.
    const QString neto = QStringLiteral("(l.Iznos - round_he(l.Iznos * (CAST(l.Rabat AS NUMERIC) / 100.0), 2))");
    // The discount is rounded line by line and the net is what remains, so the two add up to
    // Iznos: 99.99 at Rabat 10 gives 10.00 discount and 89.99 net. Svega, their sum, is thus the
    // amount before discount.
    const QString popust = QStringLiteral("round_he(l.Iznos * (CAST(l.Rabat AS NUMERIC) / 100.0), 2)");
    const QString poStopi =
        QStringLiteral("SELECT l.Broj AS Broj, l.Stopa AS Stopa, SUM(%1) AS Neto, SUM(%2) AS Popust, %3 AS Porez "
                       "FROM Izlaz l INNER JOIN Izlaz0 h ON h.Broj = l.Broj WHERE %4 GROUP BY l.Broj, l.Stopa")
            .arg(neto, popust,
                 kasa::pdvIzBrutaSql(QStringLiteral("SUM(%1)").arg(neto), QStringLiteral("CAST(l.Stopa AS NUMERIC)"), false),
                 uslovDana());
    // Neto still includes the tax, so the base is Neto less Porez: a sum of 120 at rate 20 with 20
    // tax gives IznosA 100, PorezA 20 and zero in the B and C columns.
    QStringList grupe;
    for (const char* g : {"A", "B", "C"}) {
        const QString u = grupa(g);
        grupe << QStringLiteral("SUM(CASE WHEN %1 THEN d.Neto - d.Porez ELSE 0 END) AS Iznos%2").arg(u, QLatin1String(g))
              << QStringLiteral("SUM(CASE WHEN %1 THEN d.Porez ELSE 0 END) AS Porez%2").arg(u, QLatin1String(g))
              << QStringLiteral("SUM(CASE WHEN %1 THEN d.Popust ELSE 0 END) AS Popust%2").arg(u, QLatin1String(g));
    }
    // One row per document is needed before the join with Izlaz0: a document with two rates would
    // otherwise appear twice and its Iznos2 of 50 would count as 100.
    const QString poDokumentu =
        QStringLiteral("SELECT d.Broj AS Broj, %1, SUM(d.Neto + d.Popust) AS Svega FROM (%2) d GROUP BY d.Broj")
            .arg(grupe.join(QStringLiteral(", ")), poStopi);
    QStringList zbirovi;
    for (const char* k : {"IznosA", "PorezA", "IznosB", "PorezB", "IznosC", "PorezC", "PopustA", "PopustB", "PopustC",
                          "Svega"})
        zbirovi << QStringLiteral("round_he(SUM(s.%1), 4) AS %1").arg(QLatin1String(k));
    return QStringLiteral("SELECT h.Objekat AS Objekat, h.Partner AS Partner, h.Dokument AS Dokument, MAX(p.VrstaPlacanja) AS "
                          "VrstaPlacanja, h.Kartica AS Kartica, h.Placanje AS Placanje, %1, round_he(SUM(h.Iznos2), 4) AS Iznos2 "
                          "FROM Izlaz0 h INNER JOIN (%2) s ON s.Broj = h.Broj LEFT JOIN Placanje p ON p.Placanje = "
                          "h.Placanje GROUP BY h.Objekat, h.Placanje, h.Partner, h.Dokument, h.Kartica "
                          "ORDER BY h.Objekat, h.Placanje, h.Partner, h.Dokument, h.Kartica")
        .arg(zbirovi.join(QStringLiteral(", ")), poDokumentu);
}

bool PripremiPazarDan(ado::Connection& con, const QDate& dan)
{
    if (!dan.isValid()) {
        greska(con, QStringLiteral("Neispravan datum pazara."));
        return false;
    }
    if (!KreirajPogledeKase(con))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // The day goes in as a literal: a bound value in the select list has no
    // type the server could take for a date column.
    const QString datum = MojModul::SqlDatum(dan, false, con.dialect() == ado::Dialect::Postgres ? 3 : 1);
    // The delete binds one date, the insert two for the range inside the select. Preparing a day
    // again replaces its rows, and commit is reached only if both statements worked; a day without
    // documents ends with no rows.
    return con.execute(QStringLiteral("DELETE FROM PazarKaseDan WHERE Datum = ?"), {dan})
           && con.execute(QStringLiteral("INSERT INTO PazarKaseDan (Datum, %1) SELECT %2, q.* FROM (%3) q")
                              .arg(kKolonePripreme, datum, UpitPazaraDana()),
                          {dan, dan.addDays(1)})
           && t.commit();
}

QString porukaVecProknjizen(const QString& objekat, const QDate& dan)
{
    return QStringLiteral("Pazar objekta %1 za %2 je već proknjižen u finansijsko")
        .arg(objekat, dan.toString(QStringLiteral("dd.MM.yyyy")));
}

// An empty objekat means every store with till documents on that day; a given one is taken without
// that check. All stores share one transaction, so if the third fails the first two are undone as
// well.
bool KnjiziPazarDan(ado::Connection& con, const QDate& dan, const QString& objekat, bool razduzenje, QString* greskaOut)
{
    QString zasto;
    const auto neuspeh = [&] {
        if (zasto.isEmpty())
            zasto = con.lastErrorText();
        if (greskaOut)
            *greskaOut = zasto;
        return false;
    };
    if (!dan.isValid()) {
        zasto = QStringLiteral("Neispravan datum pazara.");
        return neuspeh();
    }
    ado::Transaction t(con);
    if (!t.isActive())
        return neuspeh();
    QStringList objekti;
    const QString obj = objekat.trimmed();
    if (obj.isEmpty()) {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT DISTINCT h.Objekat FROM Izlaz0 h WHERE ") + uslovDana()
                               + QStringLiteral(" ORDER BY h.Objekat"),
                        {dan, dan.addDays(1)}))
            return neuspeh();
        while (q.next())
            objekti << MojModul::NzTekst(q.value(0));
    } else {
        objekti << obj;
    }
    for (const QString& o : objekti)
        if (!knjiziObjekat(con, o, dan, razduzenje, zasto)) {
            t.rollback();
            return neuspeh();
        }
    // UpisTK runs once, after the last store and still inside the transaction, so its failure
    // undoes the takings too.
    if (!UpisTK(con) || !t.commit()) {
        t.rollback();
        return neuspeh();
    }
    return true;
}

void registrujRutineKase()
{
    ado::ProcedureRegistry::add(QStringLiteral("posC_PazarDan"), pazarDan);
    ado::ProcedureRegistry::add(QStringLiteral("posC_PazarSakaseZBSelect"), [](ado::ProcedureCall& c) {
        return sPripremom(c,
                          QStringLiteral("SELECT %1 FROM PazarKaseDan WHERE Datum = ? ORDER BY Objekat, Placanje, Partner, "
                                         "Dokument, Kartica")
                              .arg(kKolonePripreme),
                          false);
    });
    // The day as the documents stand now, prepared or not.
    ado::ProcedureRegistry::add(QStringLiteral("posC_PazarSakaseDan"),
                                [](ado::ProcedureCall& c) { return sPripremom(c, UpitPazaraDana(), true); });
    ado::ProcedureRegistry::add(QStringLiteral("pos_TrakeDanSelect"), [](ado::ProcedureCall& c) {
        return sPripremom(c,
                          QStringLiteral("SELECT Objekat, Kasa, Datum, ZakDan, Zakljucenje, Total AS TOTAL, Porez, Gotovina, "
                                         "Kartice FROM ZakKasa WHERE ZakDan = ? ORDER BY Objekat, Kasa, Zakljucenje"),
                          false);
    });
    ado::ProcedureRegistry::add(QStringLiteral("KnjizenjePazaraDan"), [](ado::ProcedureCall& c) {
        const QDate dan = datumIz(c.value(QStringLiteral("@DatumProdaje")));
        const QString obj = c.value(QStringLiteral("@Obj")).toString();
        const bool razduzi = c.value(QStringLiteral("@RazduziObjekat")).toBool();
        QString zasto;
        if (KnjiziPazarDan(c.connection, dan, obj, razduzi, &zasto))
            return true;
        // The errors gathered on the way are replaced by the one reason, so the caller finds a
        // single message on the connection.
        c.connection.clearErrors();
        greska(c.connection, zasto);
        return false;
    });
}

} // namespace vrk::retail::zakljucenja
