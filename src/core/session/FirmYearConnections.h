#pragma once
// Connections to any firm's database of any year named in the system
// database (the previous year, another firm receiving a copy), and the
// settings of the remote database server kept in the working database.

#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace MojModul {

// A connection text to the firm's database of the year that has just been
// opened and closed successfully; empty text when the system database
// cannot be opened or the connection fails.  Never raises.
QString KonekcijaFirmeGodine(const QString& sifra, const QString& godina);

// Opens `konekcija` (created when empty; an open one is reopened) on the
// firm's database of the year (empty: the working year).  False with an
// empty `konekcija` when Godine has no row for them; false with the
// connection's errors when a database does not open.
bool OtvoriBazuGodine(std::unique_ptr<vrk::ado::Connection>& konekcija, const QString& sifra,
                      const QString& godina = QString());

// The text of OtvoriBazuGodine's refusal of a firm the logged-in user may
// not open ("Nemate pravo pristupa knjigovodstvu 02."); empty after every
// other outcome, a database that did not open included.
QString OdbijenPristup(const std::unique_ptr<vrk::ado::Connection>& konekcija);

// Loads SrvServer, SrvKorisnik, SrvLozinka and SrvFolder from the row "SQL"
// of Serveri in the working database; when there is none, asks through the
// server login and stores what connected.  False when the user cancelled
// the login or the row could not be stored or read.
bool UcitajServerSql();

} // namespace MojModul
