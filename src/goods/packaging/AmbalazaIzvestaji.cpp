/*
 * Builds the SQL, parameters and title of two packaging reports from the same criteria: balances
 * summed by code, and a card that lists the separate lines. delovi turns the criteria into
 * conditions, values and leading columns; each builder adds its own columns and ending, and Otvori
 * runs the finished query read-only. Values are bound by position, so conditions and parameters
 * must be appended in the same order.
 */
#include "goods/packaging/AmbalazaIzvestaji.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods::ambalaza {

namespace {

// The filter, the leading (grouped) columns and the title's beginning
// that the criteria give.
struct Delovi
{
    QStringList uslovi;
    QVariantList parametri;
    // Goes into the select list of both reports and into the GROUP BY of the balances.
    QStringList vodece;
    QString prefiks;
};

// A single partner is named in the title and gets no column, while a range gets partner columns
// and no mention in the title. partnerDo without partnerOd is ignored.
Delovi delovi(const Kriterijum& k)
{
    Delovi d;
    const bool objekat = !k.objekat.trimmed().isEmpty();
    const bool od = !k.partnerOd.isEmpty();
    const bool opseg = od && !k.partnerDo.isEmpty();
    if (objekat) {
        d.uslovi << QStringLiteral("Ambal0.Objekat = ?");
        d.parametri << k.objekat;
        d.vodece << QStringLiteral("Ambal0.Objekat");
        d.prefiks = QStringLiteral(" za Objekat ") + k.objekat;
    }
    if (opseg) {
        d.uslovi << QStringLiteral("Ambal0.Partner BETWEEN ? AND ?");
        d.parametri << k.partnerOd << k.partnerDo;
        d.vodece << QStringLiteral("Ambal0.Partner") << QStringLiteral("Partneri.NazivFirme");
    } else if (od) {
        d.uslovi << QStringLiteral("Ambal0.Partner = ?");
        d.parametri << k.partnerOd;
        d.prefiks += (objekat ? QStringLiteral("; Poslovi partner ") : QStringLiteral("Poslovi partner "))
                     + k.partnerOd;
    }
    // The whole date-to day, whatever time of day a document carries.
    d.uslovi << QStringLiteral("Ambal0.Datum >= ?") << QStringLiteral("Ambal0.Datum < ?");
    // With a date-to of 31 March the bound is 1 April, exclusive, so a document at 23:59 on the
    // 31st is included.
    d.parametri << k.odDatuma << k.doDatuma.addDays(1);
    // A code that is set filters even when its value is 0.
    if (k.sifra) {
        d.uslovi << QStringLiteral("Ambal.Sifra = ?");
        d.parametri << *k.sifra;
    }
    return d;
}

// The period is shown from odTekst and doTekst, while the filter uses odDatuma and doDatuma, so
// the caller has to keep the two pairs in step.
QString naslov(const Kriterijum& k, const QString& prefiks)
{
    QString n = prefiks + QStringLiteral("; u periodu od: ") + k.odTekst + QStringLiteral(" - ") + k.doTekst;
    if (k.sifra)
        n += QStringLiteral("; za Šifru: ") + QString::number(*k.sifra) + k.nazivSifre;
    return n;
}

// Inner joins throughout: a document whose partner is not in Partneri appears in neither report.
// The text ends in WHERE, which holds because delovi always adds the two date conditions.
const QString kIzvor = QStringLiteral(
    " FROM Ambal0 INNER JOIN Ambal ON Ambal0.Broj = Ambal.Broj INNER JOIN Ambalaza ON Ambal.Sifra = Ambalaza.Sifra "
    "INNER JOIN Partneri ON Ambal0.Partner = Partneri.Partner WHERE ");

// Brings its own trailing comma, or nothing at all, so the fixed GROUP BY columns can follow
// directly.
QString vodece(const Delovi& d)
{
    return d.vodece.isEmpty() ? QString() : d.vodece.join(QStringLiteral(", ")) + QStringLiteral(", ");
}

// The result's columns keep their names' letter case on both databases.
QString kolone(const QStringList& izrazi)
{
    QStringList out;
    for (const QString& i : izrazi) {
        // Ambal0.Partner becomes Ambal0.Partner AS "Partner"; an expression that already has an
        // alias, such as the sums, passes unchanged.
        const QString ime = i.contains(QStringLiteral(" AS ")) ? QString() : i.section(u'.', -1);
        out << (ime.isEmpty() ? i : i + QStringLiteral(" AS \"") + ime + u'"');
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

// Each plain column selected must also be in the GROUP BY. Ulaz 10 and Izlaz 4 give Stanje 6, and
// more out than in gives a negative balance. A partner range yields a row per partner and code.
Upit UpitStanja(const Kriterijum& k)
{
    const Delovi d = delovi(k);
    Upit u;
    u.sql = QStringLiteral("SELECT ")
            + kolone(d.vodece
                     + QStringList{QStringLiteral("Ambal.Sifra"), QStringLiteral("Ambalaza.Naziv"),
                                   QStringLiteral("SUM(Ambal.Ulaz) AS \"Ulaz\""),
                                   QStringLiteral("SUM(Ambal.Izlaz) AS \"Izlaz\""),
                                   QStringLiteral("SUM(Ambal.Ulaz) - SUM(Ambal.Izlaz) AS \"Stanje\"")})
            + kIzvor + d.uslovi.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + vodece(d)
            + QStringLiteral("Ambal.Sifra, Ambalaza.Naziv");
    u.parametri = d.parametri;
    u.naslov = QStringLiteral("Stanje ambalaže\r\n") + naslov(k, d.prefiks);
    return u;
}

// Nothing is summed here; rows run by date and then document, so partners of a range are mixed
// together.
Upit UpitKartice(const Kriterijum& k)
{
    const Delovi d = delovi(k);
    Upit u;
    u.sql = QStringLiteral("SELECT ")
            + kolone(d.vodece
                     + QStringList{QStringLiteral("Ambal0.Dokument"), QStringLiteral("Ambal0.Datum"),
                                   QStringLiteral("Ambal0.BrFakture"), QStringLiteral("Ambal.Sifra"),
                                   QStringLiteral("Ambalaza.Naziv"), QStringLiteral("Ambal.Ulaz"),
                                   QStringLiteral("Ambal.Izlaz")})
            + kIzvor + d.uslovi.join(QStringLiteral(" AND "))
            + QStringLiteral(" ORDER BY Ambal0.Datum, Ambal0.Dokument");
    u.parametri = d.parametri;
    u.naslov = QStringLiteral("Kartica ambalaže \r\n") + naslov(k, d.prefiks);
    return u;
}

// Text that is not a whole number, a failed query and an unknown code all give nullopt, and *sifra
// is then left alone. A known code with an empty name still gives a value, an empty string.
std::optional<QString> NazivSifre(ado::Connection& con, const QString& tekst, int* sifra)
{
    bool broj = false;
    const int s = tekst.trimmed().toInt(&broj);
    QSqlQuery q;
    if (!broj || !con.select(q, QStringLiteral("SELECT Naziv FROM Ambalaza WHERE Sifra = ?"), {s}) || !q.next())
        return std::nullopt;
    if (sifra)
        *sifra = s;
    return q.value(0).toString();
}

bool Otvori(ado::Connection& con, const Upit& u, ado::Recordset& rs, QString& why)
{
    rs.close();
    if (!rs.open(u.sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri)) {
        why = rs.lastError().description;
        return false;
    }
    return true;
}

} // namespace vrk::goods::ambalaza
