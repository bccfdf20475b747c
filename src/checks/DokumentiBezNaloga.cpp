// The goods documents of a type that goes to the ledger, with money in
// them, that have no automatic order.  An inventory count goes into the
// goods ledger and the stock only.  A till sale to the walk-in customer
// "0000" writes no ledger line (the shop's takings carry it there), and the
// takings' own type posts only in the variant that books retail outputs at
// selling prices with their stock.  A transfer's output half has no order
// of its own: its receipt's order carries both locations, and so does the
// order of any transfer that names its paired half (a shop's return to the
// warehouse pairs a negative input with it).
//
// A document typed in the goods documents window is closed into the goods
// ledger when its lines are closed, and reaches the general ledger only
// with "Knjiži": until then it waits for its order, a normal state of work.
// A document another window posts (an invoice, a costing, the till, a
// write-off, a levelling) gets its goods and its order in one posting, so
// one without an order is a disagreement.  So is a document of the goods
// documents window once posted whose order is gone: its "Knjiži" marks it
// (KnjizenoFin) and writes its invoice-book row (Racuni, kept under its
// key by that window's posting alone), which an order deleted leaves.
#include "checks/KontrolaKnjiga.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::checks {

namespace {

// The headers of the windows that post a goods document and its order
// together; a book may lack any of them.
QStringList izvoriSaNalogom(ado::Connection& c)
{
    QStringList out;
    for (const char* t : {"Izlaz0", "Racun0", "RacunU0", "Kalk0", "KalkMP0", "Otpis0", "Nivel0", "NivelMp0"}) {
        QSqlQuery q;
        if (c.select(q, QStringLiteral("SELECT Protokol FROM %1 WHERE 1 = 0").arg(QLatin1String(t))))
            out << QString::fromLatin1(t);
        c.clearErrors();
    }
    return out;
}

// Whether the goods window's posting has left its marks: the posted mark,
// the invoice-book row; a book may lack either.
QString proknjizenUFinansijsko(ado::Connection& c)
{
    QStringList tragovi;
    QSqlQuery q;
    if (c.select(q, QStringLiteral("SELECT KnjizenoFin FROM Robno WHERE 1 = 0")))
        tragovi << QStringLiteral("COALESCE(r.KnjizenoFin, 0) <> 0");
    c.clearErrors();
    if (c.select(q, QStringLiteral("SELECT Protokol FROM Racuni WHERE 1 = 0")))
        tragovi << QStringLiteral("EXISTS (SELECT 1 FROM Racuni k WHERE k.Protokol = r.Protokol)");
    c.clearErrors();
    return tragovi.isEmpty() ? QStringLiteral("0")
                             : QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(tragovi.join(QLatin1String(" OR ")));
}

} // namespace

QVector<DokumentBezNaloga> citajDokumenteBezNaloga(const KontekstProvere& k)
{
    QVector<DokumentBezNaloga> out;
    const bool pazarSeKnjizi = k.podesavanja().knjiziPazar;
    QStringList izvor;
    for (const QString& t : izvoriSaNalogom(k.radna()))
        izvor << QStringLiteral("EXISTS (SELECT 1 FROM %1 x WHERE x.Protokol = r.Protokol)").arg(t);
    const QString izDrugogProzora = izvor.isEmpty() ? QStringLiteral("0")
                                                    : QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END")
                                                          .arg(izvor.join(QLatin1String(" OR ")));
    k.upit(QStringLiteral(
               "SELECT r.Protokol, r.Promena, r.Dokument, r.Partner, "
               "(SELECT COUNT(*) FROM Izlaz0 i WHERE i.Protokol = r.Protokol), r.Objekat, %1, %2 FROM Robno r "
               "JOIN VrstePromena v ON v.Promena = r.Promena WHERE v.KFinansijsko <> 0 AND COALESCE(v.VrstaNaloga, 0) <> 0 "
               "AND r.Protokol NOT IN "
               "(SELECT Protokol FROM Popis0 WHERE Protokol <> 0) "
               "AND EXISTS (SELECT 1 FROM RobnoStavke s WHERE s.Protokol = r.Protokol AND "
               "(COALESCE(s.IznosUlaz, 0) <> 0 "
               "OR COALESCE(s.IznosIzlaz, 0) <> 0 OR ((COALESCE(s.Ulaz, 0) <> 0 OR COALESCE(s.Izlaz, 0) <> 0) AND "
               "COALESCE(s.Cena, 0) <> 0))) AND NOT EXISTS (SELECT 1 FROM tPromet t WHERE t.Protokol = r.Protokol) "
               "AND NOT EXISTS (SELECT 1 FROM Promet p WHERE p.Protokol = r.Protokol) "
               "AND NOT EXISTS (SELECT 1 FROM Robno u WHERE u.Protokol1 = r.Protokol AND u.Protokol <> "
               "r.Protokol AND (u.Promena + 100 = r.Promena OR (EXISTS (SELECT 1 FROM VrstePromena w "
               "WHERE w.Promena = u.Promena AND w.Interni <> 0) AND (EXISTS (SELECT 1 FROM tPromet t2 "
               "WHERE t2.Protokol = u.Protokol) OR EXISTS (SELECT 1 FROM Promet p2 WHERE p2.Protokol = "
               "u.Protokol))))) ORDER BY r.Protokol")
               .arg(izDrugogProzora, proknjizenUFinansijsko(k.radna())),
           {}, [&](const KontekstProvere::Red& q) {
               const int promena = q.value(1).toInt();
               const bool kasa = q.value(4).toInt() > 0;
               if (kasa && q.value(3).toString().trimmed() == QLatin1String("0000")) return;
               if (promena == 206 && !pazarSeKnjizi) return;
               DokumentBezNaloga d;
               d.protokol = q.value(0).toInt();
               d.promena = promena;
               d.dokument = q.value(2).toString().trimmed();
               d.partner = q.value(3).toString().trimmed();
               d.objekat = q.value(5).toString().trimmed();
               d.cekaKnjizenje = q.value(6).toInt() == 0 && q.value(7).toInt() == 0;
               out.append(d);
           });
    return out;
}

} // namespace vrk::checks
