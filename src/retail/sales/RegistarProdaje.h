#pragma once
// The sales analysis and the till receipts review, registered at start.

namespace vrk::retail {

void registrujProdaju();

} // namespace vrk::retail
