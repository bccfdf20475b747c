#pragma once
// Articles handed to the till side: those of one posted retail costing,
// levelling or count, or all of a location.  Where the working database
// carries the till's procedures they do the work; elsewhere the back-office
// component does.  The program's own tables are not changed.

#include <QtCore/QString>

namespace Module1 {

// vrsta: "KALKMP", "NIVELMP" or "POPIS" in any case.
void PrepisiArtikleNaFP(qint32 broj, const QString& vrsta);
void PosaljiArtikleNaKasu(const QString& objekat);

} // namespace Module1
