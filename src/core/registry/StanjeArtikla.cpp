/*
 * Opens the stock form by its registered name and remembers it between calls.
 */
#include "core/registry/StanjeArtikla.h"

#include "core/registry/Forme.h"

#include <QtCore/QPointer>

namespace Module1 {

void PrikaziStanjeArtikla(const QVariant& artikal, const QString& objekat, bool modalno)
{
    // Turns null when the form is destroyed, so no dangling pointer is passed on.
    static QPointer<QObject> StanjeForma;
    const vrk::app::Ishod i = vrk::app::otvoriFormu(QStringLiteral("frmStanje"),
                                                    {artikal, objekat, QVariant::fromValue(StanjeForma.data())}, modalno);
    StanjeForma = i.uspeh ? i.forma : nullptr;
}

} // namespace Module1
