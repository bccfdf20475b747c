#pragma once
// A box about to be shown while a transaction of a connection is open keeps
// other workstations waiting on its locks until the user answers.  The
// scripted message service of the tests fails the test with this text; the
// real one stops a debug build with it.

#include <QtCore/QString>

namespace vrk {

// The text that names the box and its callers while any transaction of the
// process is open; empty when none is.
QString boxInsideTransaction(const QString& box);

} // namespace vrk
