#pragma once
// The folder exports and report files go to on this workstation: the
// setting [Opsti] "IzvozFolder" of the workstation's file, by default the
// folder "vrkizv" among the user's own data.  It is created when missing.

#include <QtCore/QString>

namespace vrk::app {

// The folder's path without a trailing separator; empty when it could not
// be created.
QString IzvozniFolder();

} // namespace vrk::app
