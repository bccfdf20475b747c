#pragma once
// The connection texts of the salesmen's (presale) databases.  The presale
// database on the working server gets the copy of the customer blocking
// list; the remote web database holds the list the field devices read.
#include <QtCore/QString>

namespace modPrs {

// [Presale] BazaPrs into PrsKonekcija.  When the setting is empty the
// default is the database "Presale" on the working server (on the embedded
// database the file "Presale.db" in the shared data folder), written back.
void UcitajBazuPrs();

} // namespace modPrs

namespace vrk::app {

// The presale database's connection text; empty until UcitajBazuPrs.
QString& PrsKonekcija();
// The remote web database's connection text; empty until the forms that
// work with the remote database build it.
QString& WebKonekcija();

} // namespace vrk::app
