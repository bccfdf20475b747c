#pragma once
// Opening a firm's new fiscal year: the copy of the previous year's
// database, its emptying, its compaction and the year's row in Godine, in
// that order and all or nothing: the copy is built under a working name and
// renamed into place just before the row is written, and any failure
// removes the copy and writes no row.  A process killed on the way leaves
// no year: at most a working copy, which the next opening removes.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

struct NovaGodinaZahtev
{
    QString sifra;         // firm code
    QString godina;        // the new year, four digits
    QString cilj;          // the new database: a file path, or a server database name
    QString bazaStara;     // Godine.Baza of the source year, kept in BazaStara
    QString sablon;        // Godine.Konekcija of the source year, kept for the new one
    QStringList zabranjene; // connection texts the emptying must never reach
};

struct NovaGodinaIshod
{
    bool ok = false;
    bool postojala = false;  // the target existed: nothing was done
    QString tag;             // where it failed, for the error report
    QString greska;
    QString baza;            // Godine.Baza of the new year
    QString konekcija;       // connection text of the new database
};

// sistem: the open system connection; izvor: an open connection to the
// source year's database.
NovaGodinaIshod otvoriNovuGodinu(ado::Connection& sistem, ado::Connection& izvor, const NovaGodinaZahtev& z);

} // namespace vrk::ledger
