#pragma once
// Upkeep of table VrstePromena: older layouts brought up to date, the
// giro-account column of the journal types, and the built-in document
// types that features rely on, inserted when a load asks for one that is
// missing.  Every change runs whole or not at all (see Nadogradnja.h).

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master {

// Layouts are told by their columns: the oldest still has the book flags
// (KnjigaRashoda), the intermediate lacks the stock effect or the counter
// flag (Zalihe, Tip29).
enum class RasporedPromena { Najstariji, Srednji, Tekuci };
RasporedPromena rasporedPromena(const QStringList& kolone);

// The oldest layout: the three book flags go, the posting, VAT, internal,
// base-kind, title, stock, report, definition-file and counter columns
// come, filled for journal and goods types, then the internal flags.
bool VrstePromenaNajstarija(ado::Connection& con, QString& why);
// The intermediate layout: stock effect, report, definition file and
// counter flag; goods types post stock and are no counter types.
bool VrstePromenaSrednja(ado::Connection& con, QString& why);
// Internal goods types (inventories, internal costings and transfers) go to
// no VAT book; every other goods type does.
bool VrstePromenaInterne(ado::Connection& con, QString& why);

// Brings the table behind an open recordset of VrstePromena up to date:
// on an older layout the recordset is closed, the table upgraded and the
// recordset read again.  False when an upgrade could not be made (reported
// once); the recordset is then closed.
bool uskladiRasporedPromena(ado::Connection& con, ado::Recordset& rs);

// The giro-account column of the journal types: true when it is there
// (now).
bool VrstePromenaZiroRacun(ado::Connection& con);

// The ten material types, each inserted on its own where missing; errors
// are passed over (a row that another workstation just wrote is there).
void VrstePromenaMaterijal(ado::Connection& con);
// Codes of the built-in types a goods load inserts when missing.
bool jeUgradjenaPromena(int promena);
// Inserts the built-in row of the code (the four till types together for
// any of 211 to 214) where missing.  False when an insert failed for
// another reason than the row being there.
bool VrstePromenaUgradjene(ado::Connection& con, int promena);

} // namespace vrk::master
