#include "openitems/engine/IosUpiti.h"
#include "openitems/engine/UplateIzvoda.h"

#include "db/Vrednosti.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

namespace vrk::openitems {

namespace {
QString bezStorna(const QString& alias, const QString& kol)
{
    return izvod_uplate::bezStorna(alias, kol == QLatin1String("Duguje"));
}
} // namespace

Upit otvoreniRacuni(bool kupci, const QString& konto, const QString& partner)
{
    const QString kol = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");
    return {QStringLiteral("SELECT * FROM Promet WHERE Konto = ? AND Partner = ? AND %1 <> 0 "
                           "AND ABS(ROUND(%1, 2) - ROUND(COALESCE(Uplata, 0), 2)) > 0.1 AND %2 "
                           "ORDER BY Valuta, Datum, Dokument, Nalog, RedBroj")
                .arg(kol, bezStorna(QStringLiteral("Promet"), kol)),
            {konto, partner}};
}

namespace {
bool bezFiltera(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("[SVA]"), Qt::CaseInsensitive) == 0;
}
} // namespace

Upit izvod(const UsloviIzvoda& u)
{
    namespace iu = izvod_uplate;
    const QString tab = iu::tabelaZapisa(u.kupci);
    const QString rac = iu::kolonaRacuna(u.kupci);
    Upit q;
    // Invoice part: one row per ledger line.  The records of its account
    // that name the invoice are summed by partner and document and fall on
    // the invoice's lines in the order they are due, each line taking at
    // most its own amount and the last one the rest, so that an invoice of
    // several lines counts its payments once.  The names of the result are
    // quoted: the server folds plain names to lower case.
    const QString rnKolone = u.kupci ? QStringLiteral("P.Duguje AS \"Duguje\", P.Deo AS \"Potrazuje\"")
                                     : QStringLiteral("P.Deo AS \"Duguje\", P.Potrazuje AS \"Potrazuje\"");
    const QString grupa = QStringLiteral("PARTITION BY P.Konto, P.Partner, P.Dokument");
    const QString red = QStringLiteral("ORDER BY COALESCE(P.Valuta, P.Datum), P.Datum, P.Dnevnik, P.Nalog, P.RedBroj");
    // What of the records is left for a line once the earlier lines took
    // their amounts, held to the line's own amount on its own side.
    const QString ostatak = QStringLiteral("(Rz - COALESCE(Prije, 0))");
    const QString deo = QStringLiteral("CASE WHEN Rb = Br THEN 0 WHEN %1 > 0 THEN CASE WHEN %2 <= 0 THEN 0 WHEN %2 >= %1 "
                                       "THEN %1 ELSE %2 END ELSE CASE WHEN %2 >= 0 THEN 0 WHEN %2 <= %1 THEN %1 ELSE %2 END "
                                       "END")
                            .arg(rac, ostatak);
    QString sql = QStringLiteral(
                      "SELECT P.Konto AS \"Konto\", P.Partner AS \"Partner\", Pa.NazivFirme AS \"NazivFirme\", "
                      "Pa.Mesto AS \"Mesto\", Pa.Telefon AS \"Telefon\", P.Promena AS \"VP\", P.Dokument AS \"Dokument\", "
                      "P.Datum AS \"Datum\", P.Nalog AS \"Nalog\", P.AcNalog AS \"AcNalog\", P.Protokol AS \"Protokol\", "
                      "%1, P.Uplata AS \"Uplata\", P.Valuta AS \"Valuta\", P.DatumUpl AS \"DatumUpl\", "
                      "P.Status AS \"Status\" FROM (SELECT L.*, CASE WHEN Rb = Br THEN Rz - COALESCE(SUM(Deo0) OVER "
                      "(PARTITION BY L.Konto, L.Partner, L.Dokument), 0) ELSE Deo0 END AS Deo FROM (SELECT K.*, %5 AS "
                      "Deo0 FROM (SELECT P.*, COALESCE(U.Iznos, 0) AS Rz, U.DatumUpl, U.Status, SUM(P.%3) OVER (%6 %7 "
                      "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS Prije, ROW_NUMBER() OVER (%6 %7) AS Rb, "
                      "COUNT(*) OVER (%6) AS Br "
                      // Records that net to nothing (a payment and its storno)
                      // leave the invoice unpaid: no payment date, no status.
                      "FROM Promet P LEFT JOIN (SELECT Konto, Partner, Dokument, SUM(Iznos) AS Iznos, "
                      "CASE WHEN ABS(SUM(Iznos)) >= 0.005 THEN MAX(Datum) END AS DatumUpl, "
                      "CASE WHEN ABS(SUM(Iznos)) >= 0.005 THEN MAX(Status) END AS Status "
                      "FROM %2 WHERE Konto = ? AND Partner BETWEEN ? AND ? GROUP BY Konto, Partner, Dokument) U "
                      "ON U.Konto = P.Konto AND U.Partner = P.Partner AND U.Dokument = P.Dokument "
                      "WHERE P.Konto = ? AND P.Partner BETWEEN ? AND ? AND P.%3 <> 0 AND %4) K) L) P "
                      "LEFT JOIN Partneri Pa ON Pa.Partner = P.Partner "
                      "WHERE P.Datum <= ? AND (P.Valuta <= ? OR P.Valuta IS NULL) "
                      "AND ABS(P.%3) - ABS(P.Deo) >= ?")
                      .arg(rnKolone, tab, rac, iu::bezStorna(QStringLiteral("P"), u.kupci), deo, grupa, red);
    q.params << u.konto << u.partner << u.partner2 << u.konto << u.partner << u.partner2 << u.doDatuma << u.doValute
             << QVariant::fromValue(u.zaokr);
    if (!bezFiltera(u.putnik)) {
        sql += QStringLiteral(" AND P.Putnik = ?");
        q.params << u.putnik.trimmed();
    }
    if (!bezFiltera(u.mesto)) {
        sql += QStringLiteral(" AND Pa.Mesto = ?");
        q.params << u.mesto.trimmed();
    }
    // Payment part: the partners' records on the account that lower no
    // listed invoice (the unlinked rests, the records whose document is no
    // invoice of the partner's).  Records of the partner's other accounts
    // belong to those accounts' statements.
    const QString upKolone = u.kupci ? QStringLiteral("0 AS \"Duguje\", U.Iznos AS \"Potrazuje\"")
                                     : QStringLiteral("U.Iznos AS \"Duguje\", 0 AS \"Potrazuje\"");
    sql += QStringLiteral(
               " UNION ALL SELECT CAST(? AS VARCHAR(10)), U.Partner, Pa.NazivFirme, Pa.Mesto, Pa.Telefon, P.Promena, "
               "U.Dokument, U.Datum, P.Nalog, P.AcNalog, P.Protokol, %1, P.Uplata, U.Valuta, U.Datum, U.Status "
               "FROM (%2 U LEFT JOIN Promet P ON P.Dnevnik = U.Dnevnik) LEFT JOIN Partneri Pa ON Pa.Partner = U.Partner "
               "WHERE %3 AND (U.Konto = ? OR U.Konto IS NULL) AND U.Partner BETWEEN ? AND ? AND U.Datum <= ?")
               .arg(upKolone, tab, iu::uplataZaSebe(QStringLiteral("U"), u.kupci));
    q.params << u.konto << u.konto << u.partner << u.partner2 << u.doDatuma;
    if (!bezFiltera(u.putnik)) {
        // A sales rep's payments are those of the partners he sells to.
        sql += QStringLiteral(" AND U.Partner IN (SELECT Partner FROM Promet WHERE Konto = ? AND Putnik = ?)");
        q.params << u.konto << u.putnik.trimmed();
    }
    if (!bezFiltera(u.mesto)) {
        sql += QStringLiteral(" AND Pa.Mesto = ?");
        q.params << u.mesto.trimmed();
    }
    sql += QStringLiteral(" ORDER BY \"Partner\", \"Datum\", \"Dokument\"");
    q.sql = sql;
    return q;
}

Upit finIos2(const QString& konto, const QString& odPartnera, const QString& doPartnera, const QDate& odDatuma,
             const QDate& doDatuma, const QDate& doValute, int zatvara)
{
    const int n = zatvara > 0 ? zatvara : 30;
    return {QStringLiteral(
                "SELECT P.Konto AS \"Konto\", P.Partner AS \"Partner\", MAX(Pa.NazivFirme) AS \"NazivFirme\", "
                "SUBSTR(P.Dokument, 1, %1) AS \"Dokument\", MIN(P.Datum) AS \"Datum\", MIN(P.Valuta) AS \"Valuta\", "
                "SUM(P.Duguje) AS \"Duguje\", SUM(P.Potrazuje) AS \"Potrazuje\", "
                "SUM(P.Duguje) - SUM(P.Potrazuje) AS \"Saldo\" "
                "FROM Promet P LEFT JOIN Partneri Pa ON Pa.Partner = P.Partner "
                "WHERE P.Konto = ? AND P.Partner BETWEEN ? AND ? AND P.Datum >= ? AND P.Datum <= ? "
                "AND (P.Valuta <= ? OR P.Valuta IS NULL) "
                "GROUP BY P.Konto, P.Partner, SUBSTR(P.Dokument, 1, %1) "
                "HAVING ABS(SUM(P.Duguje) - SUM(P.Potrazuje)) >= 0.01 "
                "ORDER BY \"Partner\", \"Datum\", \"Dokument\"")
                .arg(n),
            {konto, odPartnera, doPartnera, odDatuma, doDatuma, doValute}};
}

namespace {

QVariant arg(ado::ProcedureCall& c, int i)
{
    if (i >= c.parameters.size())
        return QVariant();
    QVariant v;
    c.parameters[i].typedValue(v);
    return v;
}

QString tekst(ado::ProcedureCall& c, int i) { return MojModul::NzTekst(arg(c, i)).trimmed(); }

bool datum(ado::ProcedureCall& c, int i, QDate& out)
{
    const QVariant v = arg(c, i);
    if (v.typeId() == QMetaType::QString) {
        if (const auto d = MojModul::ProcitajUnetiDatum(v.toString())) {
            out = *d;
            return true;
        }
    } else if (const auto d = MojModul::ProcitajDatum(v)) {
        out = d->date();
        return true;
    }
    c.connection.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                              QStringLiteral("Neispravan datum u parametru %1").arg(i + 1)));
    return false;
}

ado::Procedure otvoreni(bool kupci)
{
    // account, partner, match length
    return [kupci](ado::ProcedureCall& c) {
        const Upit q = otvoreniRacuni(kupci, tekst(c, 0), tekst(c, 1));
        return c.select(q.sql, q.params);
    };
}

ado::Procedure izvodProc(bool kupci)
{
    // account, partner, partner-to, statement date, due-date limit, tolerance
    // and on the server's form also sales rep, place, match length.
    return [kupci](ado::ProcedureCall& c) {
        UsloviIzvoda u;
        u.kupci = kupci;
        u.konto = tekst(c, 0);
        u.partner = tekst(c, 1);
        u.partner2 = tekst(c, 2);
        if (!datum(c, 3, u.doDatuma) || !datum(c, 4, u.doValute))
            return false;
        u.zaokr = MojModul::NzIznos(arg(c, 5));
        u.putnik = tekst(c, 6);
        u.mesto = tekst(c, 7);
        const Upit q = izvod(u);
        return c.select(q.sql, q.params);
    };
}

} // namespace

void registrujProcedureIos()
{
    ado::ProcedureRegistry::add(QStringLiteral("IOSKupciZ"), otvoreni(true));
    ado::ProcedureRegistry::add(QStringLiteral("IOSDobavZ"), otvoreni(false));
    ado::ProcedureRegistry::add(QStringLiteral("IosKupci"), izvodProc(true));
    ado::ProcedureRegistry::add(QStringLiteral("IosDobavljaci"), izvodProc(false));
    // The ledger's statement: account, partner from, partner to, period, due
    // date, match length.
    ado::ProcedureRegistry::add(QStringLiteral("Ios2"), [](ado::ProcedureCall& c) {
        QDate od, doD, val;
        if (!datum(c, 3, od) || !datum(c, 4, doD) || !datum(c, 5, val))
            return false;
        const Upit q = finIos2(tekst(c, 0), tekst(c, 1), tekst(c, 2), od, doD, val, MojModul::NzCeo(arg(c, 6)));
        return c.select(q.sql, q.params);
    });
    // The ledger's open invoices of the partner for a payment being entered:
    // account, partner, match length, order.
    ado::ProcedureRegistry::add(QStringLiteral("Ios1"), [](ado::ProcedureCall& c) {
        const QString konto = tekst(c, 0);
        const QVariant kupci = c.connection.scalar(QStringLiteral("SELECT Kupci FROM KontniPlan WHERE Konto = ?"), {konto});
        const Upit q = otvoreniRacuni(MojModul::NzDaNe(kupci), konto, tekst(c, 1));
        return c.select(q.sql, q.params);
    });
}

} // namespace vrk::openitems
