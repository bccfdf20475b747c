#pragma once
// The code-list, counter and search commands of the main window's menus,
// also called by document forms for their own F3 and partner search.

#include "core/registry/StanjeArtikla.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Module1 {

// The code list of the "Sifarnici" menu element.
void OtvoriSifarnik(int indeks);
// One of the three counter tables in the browse window, to change or
// delete rows (administrators only).
void PregledBrojaca(int indeks);
// The partner search on the shared partner object.
void TraziPartnera();
// Kept for the callers that signal "nothing to do here".
void PraznaProcedura1(int indeks);
void PraznaProcedura2(const QVariant& a, const QVariant& b);

} // namespace Module1
