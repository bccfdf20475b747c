#pragma once
// The recapitulation of a costing's totals as the engine hands it over: a
// caption and rows of description, amount and account.  The engine shows no
// window itself; the program installs the presenter that fills the
// recapitulation window, tests install a recorder.  None installed: nothing
// is shown.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace vrk::costing {

struct RedRekapitulacije
{
    QString opis;
    Money iznos;
    QString konto;
};

// Called with the caption and the rows; returns when the user closed it.
using PrikazRekapitulacije = std::function<void(const QString& naslov, const QList<RedRekapitulacije>& redovi)>;

void postaviPrikazRekapitulacije(PrikazRekapitulacije prikaz);
const PrikazRekapitulacije& prikazRekapitulacije();

} // namespace vrk::costing
