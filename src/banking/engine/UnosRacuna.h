#pragma once
// Entry helpers of a payment order's account boxes.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::banking {

// The typed bank code and account number completed with the control
// digits: "510-123-" and "510-123" both give "510-123-59".
QString dopuniKontrolniBroj(const QString& tekst);

// The next (korak 1) or previous (korak -1) filled position of the firm's
// own accounts after pozicija, going round; -1 when none is filled.
int sledeciSopstveniRacun(const QStringList& racuni, int pozicija, int korak);

} // namespace vrk::banking
