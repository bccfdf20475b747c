#pragma once
// The till's forms in the registry of forms.

namespace vrk::retail {

// "frmKasa" (Prikaz(tip)) for the retail menu.
void registrujKasu();

} // namespace vrk::retail
