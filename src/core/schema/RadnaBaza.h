#pragma once
// Opening the working database of the chosen firm and year: the connection
// text from the settings, the choice of a database when none is known, the
// diagnosis of a failed opening, the schema upgrades and what the rest of
// the program reads once the database is open (VAT rates, posting accounts,
// the VAT lock date).

#include <QtCore/QString>

#include <QtCore/QList>

namespace vrk::ado {
class Connection;
}
namespace vrk::db {
struct StepRecord;
}

namespace MojModul {

// Opens the working database into conBaza and prepares it.  bNovo forces the
// choice of a database.  bKraj is set (never cleared) when the opener has
// itself sent the user back to the firm and year choice and asked for a
// restart: the caller then ends without offering new access parameters.
bool OpenDatabaseVRK(bool bNovo, bool& bKraj);
// Opens the database of the connection text the caller has put into
// KonekcijaBaze and prepares it as OpenDatabaseVRK does, with no choice
// offered: a tool given a firm-year opens that year, never the one this
// workstation last chose.  False when it does not open.
bool OpenDatabaseVRKZadate(bool& bKraj);

// Makes the working year's row of Period (and the table or its missing
// columns); false after a failure, which goes to the error log.
bool ProveraPeriodaDatum();

// Compacts a database (empty: the working one) and opens the working
// database again; when that fails the program ends.  True when the working
// database is open afterwards.
bool KompresujBazu(QString& putanja);

} // namespace MojModul

namespace vrk::app {

// The working connection of the run (the object behind conBaza), nullptr
// while none is open.
ado::Connection* radnaKonekcija();
// Closes and releases the working connection.
void zatvoriRadnuBazu();
// PdvDatumDo from the working year's row of Period (1 January when there is none).
void ucitajPdvDatumDo();
// The schema checks an opening runs on the working connection, each in its
// own transaction and reported by its own rule, then the version stamp of
// the program variant when every one succeeded (the answer).  *log tells
// what each check came to, in the order they ran.
bool nadogradiRadnuBazu(ado::Connection& con, const QString& godina, int varijanta,
                        QList<db::StepRecord>* log = nullptr);

} // namespace vrk::app
