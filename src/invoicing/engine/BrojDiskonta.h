#pragma once
// The discount series of the invoice heads: a letter followed by at least
// four digits ("K0001", K0002 ...), for discount and retail delivery notes.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

// The number after the highest discount number of the type in Racun0.  The
// digits after the letter count as a number, so K9999 is followed by
// K10000 and K10001 (text order would put K10000 below K9999 and repeat
// it).  The letter is that of the highest number, or always K with
// samoK.  K0001 when the type has no discount number yet; empty when the
// numbers cannot be read.  Nothing is reserved: the caller stores the
// number under the numbering lock.
QString BrojDiskonta(ado::Connection& konekcija, qint32 promena, bool samoK);

// The number of the same series after `broj` (K0041 -> K0042); empty when
// no digit follows broj's letter.
QString SledeciBrojDiskonta(const QString& broj);

} // namespace vrk::invoicing
