#pragma once
// The amounts of the till's payment dialog, free of widgets: the bill, the
// amount tendered and the change, in the home currency and in the second
// one at the rate Kurs.  Products and quotients go through double and are
// rounded half to even to the cent, every amount is then held as Money.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <optional>

namespace vrk::retail::kasa {

struct IznosiNaplate
{
    double kurs = 1.0;
    Money B, T, C;     // bill, tendered, change
    Money B2, T2, C2;  // the same in the second currency

    // A new payment: the bill and its value in the second currency.
    void pocni(Money racun, double kurs);
    // Typing in the tendered boxes; nullopt: the text is no number.
    void unetoT(std::optional<Money> t);
    void unetoT2(std::optional<Money> t2, Money racun2);
    // A box left, after every amount was read back from its box.
    enum class Polje { Racun, Kusur, Racun2, Kusur2, Ostalo };
    void napusteno(Polje p);
};

// The amount text of the dialog ("#,##0.00" in the Serbian form: 1.234,50).
QString tekstIznosa(Money m);
// The number a box holds, in either decimal mark; nullopt when none.
std::optional<Money> procitajIznos(const QString& tekst);

} // namespace vrk::retail::kasa
