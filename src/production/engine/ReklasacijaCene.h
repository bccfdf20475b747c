#pragma once
// The prices of compositions at a location, as routines of the routine
// registry: "ReklasacijaUpisCena1" (@Obj, @Sifra) for one composite article,
// "ReklasacijaUpisCena" (@Obj) for all.  Each component line and each
// composite gets its average purchase price and its selling price at the
// location; the composite's price of the lines is Σ round2(Kolicina × Cena).

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::production {

// sifra 0: every composite.  An unknown location writes nothing and is
// refused with the one message of an unknown location.
bool ReklasacijaUpisCena(ado::Connection& con, const QString& objekat, qint32 sifra = 0);

void registrujProcedureReklasacije();

} // namespace vrk::production
