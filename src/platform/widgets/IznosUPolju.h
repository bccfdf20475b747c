#pragma once
// An amount in an edit box, as the user reads and types it: the program's
// decimal mark (a comma), no thousands marks, at least the given decimals
// and the rest only where the amount has them ("478,50", "1,2345").  What
// is typed is taken with the comma or a point, as Money::parse takes it.

#include "platform/core/Money.h"

#include <QtCore/QString>

class QLineEdit;

namespace vrk {

QString tekstIznosa(const Money& iznos, int najmanjeDecimala = 2);

// Makes the numeric keypad's decimal key, and a point typed after a digit,
// type the program's decimal mark in the box, so that the box shows an
// amount as it will be read.
void decimalniZarez(QLineEdit* box);

} // namespace vrk
