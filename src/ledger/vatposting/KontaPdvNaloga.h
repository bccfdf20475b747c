#pragma once
// The VAT and partner accounts the journal-order form hands to the posting
// of the invoices of its order: read from section "Konta" (written back with
// the chart's default when empty), then the tariffs' input-VAT and retail
// VAT accounts by rate group, and the two order kinds.  No widgets: the form
// loads it when it is shown and passes it on as it stands.

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

struct KontaPdvNaloga
{
    QString KontoDobavljaciPdv, KontoPDV28, KontoKupciPdv, KontoPDV48, KontoPazari, KontoPorez7, KontoPDV287,
        KontoPorez15, KontoPDV2815, KontoPDV2823;
    // Retail VAT accounts by rate, from the tariffs only; they keep their
    // value when no tariff of their group exists.
    QString KontoR_MP_OS, KontoR_MP_NS, KontoR_MP_SS;
    QString VrstaNaloga30 = QStringLiteral("30"), VrstaNaloga25 = QStringLiteral("25");
};

// The ten settings keys in the order in which they are read.
const QStringList& kljuceviKontaPdvNaloga();

// Fills k: the settings (a failing read or write passes over the key), then
// the tariff override on con (an error there ends the load quietly with what
// was set up to that row).  The settings keep their own values: the
// override changes only k.
void ucitajKontaPdvNaloga(ado::Connection& con, KontaPdvNaloga& k);

// The location's own account and its expense account exactly as stored;
// both empty for an empty code (nothing read) or an unknown location.  The
// code is bound.  False on a database error (the connection says why).
bool dajKontaObjekta(ado::Connection& con, const QString& objekat, QString& konto, QString& trosak);

} // namespace vrk::ledger

Q_DECLARE_METATYPE(vrk::ledger::KontaPdvNaloga)
