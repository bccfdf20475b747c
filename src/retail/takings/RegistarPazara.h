#pragma once
// The daily takings register, registered by name at start.

namespace vrk::retail {

void registrujPazare();

} // namespace vrk::retail
