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

// The web database's connection text, also kept in WebKonekcija: the row
// "SQL" of Serveri in the working database (asked through the server login
// when missing, offered with the default account of the client options,
// settings of the section "WebBaza").  A login "SSPI" is the workstation's
// own; any other is named, and its password stays in the credentials file.
// Empty text when the row could not be had.
QString DajBazuWeb();

} // namespace modPrs

namespace vrk::app {

// The presale database's connection text; empty until UcitajBazuPrs.
QString& PrsKonekcija();
// The remote web database's connection text; empty until DajBazuWeb.
QString& WebKonekcija();

} // namespace vrk::app
