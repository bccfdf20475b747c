#pragma once
// The assets in use and the count places handed to whatever does the
// count: four files for the hand-held terminal (SREDSTVA.TXT,
// OPERATERI.TXT, LOKACIJE.TXT, PROSTORIJE.TXT) or the two code lists of the
// outside count program (OS.DAT and NAH.DAT, the previous ones kept as
// OS.BAK and NAH.BAK).  Files are in the Central European Windows code page
// with CR LF after every line.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// The folders of the count files, settings [OS] "FolderPopis" and
// "FolderFindwin" (default "popisos" and "Findwin" under the per-user data
// folder); the outside program's lists are in "Sifranti", its result in
// "Rezultat" below it.
QString FolderPopisa();
QString FolderFindwin();
QString FolderSifranti();
QString FajlRezultataFindwin();

// The file of that name in the folder, whatever the case of its letters;
// the path under the name as given when there is none.
QString FajlUFolderu(const QString& folder, const QString& ime);

// The asset name as the files carry it: commas removed, then cut (and,
// with padding, filled with blanks) to sirina characters.
QString NazivZaFajl(const QString& naziv, int sirina, bool dopuni);

// The four terminal files; the folder is made when missing, OPERATERI.TXT
// is written only when it is not there yet.
bool PisiFajloveTerminala(ado::Connection& con, const QString& folder, QString* why = nullptr);
// OS.DAT and NAH.DAT into the outside program's folder, which must exist.
bool PisiFajloveFindwin(ado::Connection& con, const QString& folder, QString* why = nullptr);

} // namespace vrk::assets
