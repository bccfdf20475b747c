#pragma once
// The small trader's books, registered at start: the print routines of the
// trade book and the book windows by name.

namespace vrk::retail {

void registrujKnjige();

} // namespace vrk::retail
