#pragma once
// How a menu command opens a form through the registry and tells the user
// when it failed: an unregistered name has the registry's message, any
// other failure "Nepravilno otvaranje stavke menija " with its number and
// text (one OK button, the application title).

#include "core/registry/Forme.h"

namespace vrk::app {

// Opens and reports a failure as above; answers the outcome.
Ishod otvoriIzMenija(const QString& ime, const QVariantList& argumenti = {}, bool modalno = false);
// The message of a failed opening (nothing for success or an unregistered name).
void prijaviNepravilnoOtvaranje(const Ishod& ishod);

} // namespace vrk::app
