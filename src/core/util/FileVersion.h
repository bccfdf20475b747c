#pragma once
// Versions of program files.  A file of ours carries a version stamp
// ("VRK-FILE-VERSION:" followed by major.minor[.patch]) that is read from its
// bytes; the file is never run to learn it.  A newer program in the shared
// data folder is announced once a day; the program never copies or starts
// it (installing it is the administrator's work).

#include <QtCore/QString>

namespace Module1 {

// The major and minor part of the file's version stamp; no (and the out
// arguments unchanged) when the file cannot be read or has no stamp.
bool VerzijaFajla(const QString& putanja, int& major, int& minor);
// The file exists and its version is above 1.0.
bool PostojiProgramZaAzuriranje(const QString& putanja);
// Once a day per user: when the shared data folder holds this program in a
// newer version, tell the user so.  The day is remembered only when the
// shared copy could be read.
void PokreniAzuriranje();

} // namespace Module1
