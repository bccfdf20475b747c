#pragma once
// The data of an offer's or supplier order's print, the current header's
// Broj bound.  The offer reads its tables under the invoice names (Racun0,
// Racun), so the invoice layouts print it; a print changes no data: an
// empty discount reads as 0 and an empty rate as the general one.

#include "commercial/editor/StampaPorudzbe.h"
#include "commercial/offers/OblikPonude.h"
#include "platform/core/Money.h"

#include <QtCore/QString>

namespace vrk::reports {
class Report;
}

namespace vrk::commercial::ponude {

// opstaStopa: the general VAT rate, for the offer's lines without one.
QString upitStampe(Dokument d, Money opstaStopa);
// The offer's layout by the last of the print options (the barcode box).
QString izvestajPonude(const QString& prikaz);
using commercial::bezPodizvestajaFakture;
// The mail link of the document, to no one yet.
QString linkZaSlanje(Dokument d);

} // namespace vrk::commercial::ponude
