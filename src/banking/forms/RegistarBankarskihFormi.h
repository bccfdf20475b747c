#pragma once
// The banking windows in the registry of forms: "frmVirman" (one modeless
// window) and "frmZiro" (modal; in choose mode it hands back the chosen
// account in the property "ZiroRacun" of the form it answers with).

namespace vrk::banking {

void registrujForme();

} // namespace vrk::banking
