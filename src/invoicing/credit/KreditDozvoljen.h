#pragma once
// The credit check the invoice and presale forms run before they let goods
// go to a customer: a branch is judged by its head office, the level is the
// program-wide setting, and a refused customer is told why in a box titled
// "Kupac BLOKIRAN!".

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::invoicing {

// True when the customer passes (or no check is set).  The shared partner
// object stands on the customer again afterwards.
bool kreditDozvoljen(const QString& partner, const QDate& datum, bool presale);

} // namespace vrk::invoicing
