#pragma once
// Small outside tools of the menus and the start: the phone book, the
// calculator, the remote-support tool and the download page of the
// security component's updater.  The program itself never installs or
// runs an updater: it only opens the page when the user agrees.

#include <functional>

class QString;

namespace MojModul {

void OtvoriImenik();
// Shows the calculator the program installed (setKalkulator); nothing
// when none is installed.
void PokreniKalkulator();
void PreuzmiProgramZaPodrsku();
void PreuzmiAzuriranjeSigurnosti();

void setKalkulator(std::function<void()> kalkulator);

} // namespace MojModul

namespace vrk::app {

// Settings of section "Opsti" (their defaults written back when empty).
QString telefonPodrske();
QString adresaProgramaZaPodrsku();
QString adresaAzuriranjaSigurnosti();

} // namespace vrk::app
