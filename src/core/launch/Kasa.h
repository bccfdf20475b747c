#pragma once
// The till program: started with a command line, or, while it runs, handed
// one command line at a time in its command file "komanda_gax.txt" in its
// folder, which it deletes once the command is done.  The till counts as
// running while it holds its lock file in the same folder.  The program
// never waits for it.
//
// The user's full name always reaches the till as one argument, blanks and
// all.

#include <QtCore/QString>

namespace MojModul {

// "/O", "/" + user, then the command's own arguments; maximised.
void PokreniKasu(const QString& komanda);
// "/O", user, "/IZLAZ0" or "/RACUN0", "/" + number; maximised.
void PrenesiIzlazNaKasu(qint32 broj);
void PrenesiRacunNaKasu(qint32 broj);
// Writes the command line into the command file.  A file left from the
// previous command means it was not done: the status panel says so (naming
// it) and the new command replaces it.  The file appears whole or not at
// all; failures end without a message.
void PosaljiKomanduKasi(const QString& komanda);

// The till line for a document when the till runs ("/O " + user + ...).
QString KomandaIzlazKasi(qint32 broj);
QString KomandaRacunKasi(qint32 broj);

} // namespace MojModul

namespace basPrevInst {

// True when the till program runs (its lock is held by a live process).
// The title is the window the callers look for ("VrkPos - [Kasa]").
bool AktivirajProzorKase(const QString& naslov);

} // namespace basPrevInst

namespace vrk::app {

inline constexpr char16_t kKomandniFajlKase[] = u"komanda_gax.txt";
inline constexpr char16_t kBravaKase[] = u"vrkpos.lock";

// VrkPosPutanja with "/" for any "\\" an older setting holds.
QString putanjaKase();
// The folder of the till program (VrkPosPutanja up to its last separator).
QString folderKase();
QString komandniFajlKase();
QString bravaKase();

} // namespace vrk::app
