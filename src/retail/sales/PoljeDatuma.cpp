/*
 * Builds a date picker owned by the given parent; the name is taken as Latin-1 and the tooltip as
 * UTF-8, so only the tooltip may hold letters beyond Latin-1.
 */
#include "retail/sales/PoljeDatuma.h"

#include "platform/widgets/DatumPolje.h"

#include <QtWidgets/QDateEdit>

namespace vrk::retail {

QDateEdit* poljeDatuma(QWidget* roditelj, const char* ime, const char* savet)
{
    auto* d = new DatumPolje(roditelj);
    d->setObjectName(QLatin1String(ime));
    d->setToolTip(QString::fromUtf8(savet));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace vrk::retail
