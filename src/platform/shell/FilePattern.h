#pragma once
// A path whose last part may hold the wildcards "*" and "?", as callers
// pass them for packing ("/srv/vrk/prenos/*.xml").  Letter case is not
// compared, since callers spell names both ways.

#include <QtCore/QStringList>

namespace vrk::shell {

// The normal files the pattern names, sorted by name; a pattern in double
// quotation marks counts without them.  Empty when nothing matches.
QStringList expandFilePattern(const QString& pattern);

} // namespace vrk::shell
