#pragma once
// The administration forms enter the registry of forms under their own
// names, so that menus, the options dialog and the firm chooser reach them.

namespace vrk::app {

void registrujAdministrativneForme();

} // namespace vrk::app
