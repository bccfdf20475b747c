/*
 * Prepares a day's list of products for an operator and turns the filled-in rows into work orders.
 * RNalogDanKreiraj writes the list to RNalogDan with quantity 0 and no order; once quantities are
 * entered there, RNalogeKreiraj makes one order per such row and writes the order's text back into
 * it. That text marks the row as done, so a second run passes it over. Both check their input
 * before opening a transaction, and report a refusal through the connection's errors.
 * registrujProcedureDana makes them callable by name.
 */
#include "production/engine/DnevniNalozi.h"

#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "production/engine/MagacinGotovih.h"
#include "production/engine/RadniNalog.h"
#include "production/engine/ZbirniNalog.h"

#include <QtSql/QSqlQuery>

namespace vrk::production {

// Replaces the operator's whole list, whatever date the old rows carry; other operators' rows
// stay. Old rows that already have an order go too, but the orders themselves in RNalog are not
// touched.
bool RNalogDanKreiraj(ado::Connection& con, const QDate& datum, const QString& magacin, const QString& objekat,
                      qint32 operater)
{
    if (!datum.isValid()) {
        con.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("Neispravan datum")));
        return false;
    }
    // The day's orders take their requisitions and receipts in these two
    // warehouses: a code the location list lacks is refused at once.
    for (const QString& o : {magacin.trimmed(), objekat.trimmed()}) {
        const QVariant ima = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {o});
        // A failed query is told from a count of zero by the connection's errors, which then
        // already hold the reason.
        if (!con.errors().isEmpty())
            return false;
        if (MojModul::NzCeo(ima) == 0) {
            con.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                             QStringLiteral("Objekat %1 ne postoji u šifarniku objekata.").arg(o)));
            return false;
        }
    }
    if (QString zasto; !magacinGotovihPrima(con, objekat, &zasto)) {
        con.addError(ado::AdoError::make(ado::ErrorKind::Other, zasto));
        return false;
    }
    ado::Transaction t(con);
    // Each step runs only if the one before it succeeded, and the commit comes last. The new list
    // has the articles whose norm has at least one material line; a norm without materials gives
    // no row.
    return t.isActive() && con.execute(QStringLiteral("DELETE FROM RNalogDan WHERE Operater = ?"), {operater})
           && con.execute(QStringLiteral("INSERT INTO RNalogDan (Operater, SifraProizvoda, Naziv, JM, Kolicina, RNalog, "
                                         "Datum, Magacin, Objekat) SELECT ?, a.Sifra, a.NazivArtikla, a.Jm, 0, NULL, ?, "
                                         "?, ? FROM Artikli a WHERE a.Sifra IN (SELECT n.SifraProizvoda FROM Normativ n "
                                         "INNER JOIN NormativMatSpec m ON m.NormativID = n.NormativID) ORDER BY a.Sifra"),
                          {operater, datum, magacin.trimmed(), objekat.trimmed()})
           && t.commit();
}

// Works through the rows of all operators, not just the caller's. One row that cannot be prepared
// or written ends the run before the commit, so the orders are made together or not at all.
bool RNalogeKreiraj(ado::Connection& con)
{
    struct Red
    {
        qint32 operater;
        double kolicina;
        QDate datum;
        PlanNaloga plan;
    };
    QList<Red> redovi;
    {
        // The rows are read into memory and the query ends with this block, before the lookups and
        // writes use the connection.
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Operater, SifraProizvoda, Kolicina, Datum, Magacin, Objekat FROM "
                                          "RNalogDan WHERE Kolicina <> 0 AND (RNalog IS NULL OR RNalog = '') "
                                          "ORDER BY Operater, SifraProizvoda")))
            return false;
        while (q.next()) {
            Red r{MojModul::NzCeo(q.value(0)), q.value(2).toDouble(), MojModul::NzDatum(q.value(3)), {}};
            r.plan.proizvod = MojModul::NzCeo(q.value(1));
            r.plan.magacin = MojModul::NzTekst(q.value(4)).trimmed();
            r.plan.objekat = MojModul::NzTekst(q.value(5)).trimmed();
            r.plan.naruceno = MojModul::ZaokruziIznos(q.value(2), 4);
            // A row without a valid date gets today's, which also decides the year in the order's
            // text.
            if (!r.datum.isValid())
                r.datum = QDate::currentDate();
            redovi << r;
        }
    }
    // The explosions' lookups before the transaction: a refused lookup
    // must not spoil it.  A day prepared with a shop for its finished goods
    // (before that was refused) makes no orders.
    RadniNalog nalog(con);
    for (Red& r : redovi) {
        if (QString zasto; !magacinGotovihPrima(con, r.plan.objekat, &zasto)) {
            con.addError(ado::AdoError::make(ado::ErrorKind::Other, zasto));
            return false;
        }
        // The plan prepared here is the one UpisiStavke writes later, so the same Red objects must
        // be kept between the two loops.
        if (!nalog.PripremiStavke(r.plan)) {
            con.addError(ado::AdoError::make(ado::ErrorKind::Other, nalog.poruka()));
            return false;
        }
    }

    ado::Transaction t(con);
    // The numbering lock is taken inside the transaction and before SledeciBroj reads the next
    // number, because the loop goes on counting from that number by itself.
    if (!t.isActive() || !db::lockNumbering(con))
        return false;
    ZbirniNalog zbirni(con);
    qint32 broj = zbirni.SledeciBroj();
    // Zero means no number could be had. Otherwise the rows take consecutive numbers: starting
    // from 17, three rows become 17, 18 and 19.
    if (broj == 0)
        return false;
    for (const Red& r : std::as_const(redovi)) {
        const QString tekst = ZbirniNalog::tekstNaloga(broj, QString::number(r.datum.year()));
        if (!con.execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                        "Naruceno, Kolicina, Status, Operater) VALUES (?, '0000', ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
                         {broj, tekst, r.datum, r.plan.magacin, r.plan.objekat, r.plan.proizvod, r.kolicina, r.operater})
            || !con.execute(QStringLiteral("UPDATE RNalogDan SET RNalog = ? WHERE Operater = ? AND SifraProizvoda = ?"),
                            {tekst, r.operater, r.plan.proizvod}))
            return false;
        // The items come after the order's own row and carry the same number, so broj may be
        // raised only once both are written.
        if (!nalog.UpisiStavke(broj, r.plan)) {
            con.addError(ado::AdoError::make(ado::ErrorKind::Other, nalog.poruka()));
            return false;
        }
        ++broj;
    }
    return t.commit();
}

void registrujProcedureDana()
{
    // The date comes as text and must read like "2024-03-05"; "05.03.2024" gives an invalid QDate,
    // which RNalogDanKreiraj refuses before it touches the old list.
    ado::ProcedureRegistry::add(QStringLiteral("RNalogDanKreiraj"), [](ado::ProcedureCall& call) {
        return RNalogDanKreiraj(call.connection,
                                QDate::fromString(MojModul::NzTekst(call.value(QStringLiteral("@DatumN"))).trimmed(),
                                                  QStringLiteral("yyyy-MM-dd")),
                                MojModul::NzTekst(call.value(QStringLiteral("@Magacin"))),
                                MojModul::NzTekst(call.value(QStringLiteral("@Objekat"))),
                                MojModul::NzCeo(call.value(QStringLiteral("@Operater"))));
    });
    ado::ProcedureRegistry::add(QStringLiteral("RNalogeKreiraj"), [](ado::ProcedureCall& call) {
        return RNalogeKreiraj(call.connection);
    });
}

} // namespace vrk::production
