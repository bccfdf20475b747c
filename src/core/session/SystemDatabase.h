#pragma once
// The system database: where it is, the on-demand system connection, the
// list of users, and the choice of firm and year (OtvoriKnj).

#include <QtCore/QString>

namespace vrk {
class ArrayModel;
}
namespace vrk::ado {
class Connection;
}

namespace MojModul {

// Opens the system connection (conSisBaza) from SisKonekcija when it is not
// open; on failure conSisBaza is left unset.  Callers test conSisBaza.
void OtvoriSistemskuBazu();

// The users of the system database (ID and Name, by ID), read once per
// run; an empty list when they cannot be read.
vrk::ArrayModel& DajListuKorisnika();

// Opens the system database and decides the firm and year to work in:
// without izbor the remembered firm when possible, with izbor (or for a
// user without a remembered firm) through the chooser; a user bound to one
// firm gets his firm without a dialog.  Loads the firm, stores the choice
// on this workstation and closes the system connection.  False when the
// program cannot go on with a bookkeeping (the reason has been shown or
// logged).
bool OtvoriKnj(bool izbor);

} // namespace MojModul

namespace vrk::app {

// The application title as the shared section names use it ("Vrk Pro").
QString sharedTitle();
// The shared section of the database settings ("Vrk ProBaza").
QString sharedDatabaseSection();
// The workstation's section of the last choice (prefix + "Baza").
QString workstationDatabaseSection();

// Where the system database is (shared SisBaza, its default written back
// when empty) and the connection text to it; sets SisKonekcija.
QString systemDatabaseLocation();
QString sistemskaKonekcija();

// The year as the run keeps it: four characters, cut or padded with blanks.
QString fixedYear(const QString& year);

// A new, closed system connection object in conSisBaza (the open one is
// closed first); it keeps the errors of a failed open.
ado::Connection& freshSystemConnection();

// Stores on this workstation the firm `sifra` with the run's Godina and
// ImeBaze and the year's template, as a choice in the dialog would; the
// next start opens it without asking.
void zapamtiIzbor(const QString& sifra, const QString& sablonGodine);

// Forgets the list of users (a new system database, or a test).
void resetUserList();

} // namespace vrk::app
