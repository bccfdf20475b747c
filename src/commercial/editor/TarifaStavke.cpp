/*
 * Settles a line's tariff and rate in steps: the article's tariff is looked up, the general rate
 * is set as a fallback, and the tariff's own rate for the day replaces it when found.
 */
#include "commercial/editor/TarifaStavke.h"

#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDateTime>

namespace vrk::commercial {

TarifaStavke tarifaArtikla(ado::Connection* c, qint32 sifra, const QDate& datum)
{
    TarifaStavke t;
    if (sifra != 0 && c)
        t.tarifa = MojModul::NzTekst(c->scalar(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = ?"), {sifra}))
                       .trimmed();
    t.stopa = app::opcije().Stopa;
    t.izArtikla = !t.tarifa.isEmpty();
    if (!t.izArtikla) {
        t.tarifa = QStringLiteral("P1");
        return t;
    }
    bool ok = false;
    // Without ok the general rate stays beside the article's tariff.
    const Money r = Module1::DajStopuPdv(t.tarifa, QDateTime(datum.isValid() ? datum : QDate::currentDate(), QTime()), &ok);
    if (ok)
        t.stopa = r;
    return t;
}

} // namespace vrk::commercial
