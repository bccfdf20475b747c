/*
 * Rebuilds the stock reservations through up to three statements in one transaction: a reset to
 * zero, a count of order lines that qualify, and the grouped update, run only when that count is
 * above zero. The ok flag passes from step to step, so the first failure skips the rest and leads
 * to the rollback.
 */
#include "commercial/orders/Rezervacije.h"

#include "platform/ado/Connection.h"

namespace vrk::commercial {

namespace {

// One grouped sum joined to the stock rows: the same work as reading the
// sums, and no round trip per item.
const QString kUpis = QStringLiteral(
    "UPDATE Stanje SET Rezervacija = r.Otvoreno FROM ("
    "SELECT o.Objekat, o.Sifra, round_he(SUM(o.Otvoreno), 4) AS Otvoreno FROM ("
    "SELECT COALESCE(NULLIF(TRIM(pk.Objekat), ''), ?) AS Objekat, s.Sifra AS Sifra, s.Poruceno - s.Kolicina AS Otvoreno "
    "FROM PorudzbeKupcaStavke s INNER JOIN PorudzbeKupca pk ON pk.Id = s.PorudzbeKupcaId "
    "WHERE pk.Status = 1 AND s.Sifra IS NOT NULL) o "
    "GROUP BY o.Objekat, o.Sifra) r "
    "WHERE Stanje.Objekat = r.Objekat AND Stanje.Sifra = r.Sifra");

} // namespace

bool AzurirajRezervacije(ado::Connection& con, const QString& podrazumevaniObjekat, QString* greska,
                         bool* rezervisano)
{
    if (rezervisano)
        *rezervisano = false;
    ado::Transaction t(con);
    const QString objekat = podrazumevaniObjekat.trimmed();
    // The reset has to come first: the grouped update reaches only stock rows with a matching
    // order line, and the others would keep their old reservation. Rows already at 0 are not
    // written.
    bool ok = t.isActive()
              && con.execute(QStringLiteral(
                  "UPDATE Stanje SET Rezervacija = 0 WHERE Rezervacija IS NULL OR Rezervacija <> 0"));
    bool ima = false;
    if (ok) {
        const QVariant n = con.scalar(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke s INNER JOIN PorudzbeKupca pk "
                                                     "ON pk.Id = s.PorudzbeKupcaId WHERE pk.Status = 1 AND s.Sifra IS NOT NULL"));
        // A count of 0 is a success with nothing to reserve, so failure is read from an invalid
        // value or a recorded error.
        ok = n.isValid() && con.lastErrorKind() == ado::ErrorKind::None;
        ima = ok && n.toLongLong() > 0;
    }
    ok = ok && (!ima || con.execute(kUpis, {objekat})) && t.commit();
    if (ok && rezervisano)
        *rezervisano = ima;
    if (!ok) {
        if (greska)
            *greska = con.lastErrorText();
        t.rollback();
    }
    return ok;
}

} // namespace vrk::commercial
