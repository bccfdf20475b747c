#pragma once
// What the program tells about itself: title, version as major.minor.revision
// and the comments text of its version information.

#include <QtCore/QString>

namespace vrk::app {

QString programTitle();      // "Vrk Pro"
QString programVersion();    // "1.0.2"
QString programComments();   // "Programski paket za Finansijsko i Robno knjigovodstvo"

} // namespace vrk::app
