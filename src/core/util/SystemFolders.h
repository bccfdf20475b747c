#pragma once
// Folders of the system the start-up looks at.  There are no components to
// register here: the program loads only the libraries it was built with.

#include <QtCore/QString>

namespace MojModul {

// The folder of the system's shared libraries, with a trailing "/"; empty
// text when there is none.
QString SistemskiFolder();
// A file can be created in the folder (tried with a temporary file that is
// removed again).
bool FolderDozvoljavaUpis(const QString& folder);
// Registration of a component file: never done on this system, always no.
bool RegistrujDll(const QString& putanja);

} // namespace MojModul
