#pragma once
// The code lists of this library as the main window's menu and the lower
// libraries open them: registered by their design names at start.

namespace vrk::master {

void registrujForme();

} // namespace vrk::master
