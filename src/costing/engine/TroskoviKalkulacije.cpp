// Reading and rewriting the dependent-cost rows of a document.
#include "costing/engine/TroskoviKalkulacije.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/RoundHalfEven.h"

#include <QtSql/QSqlQuery>

namespace vrk::costing {

// The list is emptied before the query, so after a failure the caller holds no rows of an earlier
// document. Procenat is not read, since upisiTroskove works it out again from the amounts.
bool ucitajTroskove(ado::Connection& con, qint32 broj, qint32 promena, QList<TrosakKalkulacije>& redovi)
{
    redovi.clear();
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT Opis, Iznos, Konto, KontoTrosak, Partner, Dokument, PDV FROM KalkZtr "
                                   "WHERE Broj = ? AND Promena = ? ORDER BY RedBroj"),
                    {broj, promena}))
        return false;
    while (q.next()) {
        TrosakKalkulacije t;
        t.Opis = MojModul::NzTekst(q.value(0));
        t.Iznos = MojModul::NzIznos(q.value(1));
        t.Konto = MojModul::NzTekst(q.value(2));
        t.KontoTrosak = MojModul::NzTekst(q.value(3));
        t.Partner = MojModul::NzTekst(q.value(4));
        t.Dokument = MojModul::NzTekst(q.value(5));
        t.PDV = MojModul::NzDaNe(q.value(6));
        redovi << t;
    }
    return true;
}

Money zbirTroskova(const QList<TrosakKalkulacije>& redovi)
{
    Money z;
    for (const TrosakKalkulacije& t : redovi)
        z += t.Iznos;
    return z;
}

// Costs of 50 on an invoice of 300 give 16.6667. The test for 0 comes first because the division
// has no other guard.
double procenatTroskova(Money troskovi, Money fakturniIznos)
{
    if (fakturniIznos == Money())
        return 0;
    return vrk::roundHalfEven(troskovi.toDouble() / fakturniIznos.toDouble() * 100.0, 4);
}

// The old rows are deleted and the new ones inserted in one transaction, so a failed insert does
// not leave the document with part of its costs. Broj and Promena together name the document; rows
// of another type with the same number stay.
bool upisiTroskove(ado::Connection& con, qint32 broj, qint32 promena, const QList<TrosakKalkulacije>& redovi,
                   Money fakturniIznos)
{
    ado::Transaction tr(con);
    if (!tr.isActive())
        return false;
    bool ok = con.execute(QStringLiteral("DELETE FROM KalkZtr WHERE Broj = ? AND Promena = ?"), {broj, promena});
    qint32 redBroj = 0;
    for (const TrosakKalkulacije& t : redovi) {
        if (!ok)
            break;
        // Rows without an amount are skipped before redBroj advances, so the stored numbers have
        // no gaps: amounts 10, 0, 5 are saved as rows 0 and 1.
        if (t.Iznos == Money())
            continue;
        ok = con.execute(QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Procenat, Iznos, Konto, "
                                        "KontoTrosak, Partner, Dokument, PDV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {broj, promena, redBroj++, t.Opis,
                          QVariant::fromValue(Money::fromDouble(procenatTroskova(t.Iznos, fakturniIznos))),
                          QVariant::fromValue(t.Iznos), t.Konto, t.KontoTrosak, t.Partner, t.Dokument,
                          t.PDV ? 1 : 0});
    }
    if (ok && tr.commit())
        return true;
    tr.rollback();
    return false;
}

} // namespace vrk::costing
