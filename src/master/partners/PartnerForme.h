#pragma once
// Registers the partner forms in the registry of forms under their design
// names, so that menus, the partner object and forms of other libraries
// open them without including them.

namespace vrk::master {

void registrujFormePartnera();

} // namespace vrk::master
