#pragma once
// The dialogs the open-items engine waits on, installed by the open-items
// forms library.  Without them the engine takes the answer a user who
// closes the dialog gives: nothing chosen, nothing changed.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <array>
#include <memory>

namespace vrk::ado {
class Recordset;
}

namespace vrk::openitems {

class IosForme
{
public:
    virtual ~IosForme() = default;
    // "Otvorene stavke": the invoices chosen for a payment, or nullptr.
    virtual std::unique_ptr<ado::Recordset> IOS(Money uplata, ado::Recordset* otvorene) = 0;
    // The ageing list, the due-date overview and the offset proposal.
    virtual void IosSpec(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                         const std::array<int, 6>& granice, bool bKupci, const QString& naslov,
                         const QString& uslov) = 0;
    virtual void IosSpecCF(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                           const std::array<int, 6>& granice, bool bKupci, const QString& naslov,
                           const QString& uslov) = 0;
    virtual void IosKomp(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& naslov,
                         const QString& uslov) = 0;
    // "Raspon u danima za specifikaciju": true with the edited limits.
    virtual bool IOSRasponSp(std::array<int, 6>& granice) = 0;
    // The title and text edited; false when left without OK.
    virtual bool IosTekst(QString& naslov, QString& tekst) = 0;
};

// Installs the dialogs (not owned); nullptr removes them.
void postaviIosForme(IosForme* forme);
IosForme* iosForme();

} // namespace vrk::openitems
