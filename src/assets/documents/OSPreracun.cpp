#include "assets/documents/OSPreracun.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

namespace vrk::assets {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

struct Stavka
{
    int redBroj = 0;
    QVariant promena;
    QVariant invBr;
};

Money suma(ado::Connection& con, const QString& sql, const QVariantList& p, bool* ok)
{
    const QVariant v = con.scalar(sql, p);
    if (!v.isValid() && con.lastErrorKind() != ado::ErrorKind::None)
        *ok = false;
    return MojModul::ZaokruziIznos(v, 2);
}

// A row is written only where a value differs: a document recalculated
// again, or a second line of the same asset, leaves the row as it is.
// Every value compared is bound or computed and never empty; a stored
// empty value counts as different.
bool ulaganje(ado::Connection& con, const QVariant& inv)
{
    bool ok = true;
    const Money S = suma(con, s("SELECT SUM(Iznos) FROM OSPromet WHERE InvBroj = ? AND Promena = 2"), {inv}, &ok);
    if (!ok)
        return false;
    if (S == Money())
        return true;
    const QVariant v = QVariant::fromValue(S);
    return con.execute(s("UPDATE Osn SET NabavnaVr = round_he(COALESCE(NabCena, 0) + ?, 2), Ulaganje = ? "
                         "WHERE InvBroj = ? AND (NabavnaVr IS NULL OR NabavnaVr <> round_he(COALESCE(NabCena, 0) + ?, 2) "
                         "OR Ulaganje IS NULL OR Ulaganje <> ?)"),
                       {v, v, inv, v, v});
}

// The suspension's date; a header without one clears it, as it always has.
bool obustava(ado::Connection& con, const QVariant& inv, const QVariant& datum)
{
    if (datum.isNull())
        return con.execute(s("UPDATE Osn SET DatumProdaje = NULL WHERE InvBroj = ? AND DatumProdaje IS NOT NULL"), {inv});
    return con.execute(s("UPDATE Osn SET DatumProdaje = ? WHERE InvBroj = ? AND (DatumProdaje IS NULL OR DatumProdaje <> ?)"),
                       {datum, inv, datum});
}

bool otudjenje(ado::Connection& con, int broj, const Stavka& st, int k, const QVariant& datum)
{
    // The depreciation of the other documents, the purchase price and the
    // other documents' amounts in one reading.
    QSqlQuery q;
    if (!con.select(q, s("SELECT (SELECT SUM(OtpisanaVr) FROM OSPromet WHERE InvBroj = ? AND Promena IN (100, 101) "
                         "AND Broj <> ?), (SELECT NabCena FROM Osn WHERE InvBroj = ?), (SELECT SUM(Iznos) FROM OSPromet "
                         "WHERE InvBroj = ? AND Promena <> 1 AND Broj <> ?)"),
                    {st.invBr, broj, st.invBr, st.invBr, broj})
        || !q.next())
        return false;
    const Money A = MojModul::ZaokruziIznos(q.value(0), 2);
    const Money V = MojModul::ZaokruziIznos(q.value(1), 2) + MojModul::ZaokruziIznos(q.value(2), 2);
    const QVariant a = QVariant::fromValue(A), minusA = QVariant::fromValue(-A), v = QVariant::fromValue(V);
    if (!con.execute(s("UPDATE OSPromet SET Iznos = 0, OtpisanaVr = ?, OtpisanaVr1 = ? WHERE Broj = ? AND RedBroj = ? "
                       "AND (Iznos <> 0 OR OtpisanaVr <> ? OR OtpisanaVr1 <> ?)"),
                     {minusA, v, broj, st.redBroj, minusA, v}))
        return false;
    // Without a date on the header the row is written as always, the date
    // cleared; with one the date is compared too.
    const QString sql = s("UPDATE Osn SET DatumProdaje = ?, NabavnaVr = round_he(COALESCE(NabCena, 0) + "
                          "COALESCE(Ulaganje, 0), 2), AmortPG = ?, AmortTG = ?, OtpisanaVr = 0, ProdajnaVr = ?, "
                          "Status = ? WHERE InvBroj = ?");
    if (datum.isNull())
        return con.execute(sql, {datum, a, minusA, v, k, st.invBr});
    return con.execute(sql + s(" AND (DatumProdaje IS NULL OR DatumProdaje <> ? OR NabavnaVr IS NULL "
                               "OR NabavnaVr <> round_he(COALESCE(NabCena, 0) + COALESCE(Ulaganje, 0), 2) "
                               "OR AmortPG IS NULL OR AmortPG <> ? OR AmortTG IS NULL OR AmortTG <> ? "
                               "OR OtpisanaVr IS NULL OR OtpisanaVr <> 0 OR ProdajnaVr IS NULL OR ProdajnaVr <> ? "
                               "OR Status IS NULL OR Status <> ?)"),
                       {datum, a, minusA, v, k, st.invBr, datum, a, minusA, v, k});
}

// Every asset of the document's depreciation lines at once: its
// accumulated depreciation is the sum of all its depreciation rows.  Rows
// that already hold it are not written again (leaving the lines of a
// document unchanged is the common case).
bool amortizacija(ado::Connection& con, int broj)
{
    return con.execute(s("UPDATE Osn SET OtpisanaVr = z.Suma FROM (SELECT InvBroj, round_he(SUM(OtpisanaVr), 2) AS Suma "
                         "FROM OSPromet WHERE Promena IN (100, 101) AND InvBroj IN (SELECT InvBroj FROM OSPromet "
                         "WHERE Broj = ? AND Promena IN (100, 101)) GROUP BY InvBroj) z WHERE Osn.InvBroj = z.InvBroj "
                         "AND (Osn.OtpisanaVr IS NULL OR Osn.OtpisanaVr <> z.Suma)"),
                       {broj});
}

} // namespace

bool PreracunajOsnovnaSredstva(ado::Connection& con, int broj, QString* why, const NapredakPreracuna& napredak)
{
    auto greska = [&con, why](const QString& gde) {
        if (why)
            *why = gde.isEmpty() ? con.lastErrorText() : gde + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    con.clearErrors();
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(QString());
    // The document's lines counted by what they do in one pass; only the
    // kinds worked line by line are read, with the header's date, when
    // there are any.  Depreciation is one statement for the whole
    // document, the other kinds change nothing.
    int ukupno = 0, poStavkama = 0;
    bool imaAmortizacije = false;
    {
        QSqlQuery q;
        if (!con.select(q, s("SELECT COUNT(*), SUM(CASE WHEN Promena IN (100, 101) THEN 1 ELSE 0 END), "
                             "SUM(CASE WHEN Promena IN (2, 3, 4, 5, 6) THEN 1 ELSE 0 END) FROM OSPromet WHERE Broj = ?"),
                        {broj})
            || !q.next())
            return greska(QString());
        ukupno = q.value(0).toInt();
        imaAmortizacije = q.value(1).toInt() > 0;
        poStavkama = q.value(2).toInt();
    }
    QVariant datum;
    QList<Stavka> stavke;
    if (poStavkama > 0) {
        datum = con.scalar(s("SELECT Datum FROM OsDok WHERE Broj = ?"), {broj});
        if (con.lastErrorKind() != ado::ErrorKind::None)
            return greska(QString());
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, s("SELECT p.RedBroj, p.Promena, o.InvBroj FROM OSPromet p LEFT JOIN Osn o "
                             "ON p.InvBroj = o.InvBroj WHERE p.Broj = ? AND p.Promena IN (2, 3, 4, 5, 6) "
                             "ORDER BY p.RedBroj"),
                        {broj}))
            return greska(QString());
        while (q.next())
            stavke.append({q.value(0).toInt(), q.value(1), q.value(2)});
    }
    for (int i = 0; i < stavke.size(); ++i) {
        const Stavka& st = stavke[i];
        const int k = st.promena.toInt();
        bool ok = true;
        if (k == 2)
            ok = ulaganje(con, st.invBr);
        else if (k == 6)
            ok = obustava(con, st.invBr, datum);
        else
            ok = otudjenje(con, broj, st, k, datum);
        if (!ok)
            return greska(QStringLiteral("Stavka %1 (%2)").arg(st.redBroj).arg(st.invBr.toString()));
        if (napredak)
            napredak(i + 1, ukupno);
    }
    if (imaAmortizacije && !amortizacija(con, broj))
        return greska(QString());
    if (napredak)
        napredak(ukupno, ukupno);
    return t.commit() || greska(QString());
}

} // namespace vrk::assets
