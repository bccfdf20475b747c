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

bool ulaganje(ado::Connection& con, const QVariant& inv)
{
    bool ok = true;
    const Money S = suma(con, s("SELECT SUM(Iznos) FROM OSPromet WHERE InvBroj = ? AND Promena = 2"), {inv}, &ok);
    if (!ok)
        return false;
    if (S == Money())
        return true;
    return con.execute(s("UPDATE Osn SET NabavnaVr = round_he(COALESCE(NabCena, 0) + ?, 2), Ulaganje = ? "
                         "WHERE InvBroj = ?"),
                       {QVariant::fromValue(S), QVariant::fromValue(S), inv});
}

bool otudjenje(ado::Connection& con, int broj, const Stavka& st, int k, const QVariant& datum)
{
    bool ok = true;
    const Money A = suma(con, s("SELECT SUM(OtpisanaVr) FROM OSPromet WHERE InvBroj = ? AND Promena IN (100, 101) "
                                "AND Broj <> ?"),
                         {st.invBr, broj}, &ok);
    const Money cena = MojModul::ZaokruziIznos(con.scalar(s("SELECT NabCena FROM Osn WHERE InvBroj = ?"), {st.invBr}), 2);
    const Money ostalo = suma(con, s("SELECT SUM(Iznos) FROM OSPromet WHERE InvBroj = ? AND Promena <> 1 AND Broj <> ?"),
                              {st.invBr, broj}, &ok);
    if (!ok || con.lastErrorKind() != ado::ErrorKind::None)
        return false;
    const Money V = cena + ostalo;
    return con.execute(s("UPDATE OSPromet SET Iznos = 0, OtpisanaVr = ?, OtpisanaVr1 = ? WHERE Broj = ? AND RedBroj = ?"),
                       {QVariant::fromValue(-A), QVariant::fromValue(V), broj, st.redBroj})
           && con.execute(s("UPDATE Osn SET DatumProdaje = ?, NabavnaVr = round_he(COALESCE(NabCena, 0) + "
                            "COALESCE(Ulaganje, 0), 2), AmortPG = ?, AmortTG = ?, OtpisanaVr = 0, ProdajnaVr = ?, "
                            "Status = ? WHERE InvBroj = ?"),
                          {datum, QVariant::fromValue(A), QVariant::fromValue(-A), QVariant::fromValue(V), k, st.invBr});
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
        QSqlQuery q(con.database());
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
        QSqlQuery q(con.database());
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
            ok = con.execute(s("UPDATE Osn SET DatumProdaje = ? WHERE InvBroj = ?"), {datum, st.invBr});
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
