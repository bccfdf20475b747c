#pragma once
// A box about to be shown while a transaction of a connection is open keeps
// other workstations waiting on its locks until the user answers.  The
// scripted message service of the tests names the box and its callers in
// the output and fails the test (VRK_BOX_IN_TRANSACTION=warn makes it a
// warning); the real one stops a debug build with it.

#include <QtCore/QString>

namespace vrk {

// The text that names the box and its callers while any transaction of the
// process is open; empty when none is.
QString boxInsideTransaction(const QString& box);

// While one lives, the boxes shown are questions about the transaction the
// user himself opened and holds (the SQL console's "commit?"): asked with it
// open on purpose, so the check lets them be.
class PitanjeOKorisnikovojTransakciji
{
public:
    PitanjeOKorisnikovojTransakciji();
    ~PitanjeOKorisnikovojTransakciji();
    PitanjeOKorisnikovojTransakciji(const PitanjeOKorisnikovojTransakciji&) = delete;
    PitanjeOKorisnikovojTransakciji& operator=(const PitanjeOKorisnikovojTransakciji&) = delete;
};

} // namespace vrk
