/*
 * Bounds the ordered quantities by the stock at the order's location. artikalNaObjektuPorudzbe
 * comes first, because it sets the location on the shared item object; proveriZalihuStavke then
 * takes that object through the order line by line. Shortfalls are gathered as text in napomene
 * and not shown here.
 */
#include "commercial/presale/ProveraZaliha.h"

#include "db/RunState.h"
#include "master/items/clsArtikal.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::commercial {

master::clsArtikal* artikalNaObjektuPorudzbe(const QString& objekatPorudzbe, const QString& naslov)
{
    QString objekat, poruka;
    ado::Connection* baza = db::runState().conBaza;
    if (!baza || !master::proveriObjekat(*baza, objekatPorudzbe, &poruka, &objekat)) {
        MojModul::PrikaziPoruku(poruka, MsgExclamation, naslov);
        return nullptr;
    }
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (art)
        art->setObjekat(objekat);
    return art;
}

QString tekstNapomene(Money m)
{
    QString t = m.toString(4);
    // Stops once the point is gone: 12.5000 becomes 12.5 and 100.0000 becomes 100, not 1.
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t;
}

bool proveriZalihuStavke(master::clsArtikal& art, qint32 sifra, Money poruceno, Money& kolicina, QString& napomene)
{
    const QString oznaka = QStringLiteral("Za Artikal ") + QString::number(sifra);
    art.setSifra(sifra);
    if (!art.Stanje()) {
        kolicina = Money();
        napomene += oznaka + QStringLiteral(" nema NIŠTA na zalihama\r\n");
        return false;
    }
    Money raspolozivo = Money::fromDouble(art.Zalihe);
    // Where the stock suffices, kolicina keeps the value the caller passed in. With 5 ordered and
    // a stock of -2 the line gets 0 and the note says 5 are missing, not 7.
    if (poruceno > raspolozivo) {
        if (raspolozivo < Money())
            raspolozivo = Money();
        kolicina = raspolozivo;
        napomene += oznaka + QStringLiteral(" nema dovoljno zaliha, nedostaje: ") + tekstNapomene(poruceno - kolicina)
                    + QStringLiteral("\r\n");
    }
    return true;
}

} // namespace vrk::commercial
