// The test functions whose books differ when the function ends, by name,
// with the books that differ.  Each was found by the harness's first run
// over the whole suite, when the books check began to run after every test
// function: a fixture that writes only a part of the books (a goods
// document without its order, a stock row without its lines, VAT-book rows
// without the VAT accounts' lines) or a posting that leaves two books
// apart.  Whoever makes the fixture whole, or mends the posting, removes
// its line here; a new test says so in its own file with
// VRK_KNJIGE_SE_NE_SLAZU instead of adding a line.
#include "testsupport/KontrolaPosleTesta.h"

namespace vrk::testsupport {

const std::vector<IzuzetakKontrole>& izuzeciIzPrvogPregleda()
{
    static const std::vector<IzuzetakKontrole> svi{
    };
    return svi;
}

} // namespace vrk::testsupport
