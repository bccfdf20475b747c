#pragma once
// Registers the consignment windows under their names at start-up.

namespace vrk::goods {

void registrujKomision();

} // namespace vrk::goods
