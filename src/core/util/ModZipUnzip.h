#pragma once
// Packing files into a zip archive and unpacking one.  Done by the program
// itself; every failure is shown to the user and answered with no, so a
// caller never goes on with an archive that was not made.

#include <QtCore/QString>

namespace ModZipUnzip {

// Adds the files the path or pattern names ("/srv/vrk/arhiva/*.db", also in
// double quotation marks) to the archive under their own names, creating
// the archive or replacing entries of the same name.  No matching file is a
// failure.
bool Spakuj(const QString& arhiva, const QString& fajlovi);
// Unpacks every entry into the folder (created when missing), overwriting
// files of the same name.  Entries that would land outside the folder are
// refused.
bool Raspakuj(const QString& arhiva, const QString& folder);
// The test request of the menu item "Servis baze podataka" through the SOAP
// client component; its answer is used by nothing and failures end it quietly.
void TestSoapServisa();

} // namespace ModZipUnzip
