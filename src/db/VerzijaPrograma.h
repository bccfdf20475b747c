#pragma once
// Version stamps ("major.minor.revision") and program variants.  Several
// variants of the program may work on one database; each keeps its own
// stamp in table Verzija.

#include <QtCore/QString>

namespace vrk::db {

// Compares two stamps as numbers, part by part ("1.10.0" is newer than
// "1.9.7"); a missing or unreadable part counts as 0.  Negative, 0 or
// positive like strcmp.
int compareVersions(const QString& a, const QString& b);

// The revision of a stamp: its third part as a 16-bit number, 0 when the
// stamp has fewer than three parts or the part is no such number.  The
// opening of a working database compares revisions alone.
int revision(const QString& stamp);

// The variant number of an executable name (without extension, any case):
// VRKPRO 1, ZOZIDO 2, VEDORO 3, LOMREK 4, PLATEKUF 5, anything else 1.
int programVariant(const QString& executableName);

} // namespace vrk::db
