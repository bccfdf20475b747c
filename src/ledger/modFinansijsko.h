#pragma once
// Options of the finance module read with every options load.

#include <QtCore/QtGlobal>

namespace vrk::ledger {

struct OpcijeIos
{
    qint16 IosZatvaraKupci = 5;
    qint16 IosZatvaraDobav = 10;
    bool IosNovi = false;
};

OpcijeIos& opcijeIos();

// Adds the finance options to every options load.
void registerServices();

} // namespace vrk::ledger

namespace modFinansijsko {

// "ZatvaraKupci" (default 5), "ZatvaraDobavljaci" (default 10) and "NoviIOS"
// (yes unless "0", default "0") of section "Finansijsko"; a stored 0 for the
// first two counts as the default.
void UcitajOpcijeIos();

} // namespace modFinansijsko
