#pragma once
// Packing files into a zip archive and unpacking one.  Done by the program
// itself; every failure is shown to the user and answered with no, so a
// caller never goes on with an archive that was not made.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ModZipUnzip {

// Adds the files the path or pattern names ("/srv/vrk/arhiva/*.db", also in
// double quotation marks) to the archive under their own names, creating
// the archive or replacing entries of the same name.  No matching file is a
// failure.
bool Spakuj(const QString& arhiva, const QString& fajlovi);
// Packs exactly the listed files (full paths) under their own names into an
// archive made anew.  An older archive of that name is replaced only once
// the new one is complete, so a failure leaves it as it was.  A missing
// file, or two files of one name, is a failure.
bool SpakujNovu(const QString& arhiva, const QStringList& fajlovi);
// Unpacks every entry into the folder (created when missing), overwriting
// files of the same name.  Entries that would land outside the folder are
// refused, and so are two entries of one name, and an archive of more
// entries, more unpacked bytes, or one entry of more bytes than the settings
// allow ([Arhiva] "NajviseStavki", "NajviseMB", "NajviseMBFajla"): checked
// from its directory first and again while writing, since a directory may
// lie.  What a refused archive had written is removed.
bool Raspakuj(const QString& arhiva, const QString& folder);
// The bounds in force.
qint64 NajviseStavki();
qint64 NajviseBajtova();
qint64 NajviseBajtovaFajla();
// The test request of the menu item "Servis baze podataka" through the SOAP
// client component; its answer is used by nothing and failures end it quietly.
void TestSoapServisa();

} // namespace ModZipUnzip
