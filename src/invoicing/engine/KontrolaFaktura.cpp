// The search of the invoice posting control.  Every value typed by the
// user is bound; the amounts are compared in C++ with the money type, so
// the same invoice is listed on every database.
#include "invoicing/engine/KontrolaFaktura.h"

#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <functional>
#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {

// A filter as SQL text with its values in order.
struct Uslov
{
    // The parts are joined as text, so the question marks in sql and the entries of vrednosti must
    // stay in the same order and number.
    QString sql;
    QVariantList vrednosti;
    // The leading " AND " means the text can only follow a WHERE that already has a condition. An
    // empty filter leaves the query unchanged.
    void dodaj(const QString& deo, const QVariantList& v = {})
    {
        sql += QStringLiteral(" AND ") + deo;
        vrednosti += v;
    }
};

QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A value that does not read as a date is shown as its raw text instead of being dropped, so the
// reader still sees what the row holds.
QString datumTekst(const QVariant& v)
{
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? d.toString(app::opcije().FormatDatuma) : tekst(v);
}

QString iznosTekst(Money m)
{
    return m.toString(4);
}

// The first row of the table whose document number (column 2) is that one;
// a new row at the end when there is none.
QStringList& redZaDokument(QList<QStringList>& tabela, const QString& dokument)
{
    // The search goes by document number alone, not by location. The returned reference points
    // into the list, so it must be used up before the list grows again.
    for (QStringList& r : tabela)
        if (r.value(1) == dokument)
            return r;
    // Nine empty cells, so the callers can write up to index 8 directly.
    tabela.append(QStringList(9, QString()));
    return tabela.last();
}

} // namespace

// The parameters are checked before the first query, so a bad value leaves out untouched. The
// findings are appended to out, which is not cleared here. The missing postings come first,
// because the later queries look up rows that the earlier ones added.
bool kontrolisiFakture(ado::Connection& c, bool usluge, const ParametriKontrole& p, NalaziKontrole& out,
                       QString* greska)
{
    auto neuspeh = [greska](const QString& razlog) {
        if (greska)
            *greska = razlog;
        return false;
    };
    QString tol = p.odstupanje.trimmed();
    tol.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Money> odstupanje = Money::parse(tol);
    // The empty text is refused on its own, whatever the parser makes of it. The message repeats
    // the text as typed, before the comma was replaced.
    if (tol.isEmpty() || !odstupanje)
        return neuspeh(QStringLiteral("Dozvoljeno odstupanje nije broj: ") + p.odstupanje);
    QDate od, doD;
    const QString odTekst = p.odDatuma.trimmed();
    // Without a start date the end date is not even read; od stays invalid and the filter then
    // leaves the period out.
    if (!odTekst.isEmpty()) {
        od = MojModul::NzDatum(odTekst);
        if (!od.isValid())
            return neuspeh(QStringLiteral("Početni datum nije ispravan: ") + odTekst);
        const QString doTekst = p.doDatuma.trimmed();
        doD = doTekst.isEmpty() ? QDate::currentDate() : MojModul::NzDatum(doTekst);
        if (!doD.isValid())
            return neuspeh(QStringLiteral("Krajnji datum nije ispravan: ") + doTekst);
    }
    const QString objekat = p.objekat.trimmed();
    const bool omra = app::opcije().OpcijaOmra;

    // The same conditions on the invoice heads (alias Racun0) and, read as
    // ledger columns, on Promet; the ledger has no discount-shop flag.
    auto filter = [&](bool glavna) {
        Uslov u;
        const QString t = glavna ? QStringLiteral("Racun0.") : QStringLiteral("p.");
        if (!objekat.isEmpty())
            u.dodaj(t + (glavna ? QStringLiteral("Objekat") : QStringLiteral("Rj")) + QStringLiteral(" = ?"), {objekat});
        // Both end days belong to the period. The two values go in as one list, in the order of
        // their question marks.
        if (od.isValid())
            u.dodaj(t + QStringLiteral("Datum BETWEEN ? AND ?"), {od, doD});
        if (omra) {
            if (glavna)
                u.dodaj(QStringLiteral("COALESCE(Racun0.Diskont, 0) = 0"));
            // A head or ledger line with a null Partner also drops out here, since a comparison
            // with null is not true in SQL.
            u.dodaj(t + QStringLiteral("Partner <> '2114' AND substr(") + t + QStringLiteral("Partner, 1, 1) <> '7'"));
        }
        return u;
    };
    const QString glava = usluge ? QStringLiteral("RacunU0") : QStringLiteral("Racun0");
    // Asked once and used twice: without the book, no query may name the table ira.
    const bool imaIra = MojModul::PostojiTabela(QStringLiteral("ira"), &c);
    const Uslov fg = filter(true);
    // The table always gets the alias Racun0, also when it is RacunU0, so the filter text fits
    // both. A null Knjizeno or Protokol counts as 0 and leaves the invoice out.
    const QString osnova = QStringLiteral("SELECT Racun0.Objekat, Racun0.Dokument, Racun0.Datum, Racun0.Partner, "
                                          "Racun0.Protokol FROM %1 Racun0 WHERE COALESCE(Racun0.Knjizeno, 0) <> 0 "
                                          "AND COALESCE(Racun0.Protokol, 0) <> 0")
                               .arg(glava);
    const QString redosled = QStringLiteral(" ORDER BY Racun0.Objekat, Racun0.Dokument");

    // The query object ends with the call, so the row callback must copy what it needs. On failure
    // the database's text goes to greska.
    auto citaj = [&](const QString& sql, const QVariantList& v, const std::function<void(QSqlQuery&)>& red) {
        QSqlQuery q;
        if (!c.select(q, sql, v))
            return neuspeh(c.lastErrorText());
        while (q.next())
            red(q);
        return true;
    };
    // Relies on each query selecting location, document, date, partner and protocol first, in that
    // order.
    auto prvihPet = [](QStringList& r, QSqlQuery& q) {
        r[0] = tekst(q.value(0));
        r[1] = tekst(q.value(1));
        r[2] = datumTekst(q.value(2));
        r[3] = tekst(q.value(3));
        r[4] = tekst(q.value(4));
    };

    // No ledger lines: every invoice its own row.
    if (!citaj(osnova + fg.sql
                   + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Promet pr WHERE pr.Protokol = Racun0.Protokol)")
                   + redosled,
               fg.vrednosti, [&](QSqlQuery& q) {
                   // Appended without a lookup, so one document number at two locations gives two
                   // rows here; the later marks go to the first of them.
                   QStringList r(9, QString());
                   prvihPet(r, q);
                   r[5] = QStringLiteral("X");
                   out.nedostaje.append(r);
               }))
        return false;
    // No goods-ledger document (goods invoices only), then no book row:
    // written into the first row of the same document number.
    if (!usluge
        && !citaj(osnova + fg.sql
                      + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Robno r WHERE r.Protokol = Racun0.Protokol)")
                      + redosled,
                  fg.vrednosti, [&](QSqlQuery& q) {
                      QStringList& r = redZaDokument(out.nedostaje, tekst(q.value(1)));
                      prvihPet(r, q);
                      r[7] = QStringLiteral("X");
                  }))
        return false;
    // When the book does not exist the condition is empty, and all posted invoices with TipkPDV
    // above 0 get the mark in the last column.
    const QString bezIra = imaIra ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ira i WHERE i.Protokol = Racun0.Protokol)")
                                  : QString();
    if (!citaj(osnova + fg.sql + QStringLiteral(" AND COALESCE(Racun0.TipkPDV, 0) > 0") + bezIra + redosled,
               fg.vrednosti, [&](QSqlQuery& q) {
                   QStringList& r = redZaDokument(out.nedostaje, tekst(q.value(1)));
                   prvihPet(r, q);
                   r[8] = QStringLiteral("X");
               }))
        return false;
    if (!imaIra)
        return true;

    // Amounts against the book: the comparison on the book's unrounded
    // amount, the listed amount rounded to 2 decimals.
    auto razlika = [&](QSqlQuery& q, QStringList& r, const QString& oznaka) {
        const Money iznos = MojModul::NzIznos(q.value(5));
        const Money knjiga = MojModul::NzIznos(q.value(6));
        // With an invoice of 100.00 and a book amount of 100.025, half-even rounding lists 100.02
        // and a difference of -0.02, though the test in veca saw 0.025.
        const Money zaokruzeno = knjiga.rounded(2, Rounding::HalfEven);
        prvihPet(r, q);
        r[5] = iznosTekst(iznos);
        r[6] = iznosTekst(zaokruzeno);
        r[7] = iznosTekst(iznos - zaokruzeno);
        r[8] = oznaka;
    };
    auto veca = [&](QSqlQuery& q) {
        const Money d = MojModul::NzIznos(q.value(5)) - MojModul::NzIznos(q.value(6));
        // The size of the difference counts, not its sign, and it must exceed the tolerance: with
        // 0.02 allowed, exactly 0.02 is not listed.
        return (d < Money() ? -d : d) > *odstupanje;
    };
    // The IS NOT NULL test turns the left join into an inner one. The match is by document number
    // here, while the missing-row test above goes by Protokol.
    if (!citaj(QStringLiteral("SELECT Racun0.Objekat, Racun0.Dokument, Racun0.Datum, Racun0.Partner, Racun0.Protokol, "
                              "Racun0.Iznos, ira.IznosRn FROM %1 Racun0 LEFT JOIN ira ON ira.Dokument = Racun0.Dokument "
                              "WHERE ira.IznosRn IS NOT NULL AND COALESCE(Racun0.Knjizeno, 0) <> 0 "
                              "AND COALESCE(Racun0.Protokol, 0) <> 0 AND COALESCE(Racun0.TipkPDV, 0) > 0")
                       .arg(glava)
                   + fg.sql + redosled,
               fg.vrednosti, [&](QSqlQuery& q) {
                   if (!veca(q))
                       return;
                   out.razlike.append(QStringList(9, QString()));
                   razlika(q, out.razlike.last(), QStringLiteral("if-ira"));
               }))
        return false;
    const Uslov fp = filter(false);
    // The account's question mark stands before those of the filter, so KontoKupci must be first
    // in the value list.
    return citaj(QStringLiteral("SELECT p.Rj, p.Dokument, p.Datum, p.Partner, p.Protokol, p.Duguje, ira.IznosRn "
                                "FROM Promet p LEFT JOIN ira ON ira.Dokument = p.Dokument WHERE ira.IznosRn IS NOT NULL "
                                "AND COALESCE(p.Protokol, 0) <> 0 AND p.Konto = ? AND COALESCE(p.Duguje, 0) <> 0")
                     + fp.sql + QStringLiteral(" ORDER BY p.Rj, p.Dokument"),
                 QVariantList{app::konta().KontoKupci} + fp.vrednosti, [&](QSqlQuery& q) {
                     if (!veca(q))
                         return;
                     // A document already listed by the invoice comparison keeps one row: the
                     // ledger's figures and the mark "gk-ira" replace the earlier ones.
                     razlika(q, redZaDokument(out.razlike, tekst(q.value(1))), QStringLiteral("gk-ira"));
                 });
}

} // namespace vrk::invoicing
