#pragma once
// The goods report windows in the registry of forms.

namespace vrk::goods {

// "frmRobnoRek" and "frmRobnoRekRuc".
void registrujRobneIzvestaje();

} // namespace vrk::goods
