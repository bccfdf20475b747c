#pragma once
// The views over goods invoices, delivery notes and proformas (Racun0 heads,
// Racun lines) that the invoice print, the pre-print dialog, the export and
// the ledger posting read: every line with its head, customer, salesman,
// article and location (RacuniSviVP), the VAT recapitulation per invoice,
// tariff and rate (RacuniRekPdv), the VAT per tariff with the tariff's
// accounts (PorezRacuniPDV) and the lines with the stock at the invoice's
// location (RacuniSviVPZalihe).  One text per view for both databases.
//
// The discount comes from the stored IznosRabata when the lines table has
// that column, else from Rabat in percent; a line's VAT counts its rate
// times |Porez|, as the invoice totals and the posting take it.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

QString tekstRacuniSviVP(ado::Connection& c);
QString tekstRacuniRekPdv(ado::Connection& c);
// akciza: RacuniSviVP carries AkcizaIznos (a view the database brought).
QString tekstPorezRacuniPDV(bool akciza);
QString tekstRacuniSviVPZalihe();

// The goods print views, in the order they are made.
QStringList poglediRacuna();

// Makes the goods print views that are missing; a view that exists, whatever
// its text, is kept.  Works inside a caller's transaction: a failed creation
// rolls back to its own savepoint.  False when one could not be made
// (*greska names it).
bool napraviPogledeRacuna(ado::Connection& c, QString* greska = nullptr);

// Whether the view holds every column the print reads of it (an older
// database may hold a narrower view of that name).
bool pogledRacunaPun(ado::Connection& c, const QString& pogled);

// Replaces the narrow goods line view and the narrow service item views an
// older database holds with the full ones (the views over them made again);
// full views are left alone.  Meant for a schema upgrade step: on failure
// the caller's transaction is to be rolled back.
bool zameniUskePoglede(ado::Connection& c, QString* greska = nullptr);

// Replaces the goods line view (the program's own, not one the database
// brought) and the VAT recapitulations (RacuniRekPdv, RacuniRekPDV21) an
// older database holds with today's texts, whose VAT is the document's rule
// per rate; the views over them are made again.  Meant for a schema upgrade
// step: on failure the caller's transaction is to be rolled back.
bool zameniPogledePdv(ado::Connection& c, QString* greska = nullptr);

} // namespace vrk::db
