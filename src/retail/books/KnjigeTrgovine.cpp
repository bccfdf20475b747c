/*
 * Builds the queries behind the printed trade, expense and giro account books and writes takings
 * and goods-ledger copies into TrgKnjiga. The print functions run no book query themselves: they
 * return SQL with its bound values in placeholder order. Each has the same shape, a
 * carried-forward line summing everything before the start date, joined by UNION ALL to the lines
 * of the period. Functions that change the book work inside a transaction and report success only
 * after its commit. The two trade book layouts are also registered as named procedures, which fill
 * in missing parameters and run the same query.
 */
#include "retail/books/KnjigeTrgovine.h"

#include "db/ExistenceTests.h"
#include "db/NumberingLock.h"
#include "db/SqlLiterals.h"
#include "db/TradeBookCopy.h"
#include "db/TradeBookNumbers.h"
#include "db/Vrednosti.h"
#include "goods/ModStr.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>

namespace vrk::retail {

// Written as the document text of the discount lines in UpisPazara, so changing it makes new lines
// differ from those already stored.
const QString kPopustPoZakljucenju = QStringLiteral("Popust po zaključenju kase");

namespace {

const QString kDonos = QStringLiteral("***Donos***");

// A bound date in a select list: PostgreSQL must be told its type to
// match the other part of the union; SQLite keeps dates as ISO text.
QString datumVrednost(ado::Connection& con)
{
    return con.dialect() == ado::Dialect::Postgres ? QStringLiteral("CAST(? AS DATE)") : QStringLiteral("?");
}

// The ISO text of a date column ("2025-02-05"); both databases write it so.
QString iso(const QString& kolona)
{
    // Only the column is filled in here; positions %2 and %3 stay open for the caller's arg calls.
    // On "2025-02-05", 9 and 2 give "05", 6 and 2 give "02", 3 and 2 give "25".
    return QStringLiteral("SUBSTR(CAST(%1 AS VARCHAR(10)), %2, %3)").arg(kolona);
}

QString bezNule(const QString& deo)
{
    // The trip through INTEGER drops the zero: '05' becomes 5 and then '5', while '12' stays '12'.
    return QStringLiteral("CAST(CAST(%1 AS INTEGER) AS VARCHAR(2))").arg(deo);
}

// d.M.yy: day and month without leading zeros.
QString kratakDatum(const QString& kolona)
{
    // For 2025-02-05 the expression yields 5.2.25. A null date makes the whole concatenation null,
    // and here nothing replaces it.
    return bezNule(iso(kolona).arg(9).arg(2)) + QStringLiteral(" || '.' || ") + bezNule(iso(kolona).arg(6).arg(2))
           + QStringLiteral(" || '.' || ") + iso(kolona).arg(3).arg(2);
}

// dd.MM.yy, empty for no date.
QString datumDdMmYy(const QString& kolona)
{
    // Joining text with NULL gives NULL, so one COALESCE around the whole expression is enough for
    // a missing date. 2025-02-05 gives 05.02.25.
    return QStringLiteral("COALESCE(%1 || '.' || %2 || '.' || %3, '')")
        .arg(iso(kolona).arg(9).arg(2), iso(kolona).arg(6).arg(2), iso(kolona).arg(3).arg(2));
}

// Blank and unreadable text both give an invalid date, which PostaviFilter takes as no bound on
// that side.
QDate dan(const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return {};
    const auto d = MojModul::ProcitajUnetiDatum(tekst.trimmed());
    return d ? *d : QDate();
}

} // namespace

bool Izgled2013(const QString& godina)
{
    // Text that is not a number converts to 0 and so selects the older layout; "2013" itself
    // already selects the new one.
    return godina.trimmed().toInt() >= 2013;
}

// Both date bounds are inclusive and each may be missing. With only an end date the result is "
// where Datum <= " and that date; with no condition it is an empty string, which means the whole
// book. The leading space matters, since SumirajKnjigu appends the text directly after the table
// name.
QString PostaviFilter(const UslovTK& u, int dialekt)
{
    QStringList uslovi;
    const QDate od = dan(u.od), doD = dan(u.doDatuma);
    const QString sOd = MojModul::SqlDatum(od, false, dialekt), sDo = MojModul::SqlDatum(doD, false, dialekt);
    if (od.isValid() && doD.isValid())
        uslovi << QStringLiteral("Datum Between ") + sOd + QStringLiteral(" AND ") + sDo;
    else if (od.isValid())
        uslovi << QStringLiteral("Datum >= ") + sOd;
    else if (doD.isValid())
        uslovi << QStringLiteral("Datum <= ") + sDo;
    // When all locations are asked for, the single location is ignored and those whose Tip equals
    // mod are taken instead.
    if (u.sviObjekti)
        uslovi << QStringLiteral(" Objekat IN (Select Objekat from Objekat Where Tip = %1)").arg(u.mod);
    else if (!u.objekat.trimmed().isEmpty())
        uslovi << QStringLiteral("Objekat = ") + MojModul::SqlTekst(u.objekat.trimmed());
    return uslovi.isEmpty() ? QString() : QStringLiteral(" where ") + uslovi.join(QStringLiteral(" and "));
}

bool SumirajKnjigu(ado::Connection& con, const QString& uslov, ZbirTK& zbir)
{
    QSqlQuery q;
    // The order of the sums must match the value indexes below. A sum over no rows still returns
    // one row, of nulls, so an empty selection is a success; zbir is left untouched when the query
    // fails.
    if (!con.select(q, QStringLiteral("SELECT SUM(Pazar), SUM(Zaduzenje), SUM(IznosUplate), SUM(ZaduzenjeBezPdv), "
                                      "SUM(RazduzenjeBezPdv), SUM(Popust) FROM TrgKnjiga")
                           + uslov)
        || !q.next())
        return false;
    zbir.pazar = MojModul::NzIznos(q.value(0));
    zbir.zaduzenje = MojModul::NzIznos(q.value(1));
    zbir.iznosUplate = MojModul::NzIznos(q.value(2));
    zbir.zaduzenjeBezPdv = MojModul::NzIznos(q.value(3));
    zbir.razduzenjeBezPdv = MojModul::NzIznos(q.value(4));
    zbir.popust = MojModul::NzIznos(q.value(5));
    return true;
}

Upit StampaTK(ado::Connection& con, bool izgled2013, const QString& objekat, const QDate& od, const QDate& doDatuma)
{
    // The marker is padded with 58 spaces to 69 characters and stands in the Dokument column of
    // the carried-forward line in both layouts.
    const QString donos = QStringLiteral("'%1%2'").arg(kDonos, QString(58, u' '));
    // Six values for six placeholders in both layouts: date, location and limit of the
    // carried-forward line, then location and range of the period. With a start of 2025-03-01 that
    // line is dated 2025-02-28 and sums everything before 1 March.
    const QVariantList v{od.addDays(-1), objekat, od, objekat, od, doDatuma};
    if (izgled2013) {
        // A document type without a short name, or a database whose types
        // have none yet, gives an empty one.
        const bool skracen =
            db::catalogColumns(con, QStringLiteral("VrstePromena")).contains(QStringLiteral("OpisSkracen"), Qt::CaseInsensitive);
        const QString opis = skracen ? QStringLiteral("COALESCE(pr.OpisSkracen, '')") : QStringLiteral("''");
        // Takings and transfer lines carry a partner code that names no one.
        const QString tekst =
            opis + QStringLiteral(" || ' ' || COALESCE(t.Dokument, '') || ' od:' || ") + kratakDatum(QStringLiteral("t.Datum"))
            + QStringLiteral(" || ' ' || CASE WHEN t.Partner IN ('', '6600', '0000', '6630') THEN '' ELSE "
                             "COALESCE(p.NazivFirme, '') || ' - ' || COALESCE(p.Mesto, '') || CASE WHEN t.Zaduzenje <> 0 "
                             "THEN ' R:' || COALESCE(t.FakturaDobavljaca, '') ELSE '' END END");
        // GROUP BY means that no carried-forward line appears when nothing precedes the start
        // date. RedBroj0 holds the number of lines summed there and 0 on ordinary lines. The line
        // takes the highest earlier RedBroj because this layout sorts by that number, not by date.
        return {QStringLiteral("SELECT Objekat, %1 AS Datum, %2 AS Dokument, SUM(Zaduzenje) AS Zaduzenje, SUM(Pazar) AS Pazar, "
                               "SUM(ZaduzenjeBezPdv) AS ZaduzenjeBezPdv, SUM(RazduzenjeBezPdv) AS RazduzenjeBezPdv, "
                               "MAX(DatumUplate) AS DatumUplate, SUM(IznosUplate) AS IznosUplate, COUNT(*) AS RedBroj0, "
                               "MAX(Id) AS ID, MAX(RedBroj) AS RedBroj "
                               "FROM TrgKnjiga WHERE Objekat = ? AND Datum < ? GROUP BY Objekat "
                               "UNION ALL "
                               "SELECT t.Objekat, t.Datum, %3, t.Zaduzenje, t.Pazar, t.ZaduzenjeBezPdv, t.RazduzenjeBezPdv, "
                               "t.DatumUplate, t.IznosUplate, 0, t.Id, t.RedBroj "
                               "FROM TrgKnjiga t LEFT JOIN Partneri p ON p.Partner = t.Partner "
                               "LEFT JOIN VrstePromena pr ON pr.Promena = t.Promena "
                               "WHERE t.Objekat = ? AND t.Datum BETWEEN ? AND ? "
                               "ORDER BY Objekat, RedBroj")
                    .arg(datumVrednost(con), donos, tekst),
                v};
    }
    // A partner that is not found, or has code 000 or a blank one, leaves only the document and a
    // space. Otherwise the code in brackets and the name follow, and the invoice with its date
    // when there is an invoice number.
    const QString tekst =
        QStringLiteral("COALESCE(t.Dokument, '') || CASE WHEN p.Partner IS NULL OR TRIM(t.Partner) IN ('000', '') THEN ' ' "
                       "ELSE ' ( ' || t.Partner || ') ' || COALESCE(p.NazivFirme, '') || ' ' || "
                       "CASE WHEN t.FakturaDobavljaca IS NULL THEN '' ELSE ' Faktura: ' || t.FakturaDobavljaca || ' od:' || ")
        + datumDdMmYy(QStringLiteral("t.DatumFakture")) + QStringLiteral(" END END");
    // Sorting is by date here, so the carried-forward line comes first because it is dated one day
    // before the period.
    return {QStringLiteral("SELECT Objekat, %1 AS Datum, %2 AS Dokument, SUM(Zaduzenje) AS Zaduzenje, SUM(Pazar) AS Pazar, "
                           "MAX(DatumUplate) AS DatumUplate, SUM(IznosUplate) AS IznosUplate, COUNT(*) AS RedBroj0 "
                           "FROM TrgKnjiga WHERE Objekat = ? AND Datum < ? GROUP BY Objekat "
                           "UNION ALL "
                           "SELECT t.Objekat, t.Datum, %3, t.Zaduzenje, t.Pazar, t.DatumUplate, t.IznosUplate, 0 "
                           "FROM TrgKnjiga t LEFT JOIN Partneri p ON p.Partner = t.Partner "
                           "WHERE t.Objekat = ? AND t.Datum BETWEEN ? AND ? "
                           "ORDER BY Datum, Dokument")
                .arg(datumVrednost(con), donos, tekst),
            v};
}

void registrujProcedureKnjiga()
{
    // Makes one handler per layout. The parameter name is kept as a pointer, which stays valid
    // because both callers pass string literals.
    const auto rutina = [](bool izgled2013, const char* objekat) {
        return [izgled2013, objekat](ado::ProcedureCall& call) {
            // A parameter is looked up by its plain name and then with "@" in front, so callers
            // may use either spelling.
            QVariant o = call.value(QLatin1String(objekat));
            if (o.isNull())
                o = call.value(u'@' + QLatin1String(objekat));
            const auto datum = [&call](const char* ime) {
                QVariant d = call.value(QLatin1String(ime));
                if (d.isNull())
                    d = call.value(u'@' + QLatin1String(ime));
                return MojModul::NzDatum(d);
            };
            // Missing dates widen the range to 2000-01-01 through 2199-01-01, and a missing
            // location becomes "01". Entries before 2000 would then be summed in the
            // carried-forward line.
            QDate od = datum("OdDatuma"), doD = datum("DoDatuma");
            if (!od.isValid())
                od = QDate(2000, 1, 1);
            if (!doD.isValid())
                doD = QDate(2199, 1, 1);
            const Upit u = StampaTK(call.connection, izgled2013, o.isNull() ? QStringLiteral("01") : o.toString(), od, doD);
            return call.select(u.sql, u.vrednosti);
        };
    };
    ado::ProcedureRegistry::add(QStringLiteral("TKE_Stampa2"), rutina(true, "Objekat"));
    ado::ProcedureRegistry::add(QStringLiteral("TK_Stampa"), rutina(false, "zaObjekat"));
}

// Copies goods-ledger entries into the trade book of one location. The view is made before the
// transaction starts; deleting, copying and prenumerTrgKnjige then share that transaction, and the
// commit is reached only if each step succeeded.
bool PrepisIzRobnog(ado::Connection& con, const QString& objekat, bool maloprodaja, bool svi)
{
    // The copy reads the goods ledger through its view; an older database
    // gets it made before the copy, as a missing copy routine would be.
    if (!db::catalogHasRelation(con, db::kepuViewName(maloprodaja), db::RelationKind::View)
        && !db::kreirajKepuView(con, maloprodaja))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    // For a full copy, lines whose Protokol occurs in Robno are removed first so that they are not
    // entered twice. Other lines of the location, such as those with no Protokol, stay.
    if (svi
        && !con.execute(QStringLiteral("DELETE FROM TrgKnjiga WHERE Objekat = ? AND Protokol IN "
                                       "(SELECT Protokol FROM Robno WHERE Protokol IS NOT NULL)"),
                        {objekat}))
        return false;
    // The order matters: prenumerTrgKnjige has to run on a book that already holds the copied
    // lines.
    if (!db::kepuPrepis(con, maloprodaja, objekat) || !db::prenumerTrgKnjige(con, objekat))
        return false;
    return t.commit();
}

bool UpisPazara(ado::Connection& con, const PazarUnos& p, int* upisano)
{
    if (upisano)
        *upisano = 0;
    ado::Transaction t(con);
    // The numbering lock is taken before the first number is read; read earlier, the number could
    // be used by another writer before these lines are stored.
    if (!t.isActive() || !db::lockNumbering(con))
        return false;
    qint32 rb = ModStr::RedBrTrgKnjige(p.objekat, con, 0);
    const auto m = [](Money x) { return QVariant::fromValue(x); };
    int n = 0;
    // An invalid date is bound as a null that still carries the date type.
    const auto datumUpl = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); };
    const auto pazar = [&](int i, int protokol) {
        // Only the first two amounts have a payment date and paid sum; the other two leave those
        // columns out. Each insert uses up one number through rb++.
        if (i < 2)
            return con.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Pazar, DatumUplate, "
                                              "IznosUplate, Popust, Protokol, RedBroj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {p.objekat, p.datum, p.opis[size_t(i)], m(p.iznos[size_t(i)]), datumUpl(p.datumUplate[size_t(i)]),
                                m(p.uplata[size_t(i)]), m(p.popust[size_t(i)]), protokol, rb++});
        return con.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Pazar, Popust, Protokol, "
                                          "RedBroj) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {p.objekat, p.datum, p.opis[size_t(i)], m(p.iznos[size_t(i)]), m(p.popust[size_t(i)]), protokol, rb++});
    };
    // A discount granted after the till was closed reduces the charge.
    const auto popust = [&](int i, const QVariant& protokol) {
        return con.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Zaduzenje, Protokol, RedBroj) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {p.objekat, p.datum, kPopustPoZakljucenju, m(-p.popust[size_t(i)]), protokol, rb++});
    };
    if (p.knjigaTK) {
        for (int i = 0; i < 4; ++i) {
            // A zero amount skips the whole slot, including any discount entered for it.
            if (p.iznos[size_t(i)] == Money())
                continue;
            if (!pazar(i, -1))
                return false;
            ++n;
            // The fourth amount keeps its discount only in the Popust column and gets no separate
            // discount line.
            if (i == 3 || p.popust[size_t(i)] == Money())
                continue;
            // The discount line's Protokol depends on the slot: -2 for the first, -1 for the
            // second, as on the takings lines, and a typed null for the third.
            const QVariant protokol = i == 0 ? QVariant(-2) : i == 1 ? QVariant(-1) : QVariant(QMetaType::fromType<int>());
            if (!popust(i, protokol))
                return false;
            ++n;
        }
    }
    if (!t.commit())
        return false;
    // Set only after the commit, so a failed call leaves the caller's count at 0.
    if (upisano)
        *upisano = n;
    return true;
}

Upit StampaRashoda(ado::Connection& con, const QString& objekat, const QDate& od, const QDate& doDatuma)
{
    // The whole code: a cut one would name another location.
    const QString o = objekat.trimmed();
    // One list feeds both halves of the union, as SUM(x) AS x and as plain columns, so their
    // number and order match. It is split on a comma and a space, so a new column must be
    // separated in exactly that way.
    static const QString kIznosi = QStringLiteral("NabavnaVrednost, ReproMaterijal, Amortizacija, MaterTroskovi, Vorad, "
                                                  "Porez, OstaliTroskovi");
    QStringList sume;
    for (const QString& k : kIznosi.split(QStringLiteral(", ")))
        sume << QStringLiteral("SUM(%1) AS %1").arg(k);
    // As in the trade book, the carried-forward line exists only if the location has earlier
    // entries, and its date puts it first.
    return {QStringLiteral("SELECT Objekat, %1 AS Datum, '%2' AS Opis, %3, COUNT(*) AS RedBroj0 "
                           "FROM KRashoda WHERE Objekat = ? AND Datum < ? GROUP BY Objekat "
                           "UNION ALL "
                           "SELECT Objekat, Datum, Opis, %4, 0 FROM KRashoda WHERE Objekat = ? AND Datum BETWEEN ? AND ? "
                           "ORDER BY Datum")
                .arg(datumVrednost(con), kDonos, sume.join(QStringLiteral(", ")), kIznosi),
            {od.addDays(-1), o, od, o, od, doDatuma}};
}

Upit StampaZiroRacuna(ado::Connection& con, const QDate& od, const QDate& doDatuma)
{
    // There is no GROUP BY, so the carried-forward line appears even without earlier entries, then
    // with null sums. Statement '000' and number 0 place it ahead of the others, since sorting is
    // by statement and not by date.
    return {QStringLiteral("SELECT '000' AS Izvod, 0 AS RedBroj, %1 AS Datum, '%2' AS Opis, SUM(Uplate) AS Uplate, "
                           "SUM(Isplate) AS Isplate FROM kZR WHERE Datum < ? "
                           "UNION ALL "
                           "SELECT Izvod, RedBroj, Datum, Opis, Uplate, Isplate FROM kZR WHERE Datum BETWEEN ? AND ? "
                           "ORDER BY Izvod, RedBroj")
                .arg(datumVrednost(con), kDonos),
            {od.addDays(-1), od, od, doDatuma}};
}

// Numbers run separately within each statement: with 1, 2 and 5 present the next is 6, so gaps are
// not filled. A statement without lines gives a null maximum and starts at 1.
qint32 RedBrKnjigeZr(ado::Connection& con, const QString& izvod)
{
    const QVariant v = con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM kZR WHERE Izvod = ?"), {izvod});
    if (!v.isValid() || v.isNull())
        return 1;
    return MojModul::NzCeo(v) + 1;
}

} // namespace vrk::retail
