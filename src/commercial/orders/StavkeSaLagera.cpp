/*
 * Moves quantities typed in a stock list into the lines of a customer order, in two separate
 * steps. The first copies the wanted rows out of the recordset into plain values, so the list may
 * be released before the second writes them inside a transaction. Unknown articles are skipped and
 * collected, while a failed statement stops the loop and undoes everything.
 */
#include "commercial/orders/StavkeSaLagera.h"

#include "commercial/editor/ArtikliStavki.h"
#include "commercial/editor/TarifaStavke.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::commercial {

QList<RedLagera> redoviSaKolicinom(ado::Recordset& lista)
{
    QList<RedLagera> out;
    if (!lista.isOpen() || !lista.setFilter(QStringLiteral("Kolicina > 0")))
        return out;
    for (; !lista.eof(); lista.moveNext()) {
        // The test is repeated on the converted amount, because that Money value, not the raw
        // field, is what the order line receives.
        const Money kolicina = MojModul::NzIznos(lista.value(QStringLiteral("Kolicina")));
        if (kolicina <= Money())
            continue;
        out << RedLagera{MojModul::NzCeo(lista.value(QStringLiteral("Sifra"))), lista.value(QStringLiteral("Cena")),
                         kolicina, lista.value(QStringLiteral("JM"))};
    }
    return out;
}

bool upisiStavkeSaLagera(ado::Connection& con, const PrenosUPorudzbu& p, const QList<RedLagera>& redovi,
                         invoicing::clsRabati* rabati, QString* greska, QList<qint32>* odbijene)
{
    if (odbijene)
        odbijene->clear();
    QList<qint32> bez;
    ado::Transaction t(con);
    bool ok = t.isActive();
    if (ok && p.brisiPostojece)
        ok = con.execute(QStringLiteral("DELETE FROM PorudzbeKupcaStavke WHERE PorudzbeKupcaId = ?"), {p.porudzba});
    const QDate danas = QDate::currentDate();
    for (const RedLagera& r : redovi) {
        if (!ok)
            break;
        // False has two meanings: with ok still true the article does not exist and its code is
        // collected; with ok cleared the lookup itself failed, and the next turn leaves the loop.
        if (!artikalPostoji(con, r.sifra, &ok)) {
            if (ok)
                bez << r.sifra;
            continue;
        }
        const TarifaStavke ts = tarifaArtikla(&con, r.sifra, p.datum);
        const Money rabat = rabati ? rabati->Rabati(p.partner, danas, r.sifra) : Money();
        // Kolicina, the delivered quantity, starts at 0, so a row of 5 gives a line with all 5
        // still open. Paketa is written as a null of integer type.
        ok = con.execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Cena, Poruceno, "
                                        "Kolicina, Paketa, Stopa, Tarifa, Jm, Rabat) "
                                        "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                         {p.porudzba, r.sifra, QVariant::fromValue(MojModul::NzIznos(r.cena)),
                          QVariant::fromValue(r.kolicina), QVariant(QMetaType::fromType<int>()),
                          QVariant::fromValue(ts.stopa), ts.tarifa, MojModul::NzTekst(r.jm),
                          QVariant::fromValue(rabat)});
    }
    ok = ok && t.commit();
    // The codes are handed over only after the commit; after a failure the caller's list stays
    // empty.
    if (ok && odbijene)
        *odbijene = bez;
    if (!ok) {
        if (greska)
            *greska = con.lastErrorText();
        t.rollback();
    }
    return ok;
}

} // namespace vrk::commercial
